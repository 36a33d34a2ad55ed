/*
 * Shows the system's open dialog over the owner window, starting in the given folder, and returns
 * the path chosen.
 */
#include "mainwindow/widgets/mapfiledialog.h"

#include <QDir>
#include <QFileDialog>

namespace plinthor {

std::optional<std::string> MapFileDialog::chooseMapFileToOpen() {
    const QString path = QFileDialog::getOpenFileName(
        owner_ ? owner_() : nullptr, QStringLiteral("Open MNI File"),
        QString::fromStdString(startFolder_ ? startFolder_() : std::string()),
        QStringLiteral("Map information files (*.mni)"));
    // A cancelled dialog gives an empty path, so no file is returned.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(path).toStdString();
}

}  // namespace plinthor
