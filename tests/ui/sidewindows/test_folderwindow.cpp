// The folder window: the output folder picked from the real folders, and the ones it can not open.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "form/foldersystem.h"
#include "form/formmapping.h"
#include "mapfile/maptext.h"
#include "ui/kit/dialogmessages.h"
#include "viewtest.h"
#include "windowhelpers.h"

namespace plinthor {
namespace {

// Empty list that `differences` must return when the shell's controls hold nothing unexpected.
const std::vector<std::string> kNone;

// ---- Folder window --------------------------------------------------------------------------

// On the real folders, so on the platform that has them.
class FolderWindow : public ::testing::Test {
  protected:
    // Members are built in declaration order, so the temporary folder exists and `inside` has made
    // it the current folder before `windows` starts; the window's first listing is therefore the
    // temporary folder.
    FolderWindow() : inside(folder.path()), windows(nullptr, false, hostPlatform()) {}
    void SetUp() override {
        // A subfolder gives the tests somewhere to double-click into without leaving the temporary
        // folder.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("maps")));
        // Taken before the window opens, so the tests can check that leaving without Use keeps
        // this exact text.
        before = windows.form().text(Ctl::outputFolderBox);
        windows.click(Ctl::outputFolderBrowseButton);
        ASSERT_NE(windows.shell().folderWindow(), nullptr);
    }

    QTemporaryDir folder;
    InFolder inside;
    Windows windows;
    std::string before;
};

TEST_F(FolderWindow, OpensBesideAUsableMainWindowInTheCurrentFolder) {
    QWidget* window = windows.shell().folderWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Open Folder Path"));
    EXPECT_EQ(window->size(), QSize(306, 194));
    // The main window's content stays enabled while the folder window is open.
    EXPECT_TRUE(windows.shell().mainWindow()->content()->isEnabled());
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), canonical(folder.path()));
    EXPECT_TRUE(windows.as<QPushButton>(Ctl::folderUseButton)->isDefault());
    EXPECT_EQ(windows.as<QPushButton>(Ctl::folderUseButton)->text(),
              QStringLiteral("&Use Folder Path"));
    EXPECT_EQ(windows.as<QPushButton>(Ctl::folderCancelButton)->text(), QStringLiteral("&Cancel"));

    // A second click on the browse button must bring back the same window rather than open
    // another.
    windows.click(Ctl::outputFolderBrowseButton);
    EXPECT_EQ(windows.shell().folderWindow(), window);
    EXPECT_EQ(differences(windows.shell()), kNone);
}

TEST_F(FolderWindow, UseWritesTheOpenedFolderWithOneSeparator) {
    const QString maps = folder.filePath(QStringLiteral("maps"));
    // Double-clicking a folder opens it; the listing then shows that folder, not its parent.
    windows.doubleClickFolder(maps);
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), canonical(maps));
    EXPECT_EQ(differences(windows.shell()), kNone);
    windows.click(Ctl::folderUseButton);
    Windows::settle();
    // Exactly one host separator is appended to an ordinary folder, e.g. ".../maps" plus the host
    // separator.
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::outputFolderBox)->text().toStdString(),
              canonical(maps) + kHostSeparator);
    EXPECT_EQ(windows.shell().folderWindow(), nullptr);
}

TEST_F(FolderWindow, TheRootOfADriveGivesItsOwnSeparatorOnly) {
    // The drive root listed for the temporary folder, such as "/" on Unix.
    const std::string drive = listedDriveRoot(canonical(folder.path()));
    windows.choose(Ctl::folderDriveList, QString::fromStdString(drive));
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), drive);
    // Alt+U reaches Use through its access key, which clicks only after a delay, hence the wait
    // below.
    windows.pressKey(Ctl::folderDirectoryList, Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return windows.shell().folderWindow() == nullptr; }));
    // A root already ends in its separator, so it is written as it stands: "/" stays "/", not
    // "//".
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::outputFolderBox)->text().toStdString(), drive);
}

TEST_F(FolderWindow, CancelEscapeAndTheTitleBarLeaveTheOutputPathAlone) {
    // Each way of leaving is paired with a name that labels failures.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [&] { windows.click(Ctl::folderCancelButton); }},
        {"Esc", [&] { windows.pressKey(Ctl::folderDirectoryList, Qt::Key_Escape); }},
        {"Alt+C", [&] { windows.pressKey(Ctl::folderDirectoryList, Qt::Key_C, Qt::AltModifier); }},
        {"title bar", [&] { windows.shell().folderWindow()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        // Every way closes the window, so from the second pass on it is opened again before the
        // next way is tried.
        if (windows.shell().folderWindow() == nullptr) {
            windows.click(Ctl::outputFolderBrowseButton);
        }
        // Opening "maps" first makes the window hold a folder that differs from the output box, so
        // a leak into the box would show.
        windows.doubleClickFolder(folder.filePath(QStringLiteral("maps")));
        leave();
        // An access key clicks a moment later, as the button is seen going down and up.
        EXPECT_TRUE(waitUntil([&] { return windows.shell().folderWindow() == nullptr; })) << way;
        Windows::settle();
        EXPECT_EQ(windows.form().text(Ctl::outputFolderBox), before) << way;
        EXPECT_EQ(differences(windows.shell()), kNone) << way;
    }
}

TEST(FolderWindowFaults, AFolderOrDriveThatCanNotBeOpenedIsSaidAndChangesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    InFolder inside(folder.path());
    LockedFolders folders;
    // The drive holding the temporary folder is marked locked, so choosing it fails while the
    // folder listing still works.
    folders.lockedDrive = listedDriveRoot(canonical(folder.path()));
    Windows windows(&folders, false, hostPlatform());
    windows.click(Ctl::outputFolderBrowseButton);
    const std::string start = windows.form().text(Ctl::folderDirectoryList);
    const std::string drive = windows.form().text(Ctl::folderDriveList);

    windows.doubleClickFolder(folder.filePath(QStringLiteral("locked")));
    windows.choose(Ctl::folderDriveList, QString::fromStdString(folders.lockedDrive));
    // One message per failed open, in the order tried: the locked folder first, then the locked
    // drive.
    ASSERT_EQ(windows.messages.messages.size(), 2u);
    for (const auto& message : windows.messages.messages) {
        EXPECT_EQ(message.icon, MessageIcon::Critical);
        EXPECT_EQ(message.title, "Error!");
    }
    EXPECT_NE(windows.messages.messages[0].text.find("permission denied"), std::string::npos);
    EXPECT_NE(windows.messages.messages[1].text.find("not ready"), std::string::npos);
    // After both failures the listing and the drive list still show where the window started.
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), start);
    EXPECT_EQ(windows.form().text(Ctl::folderDriveList), drive);
    EXPECT_EQ(differences(windows.shell()), kNone);
}

}  // namespace
}  // namespace plinthor
