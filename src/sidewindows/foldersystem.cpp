/*
 * Gives the folder window its view of the real disk through Qt: mounted volumes as drives, the
 * volume that holds a path, and opening a drive or a folder entry. Paths leave here with native
 * separators and come back in through fromNative, so the form only ever sees native text. Opening
 * either kind goes through openReadable, which answers with an ok flag and a canonical path, or
 * with a short reason that the form puts in its error message.
 */
#include "sidewindows/foldersystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace plinthor {

namespace {

std::string native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

QString fromNative(const std::string& path) {
    return QDir::fromNativeSeparators(QString::fromStdString(path));
}

// The checks run in order (exists, is a folder, may be entered), so the first one that fails names
// the reason. A folder needs execute permission to be entered, besides being readable. The path
// handed back is canonical, with links and dot entries resolved.
FolderSystem::Opened openReadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {false, {}, "the folder does not exist"};
    }
    if (!info.isDir()) {
        return {false, {}, "it is not a folder"};
    }
    QDir dir(info.absoluteFilePath());
    if (!info.isReadable() || !info.isExecutable() || !dir.isReadable()) {
        return {false, {}, "permission denied"};
    }
    return {true, native(dir.canonicalPath()), {}};
}

}  // namespace

std::string SystemFolders::currentFolder() {
    return native(QDir::currentPath());
}

std::vector<std::string> SystemFolders::drives() {
    std::vector<std::string> result;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers bind-mount single files (such as /etc/hosts); they are no drives.
        if (volume.isValid() && QFileInfo(volume.rootPath()).isDir()) {
            result.push_back(native(volume.rootPath()));
        }
    }
    return result;
}

std::string SystemFolders::driveOf(const std::string& path) {
    return native(QStorageInfo(fromNative(path)).rootPath());
}

FolderSystem::Opened SystemFolders::openDrive(const std::string& drive) {
    const QStorageInfo volume(fromNative(drive));
    if (!volume.isValid() || !volume.isReady()) {
        return {false, {}, "the drive is not ready"};
    }
    return openReadable(volume.rootPath());
}

FolderSystem::Opened SystemFolders::openFolder(const std::string& base, const std::string& entry) {
    // entry is joined to base, and openReadable then makes the result canonical, so the entry ".."
    // opens the parent of base.
    const QString target = QDir(fromNative(base)).filePath(fromNative(entry));
    return openReadable(target);
}

}  // namespace plinthor
