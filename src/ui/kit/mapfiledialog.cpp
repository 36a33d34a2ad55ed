#include "ui/kit/mapfiledialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace plinthor {

std::optional<std::string> MapFileDialog::chooseMapFileToOpen() {
    QString folder = lastFolder_ ? lastFolder_() : QString();
    if (folder.isEmpty() && startFolder_) {
        folder = QString::fromStdString(startFolder_());
    }
    const QString path = QFileDialog::getOpenFileName(
        owner_ ? owner_() : nullptr, QCoreApplication::translate("MapFileDialog", "Open MNI File"),
        folder, QCoreApplication::translate("MapFileDialog", "Map information files (*.mni)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    if (rememberFolder_) {
        rememberFolder_(QFileInfo(path).absolutePath());
    }
    return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace plinthor
