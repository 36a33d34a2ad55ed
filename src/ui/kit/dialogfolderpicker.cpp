#include "ui/kit/dialogfolderpicker.h"

#include <QDir>
#include <QFileDialog>

namespace plinthor {

std::string DialogFolderPicker::pickFolder(const std::string& title,
                                           const std::string& startFolder) {
    const QString chosen = QFileDialog::getExistingDirectory(
        owner_(), QString::fromStdString(title), QString::fromStdString(startFolder));
    return chosen.isEmpty() ? std::string() : QDir::toNativeSeparators(chosen).toStdString();
}

}  // namespace plinthor
