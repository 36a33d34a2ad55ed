/*
 * Lets the user pick one existing .mni file and returns its path with native separators, or
 * nothing when the user cancels. The dialog opens in the remembered last folder, or in the start
 * folder when none is remembered. After a pick, the file's folder is handed back to be remembered.
 */
#include "ui/kit/mapfiledialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/kit/screenroom.h"

namespace plinthor {

std::optional<std::string> MapFileDialog::chooseMapFileToOpen() {
    QString folder = lastFolder_ ? lastFolder_() : QString();
    // An empty remembered folder falls back to the start folder; when both are empty, the dialog
    // opens in the current folder.
    if (folder.isEmpty() && startFolder_) {
        folder = QString::fromStdString(startFolder_());
    }
    QWidget* const owner = owner_ ? owner_() : nullptr;
    QFileDialog dialog(
        owner, QCoreApplication::translate("MapFileDialog", "Open MNI File"), folder,
        QCoreApplication::translate("MapFileDialog", "Map information files (*.mni)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    fitToRoom(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().front();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    if (rememberFolder_) {
        // The folder is remembered only after a real pick, so a cancel leaves the last folder as
        // it was.
        rememberFolder_(QFileInfo(path).absolutePath());
    }
    return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace plinthor
