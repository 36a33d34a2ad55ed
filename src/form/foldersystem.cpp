/*
 * Implements FolderSystem on Qt. Drives are the roots of mounted volumes. Drive and folder
 * openings both end in openReadable, which checks existence, directory type and permissions, then
 * returns the canonical path in native form. A failure carries a translated reason for the folder
 * window's message.
 */
#include "form/foldersystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "form/nativepath.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

FolderSystem::Opened openReadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {false, {}, PLINTHOR_TEXT("plinthor", "the folder does not exist")};
    }
    if (!info.isDir()) {
        return {false, {}, PLINTHOR_TEXT("plinthor", "it is not a folder")};
    }
    QDir dir(info.absoluteFilePath());
    // Execute permission is what lets a directory be entered, and the QDir test whether it can be
    // listed; all three must pass.
    if (!info.isReadable() || !info.isExecutable() || !dir.isReadable()) {
        return {false, {}, PLINTHOR_TEXT("plinthor", "permission denied")};
    }
    // canonicalPath resolves ".." and symbolic links, so opening ".." from /home/a gives /home.
    return {true, toNativePath(dir.canonicalPath()), {}};
}

}  // namespace

std::string SystemFolders::currentFolder() {
    return toNativePath(QDir::currentPath());
}

std::vector<std::string> SystemFolders::drives() {
    std::vector<std::string> result;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers bind-mount single files (such as /etc/hosts); they are no drives.
        if (volume.isValid() && QFileInfo(volume.rootPath()).isDir()) {
            result.push_back(toNativePath(volume.rootPath()));
        }
    }
    return result;
}

std::string SystemFolders::driveOf(const std::string& path) {
    // The root of the volume holding the path, so any folder maps to one of the entries drives()
    // would list.
    return toNativePath(QStorageInfo(fromNativePath(path)).rootPath());
}

FolderSystem::Opened SystemFolders::openDrive(const std::string& drive) {
    const QStorageInfo volume(fromNativePath(drive));
    // A volume that cannot be found or is not ready fails here, before any folder test.
    if (!volume.isValid() || !volume.isReady()) {
        return {false, {}, PLINTHOR_TEXT("plinthor", "the drive is not ready")};
    }
    return openReadable(volume.rootPath());
}

FolderSystem::Opened SystemFolders::openFolder(const std::string& base, const std::string& entry) {
    // QDir::filePath returns an absolute entry unchanged, which is how absolute paths pass through
    // with any base.
    const QString target = QDir(fromNativePath(base)).filePath(fromNativePath(entry));
    return openReadable(target);
}

}  // namespace plinthor
