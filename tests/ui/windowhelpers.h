#pragma once

// Helpers the tests of the windows share: the same entries typed the same way, a test run from
// inside a folder, folders some of which can not be opened, and the names of all these and of
// viewtest.h that the tests call by their own.

#include <QDir>
#include <QString>

#include <string>

#include "form/foldersystem.h"
#include "viewtest.h"

namespace plinthor::testing {

inline std::string canonical(const QString& path) {
    return QDir::toNativeSeparators(QDir(path).canonicalPath()).toStdString();
}

// Fills every entry the checks ask for, through the keyboard.
inline void fillEntries(Windows& windows, const QString& folder) {
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("Jump Station Alpha"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_jumpstation.tga"));
    windows.typeInto(Ctl::outputFolderBox, folder + u'/');
}

// Runs the test from inside a folder, since the folder window starts in the current one.
class InFolder {
  public:
    explicit InFolder(const QString& folder) : before_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(before_); }

  private:
    QString before_;
};

// The real folders, except the ones a test says are locked.
class LockedFolders : public SystemFolders {
  public:
    std::string lockedDrive;
    Opened openDrive(const std::string& drive) override {
        if (drive == lockedDrive) {
            return {false, {}, "the drive is not ready"};
        }
        return SystemFolders::openDrive(drive);
    }
    Opened openFolder(const std::string& base, const std::string& entry) override {
        if (QString::fromStdString(entry).endsWith(QStringLiteral("locked"))) {
            return {false, {}, "permission denied"};
        }
        return SystemFolders::openFolder(base, entry);
    }
};

}  // namespace plinthor::testing

namespace plinthor {

using testing::canonical;
using testing::differences;
using testing::fillEntries;
using testing::hostPlatform;
using testing::InFolder;
using testing::kHostSeparator;
using testing::listedDriveRoot;
using testing::LockedFolders;
using testing::readFile;
using testing::waitUntil;
using testing::Windows;

}  // namespace plinthor
