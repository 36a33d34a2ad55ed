/*
 * Asks the user for a folder with Qt's file dialog in directory mode, sized to fit the screen. It
 * answers the chosen path with native separators, or an empty string when the user cancels or
 * picks nothing.
 */
#include "ui/kit/dialogfolderpicker.h"

#include <QDir>
#include <QFileDialog>

#include "ui/kit/screenroom.h"

namespace plinthor {

std::string DialogFolderPicker::pickFolder(const std::string& title,
                                           const std::string& startFolder) {
    // The owner is asked once, and that same window both parents the dialog and picks the screen
    // it is fitted to.
    QWidget* const owner = owner_();
    QFileDialog dialog(owner, QString::fromStdString(title), QString::fromStdString(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    fitToRoom(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    const QString chosen = dialog.selectedFiles().front();
    return chosen.isEmpty() ? std::string() : QDir::toNativeSeparators(chosen).toStdString();
}

}  // namespace plinthor
