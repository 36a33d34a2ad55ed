// The open control's recent files, and the windows starting from settings and saving them.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "mapfile/mapwriter.h"
#include "samplemaps.h"
#include "specialpaths.h"
#include "ui/mainwindow/openbutton.h"
#include "ui/shell/shell.h"
#include "viewtest.h"

namespace plinthor {
namespace {

struct MenuSeen {
    bool shown = false;
    QStringList entries;
    std::vector<bool> enabled;
};

// Reads the menu while it is open (it runs its own event loop), then clicks entry pick, and
// closes it with Escape if it is still open.
MenuSeen readMenuThen(QToolButton* button, int pick, const std::function<void()>& openIt) {
    MenuSeen seen;
    // The zero-delay timer queues the reader so that it runs inside the menu's own event loop,
    // which openIt starts. Called directly, openIt would not return until the menu had closed, and
    // there would be nothing left to read. The lambda captures seen by reference, so it must have
    // run before openIt returns.
    QTimer::singleShot(0, button, [&seen, button, pick] {
        QMenu* menu = button->menu();
        // An ASSERT inside the lambda only leaves the lambda. The test goes on, and the check on
        // seen.shown after openIt is what then fails.
        ASSERT_NE(menu, nullptr);
        seen.shown = menu->isVisible();
        for (QAction* action : menu->actions()) {
            seen.entries.append(action->text());
            seen.enabled.push_back(action->isEnabled());
        }
        // A pick of -1, or any index past the last entry, only reads the menu. Escape below then
        // closes it.
        if (pick >= 0 && pick < menu->actions().size()) {
            QAction* action = menu->actions().at(pick);
            // Clicks the centre of the entry's own rectangle, as a user would. An enabled entry is
            // triggered, and the menu closes.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(action).center());
        }
        // A disabled entry leaves the menu open, as nothing was picked.
        if (menu->isVisible()) {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    openIt();
    EXPECT_TRUE(seen.shown);
    // Checks that the reader left no menu open behind it, whether it picked an entry or pressed
    // Escape.
    EXPECT_FALSE(button->menu() != nullptr && button->menu()->isVisible());
    return seen;
}

// Four pixels in from the right edge, halfway down, is taken as the arrow part of a
// MenuButtonPopup button. For an 80 by 24 button that is (76, 12). The first test clicks at x = 6
// to hit the main part instead.
QPoint arrowOf(QToolButton* button) {
    return {button->width() - 4, button->height() / 2};
}

MenuSeen clickArrowThen(QToolButton* button, int pick) {
    return readMenuThen(button, pick, [button] {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, arrowOf(button));
    });
}

// A folder of maps as the recent files hold it (as Qt writes paths), and as the menu shows it (as
// the system writes them).
#ifdef _WIN32
const QString kMaps = QStringLiteral("C:/maps/");
// The entries are compared against this spelling, so on Windows the expected text has backslashes
// where kMaps has slashes.
const QString kMapsShown = QStringLiteral("C:\\maps\\");
#else
const QString kMaps = QStringLiteral("/maps/");
const QString kMapsShown = kMaps;
#endif

// Gives the main window a recent-files source of the test's own. It counts how often the list is
// asked for and collects every path the menu opens.
class RecentFilesMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        button = windows.as<QToolButton>(Ctl::openFileButton);
        ASSERT_NE(button, nullptr) << "cmdopen is not a tool button";
    }
    // Each call hands the window a new RecentFiles. A later offer replaces the earlier one, as the
    // second half of NothingToPick relies on. With canOpen false, open is left unset.
    void offer(const QStringList& files, bool canOpen = true) {
        RecentFiles recent;
        recent.list = [this, files] {
            ++asked;
            return files;
        };
        if (canOpen) {
            recent.open = [this](const std::string& path) { opened.push_back(path); };
        }
        windows.shell().mainWindow()->offerRecentFiles(std::move(recent));
    }

    testing::Windows windows;
    QToolButton* button = nullptr;
    int asked = 0;
    std::vector<std::string> opened;
};

TEST_F(RecentFilesMenu, AClickOnTheButtonIsTheControlsOwnClick) {
    offer({kMaps + QStringLiteral("a.mni")});
    // The button must be a split button: a main part with its own click, and an arrow part for the
    // menu.
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // At x = 6 the click lands on the main part, away from the arrow. It must emit clicked once,
    // open no menu and open no recent file.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(button->menu() == nullptr || !button->menu()->isVisible());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(testing::differences(windows.shell()), std::vector<std::string>{});
}

TEST_F(RecentFilesMenu, TheArrowListsTheFilesInOrderAndOpensThePickedOne) {
    // The ampersand stays single in the path that is opened. In the menu text it is doubled,
    // "Q&&A", so that it shows as a letter and not as an access key.
    const QString twoInQA = kMaps + QStringLiteral("Q&A/ctf_two.mni");
    offer({kMaps + QStringLiteral("dm_jumpstation.mni"), twoInQA,
           kMaps + QStringLiteral("third.mni")});
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // Index 1 is the second entry, so opened must hold twoInQA exactly as it was given. A pick
    // from the arrow's menu must not count as the button's own click.
    const MenuSeen seen = clickArrowThen(button, 1);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(
        seen.entries,
        QStringList({QStringLiteral("&1 ") + kMapsShown + QStringLiteral("dm_jumpstation.mni"),
                     QStringLiteral("&2 ") + kMapsShown + QStringLiteral("Q&&A") +
                         QLatin1Char(testing::kHostSeparator) + QStringLiteral("ctf_two.mni"),
                     QStringLiteral("&3 ") + kMapsShown + QStringLiteral("third.mni")}));
    EXPECT_EQ(seen.enabled, std::vector<bool>({true, true, true}));
    EXPECT_EQ(opened, std::vector<std::string>{twoInQA.toStdString()});
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(RecentFilesMenu, TheListIsAskedForEachTimeTheMenuOpens) {
    QStringList files{kMaps + QStringLiteral("a.mni")};
    RecentFiles recent;
    // files is captured by reference, so a change made between two openings is seen only if the
    // list is asked for again.
    recent.list = [&files] { return files; };
    recent.open = [this](const std::string& path) { opened.push_back(path); };
    windows.shell().mainWindow()->offerRecentFiles(std::move(recent));
    EXPECT_EQ(clickArrowThen(button, -1).entries,
              QStringList{QStringLiteral("&1 ") + kMapsShown + QStringLiteral("a.mni")});
    // The prepended b.mni must become &1 in the second menu, which shows that the list is read
    // anew on each opening. Picking index 0 then opens b.mni.
    files.prepend(kMaps + QStringLiteral("b.mni"));
    EXPECT_EQ(clickArrowThen(button, 0).entries,
              QStringList({QStringLiteral("&1 ") + kMapsShown + QStringLiteral("b.mni"),
                           QStringLiteral("&2 ") + kMapsShown + QStringLiteral("a.mni")}));
    EXPECT_EQ(opened, std::vector<std::string>{(kMaps + QStringLiteral("b.mni")).toStdString()});
}

TEST_F(RecentFilesMenu, NothingToPickWithoutFilesOrWithoutAWayToOpenThem) {
    // With an empty list the menu holds a single disabled "No recent files" entry. Clicking it
    // picks nothing, and readMenuThen closes the menu with Escape.
    offer({});
    MenuSeen seen = clickArrowThen(button, 0);
    EXPECT_EQ(seen.entries, QStringList{QStringLiteral("No recent files")});
    EXPECT_EQ(seen.enabled, std::vector<bool>{false});

    // Without an open function the files are still listed, but every entry is disabled, so the
    // click at index 0 opens nothing.
    offer({kMaps + QStringLiteral("a.mni")}, false);
    seen = clickArrowThen(button, 0);
    EXPECT_EQ(seen.entries,
              QStringList{QStringLiteral("&1 ") + kMapsShown + QStringLiteral("a.mni")});
    EXPECT_EQ(seen.enabled, std::vector<bool>{false});
    EXPECT_TRUE(opened.empty());
}

TEST_F(RecentFilesMenu, AltDownOpensTheMenuFromTheKeyboard) {
    offer({kMaps + QStringLiteral("a.mni")});
    // Alt+Down goes to the widget with focus, so the button must hold focus before the key is
    // sent.
    button->setFocus();
    const MenuSeen seen =
        readMenuThen(button, 0, [this] { QTest::keyClick(button, Qt::Key_Down, Qt::AltModifier); });
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(opened, std::vector<std::string>{(kMaps + QStringLiteral("a.mni")).toStdString()});
}

// The path is shown as the system writes it: on Windows with its own separator, whichever the
// path was given with; elsewhere a backslash is a letter of a name.
TEST(RecentFileEntry, NumbersTheFirstTenWithAccessKeys) {
    // index counts from zero. Indexes 0 to 8 give &1 to &9. Index 9 gives "1&0", which puts the
    // access key on the 0. An ampersand in the path is doubled, as "R&D" becomes "R&&D".
    struct Case {
        int index;
        const char* path;
        const char* shown;
    };
    const Case cases[] = {
#ifdef _WIN32
        {0, "C:/a.mni", "&1 C:\\a.mni"},
        {8, "C:/a.mni", "&9 C:\\a.mni"},
        {9, "C:/a.mni", "1&0 C:\\a.mni"},
        {0, "C:/R&D/a&b.mni", "&1 C:\\R&&D\\a&&b.mni"},
        {1, "D:\\maps/dm.mni", "&2 D:\\maps\\dm.mni"},
        {2, "//server/maps/dm.mni", "&3 \\\\server\\maps\\dm.mni"},
#else
        {0, "/a.mni", "&1 /a.mni"},
        {8, "/a.mni", "&9 /a.mni"},
        {9, "/a.mni", "1&0 /a.mni"},
        {0, "/R&D/a&b.mni", "&1 /R&&D/a&&b.mni"},
        {1, "/maps/a\\b.mni", "&2 /maps/a\\b.mni"},
#endif
    };
    for (const Case& c : cases) {
        // The path is streamed with a failing case so that the message shows which case failed.
        EXPECT_EQ(recentFileEntry(c.index, QString::fromUtf8(c.path)).toStdString(), c.shown)
            << c.path;
    }
}

// The windows as startProgram builds them, over a settings file of the test's own, with message
// boxes recorded and Exit counted instead of ending the test.
class StartedFromSettings {
  public:
    // Exit only increments exits, so the test keeps running. startShell reads its settings from an
    // ini file at settingsFile. The wait for exposure comes before any click, so that clicks land
    // on a window that is shown.
    explicit StartedFromSettings(const QString& settingsFile) {
        FormServices services;
        services.messages = &messages;
        services.platform = testing::unixPlatform();
        services.exitProgram = [this] { ++exits; };
        shell = startShell(std::move(services), iniSettingsStore(settingsFile));
        shell->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shell->mainWindow()));
    }
    ~StartedFromSettings() {
        // The shell is destroyed before settle is called, so settle runs with the windows already
        // gone.
        shell.reset();
        testing::Windows::settle();
    }
    template <class W>
    W* as(Ctl c) {
        // Returns null when the control is not a W.
        return qobject_cast<W*>(shell->widget(c));
    }
    void click(Ctl c) {
        QWidget* target = shell->widget(c);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    }
    void type(Ctl c, const QString& text) {
        auto* edit = as<QLineEdit>(c);
        edit->setFocus();
        // Ctrl+A selects the text already in the field, so the typed text replaces it rather than
        // being appended.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    testing::RecordedMessages messages;
    // Counts presses of Exit, which here do not end the program.
    int exits = 0;
    std::unique_ptr<Shell> shell;
};

// Three runs share one settings file. The first ticks the box and makes a file in out. The second
// must start in out and list that file. It then unticks the box, and the third run is back on the
// default output folder, while the game folder is kept across all three.
TEST(WindowsAndSettings, TheTickedBoxStartsTheNextRunInTheOutputFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("out")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("game")));
    const QString settingsFile = folder.filePath(QStringLiteral("plinthor.ini"));
    // The trailing slash matches the way the output box shows the folder, so that out +
    // "dm_jumpstation.mni" below is the made file's path.
    const QString out = folder.filePath(QStringLiteral("out/"));
    const QString game = folder.filePath(QStringLiteral("game"));
    {
        StartedFromSettings first(settingsFile);
        EXPECT_EQ(first.as<QLineEdit>(Ctl::outputFolderBox)->text(),
                  QStringLiteral("/home/mapper/"));
        EXPECT_FALSE(first.as<QCheckBox>(Ctl::startFolderCheckBox)->isChecked());
        first.click(Ctl::startFolderCheckBox);
        first.type(Ctl::outputFolderBox, out);
        first.type(Ctl::gameFolderBox, game);
        first.type(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
        first.type(Ctl::longNameBox, QStringLiteral("Jump Station Alpha"));
        first.type(Ctl::mapshotFileBox, QStringLiteral("dm_jumpstation.tga"));
        // The file made here is the one the second run must list as its only recent file.
        first.click(Ctl::makeFileButton);
        EXPECT_EQ(first.messages.titles(), std::vector<std::string>{"File Created!"});
        // The second run sees the ticked box, the folders and the recent file, so this run must
        // have saved them by the time Exit is counted.
        first.click(Ctl::exitButton);
        EXPECT_EQ(first.exits, 1);
    }
    {
        StartedFromSettings second(settingsFile);
        EXPECT_TRUE(second.as<QCheckBox>(Ctl::startFolderCheckBox)->isChecked());
        EXPECT_EQ(second.as<QLineEdit>(Ctl::outputFolderBox)->text(), out);
        EXPECT_EQ(second.as<QLineEdit>(Ctl::gameFolderBox)->text(), game);
        // The map name is not carried into the next run, unlike the folders.
        EXPECT_EQ(second.shell->form().text(Ctl::mapNameBox), "");
        EXPECT_EQ(testing::differences(*second.shell), std::vector<std::string>{});
        const MenuSeen seen = clickArrowThen(second.as<QToolButton>(Ctl::openFileButton), -1);
        // The menu spells paths as the system does.
        EXPECT_EQ(
            seen.entries,
            QStringList{QStringLiteral("&1 ") +
                        QDir::toNativeSeparators(out + QStringLiteral("dm_jumpstation.mni"))});
        // Unticking before Exit makes the third run start in the default output folder.
        second.click(Ctl::startFolderCheckBox);
        second.click(Ctl::exitButton);
    }
    StartedFromSettings third(settingsFile);
    EXPECT_FALSE(third.as<QCheckBox>(Ctl::startFolderCheckBox)->isChecked());
    EXPECT_EQ(third.as<QLineEdit>(Ctl::outputFolderBox)->text(), QStringLiteral("/home/mapper/"));
    EXPECT_EQ(third.as<QLineEdit>(Ctl::gameFolderBox)->text(), game);
}

// The settings name gone ahead of kept. gone is removed after the windows have started, so the
// menu, when it opens, must drop it and number kept as &1.
TEST(WindowsAndSettings, AFileGoneSinceStartIsNotOffered) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString kept = folder.filePath(QStringLiteral("kept.mni"));
    const QString gone = folder.filePath(QStringLiteral("gone.mni"));
    // Both files are created empty, so that each one exists when the windows start.
    for (const QString& path : {kept, gone}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString settingsFile = folder.filePath(QStringLiteral("plinthor.ini"));
    {
        // The block ends the QSettings before startShell reads the file, so that what it wrote is
        // in the file by then.
        QSettings store(settingsFile, QSettings::IniFormat);
        Settings remembered;
        remembered.recentFiles = {gone, kept};
        ASSERT_TRUE(writeSettings(store, remembered));
    }
    StartedFromSettings started(settingsFile);
    ASSERT_TRUE(QFile::remove(gone));
    const MenuSeen seen = clickArrowThen(started.as<QToolButton>(Ctl::openFileButton), -1);
    EXPECT_EQ(seen.entries, QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(kept)});
}

// The files of the last days: one picked from the list opens, and the open dialog starts in the
// folder it was last in and remembers the one a file is picked from.
TEST(WindowsAndSettings, ARecentFileOpensAndTheOpenDialogRemembersItsFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* sub : {"before", "maps"}) {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromLatin1(sub)));
    }
    const QString before = folder.filePath(QStringLiteral("before"));
    const QString map = folder.filePath(QStringLiteral("maps/dm_jumpstation.mni"));
    // The example map carries the long name "Jump Station Alpha", which the checks below look for
    // after each open.
    ASSERT_TRUE(writeMapFile(map.toStdString(), testing::exampleMap()).ok);
    const QString settingsFile = folder.filePath(QStringLiteral("plinthor.ini"));
    {
        QSettings store(settingsFile, QSettings::IniFormat);
        Settings remembered;
        remembered.recentFiles = {map};
        remembered.lastOpenFolder = before;
        ASSERT_TRUE(writeSettings(store, remembered));
    }
    StartedFromSettings started(settingsFile);
    // Index 0 is the map from the settings. Opening it must fill the long name.
    clickArrowThen(started.as<QToolButton>(Ctl::openFileButton), 0);
    EXPECT_EQ(started.shell->form().text(Ctl::longNameBox), "Jump Station Alpha");
    // The fields are reset, so the long name checked after the dialog can only come from the
    // second open.
    started.shell->form().click(Ctl::resetFieldsButton);

    QString startedIn;
    // Answers the open dialog when it appears. It records the folder the dialog started in,
    // selects the map and accepts.
    const testing::ModalAnswerer pickTheMap([&startedIn, map](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        startedIn = dialog->directory().absolutePath();
        dialog->selectFile(map);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    started.click(Ctl::openFileButton);
    // The dialog must still start in before, not in the maps folder. Opening from the recent list
    // did not move it.
    EXPECT_EQ(startedIn, before);
    EXPECT_EQ(started.shell->form().text(Ctl::longNameBox), "Jump Station Alpha");
    EXPECT_EQ(started.messages.messages.size(), 0u);
    started.click(Ctl::exitButton);
    // After Exit the stored folder is the one the dialog picked the file from.
    QSettings store(settingsFile, QSettings::IniFormat);
    EXPECT_EQ(readStoredSettings(store).lastOpenFolder, folder.filePath(QStringLiteral("maps")));
}

// The warnings of the program while it lives, for the ones about the settings.
class CapturedWarnings {
  public:
    // capture is static because Qt takes a plain function pointer. Messages of every type go into
    // one function-local vector, which outlives each instance, so users clear it themselves. The
    // destructor puts the earlier handler back.
    CapturedWarnings() { previous_ = qInstallMessageHandler(&CapturedWarnings::capture); }
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    static std::vector<std::string>& seen() {
        static std::vector<std::string> messages;
        return messages;
    }

  private:
    static void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
        seen().push_back(message.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

// A settings file that is a named pipe (where the system has them), a folder, or too large to
// read, neither stops the windows from appearing nor is replaced at Exit; the warning says why,
// once.
TEST(WindowsAndSettings, ASettingsFileThatCanNotBeUsedIsSaidOnceAndLeftAsItIs) {
    struct Case {
        const char* name;
        testing::PathKind kind;
        QByteArray contents;
        const char* reason;
    };
    // Each case names the kind of path to make, the bytes for a regular file, and the reason the
    // warning must give.
    const Case cases[] = {
#ifndef _WIN32
        {"NamedPipe", testing::PathKind::NamedPipe, {}, "it is a named pipe, not a file"},
#endif
        {"Folder", testing::PathKind::Folder, {}, "it is a folder, not a file"},
        {"TooLarge", testing::PathKind::RegularFile,
         "[Start]\ninOutputFolder=true\n" + QByteArray(1024 * 1024, ';'),
         "it is larger than 1 MiB (1048576 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const std::string settings = folder.filePath(QStringLiteral("plinthor.ini")).toStdString();
        // makePath returns an empty string when it has made the path.
        ASSERT_EQ(testing::makePath(c.kind, settings, c.contents), "");
        // The folder is taken before the windows start. It must be the same after Exit, so nothing
        // was written or replaced.
        const auto before = testing::folderSnapshot(folder.path().toStdString());
        CapturedWarnings warnings;
        // Cleared after the handler is in place, because the vector still holds the earlier cases'
        // messages.
        CapturedWarnings::seen().clear();
        {
            StartedFromSettings started(QString::fromStdString(settings));
            EXPECT_EQ(started.as<QCheckBox>(Ctl::startFolderCheckBox)->isChecked(), false);
            started.click(Ctl::exitButton);
            EXPECT_EQ(started.exits, 1);
        }
        std::vector<std::string> aboutSettings;
        for (const std::string& warning : CapturedWarnings::seen()) {
            // Only messages that mention settings are kept. There must be exactly one, naming the
            // file and the reason.
            if (warning.find("settings") != std::string::npos) {
                aboutSettings.push_back(warning);
            }
        }
        EXPECT_EQ(aboutSettings,
                  std::vector<std::string>{"The settings in " + settings +
                                           " are not used, nor written: " + c.reason});
        EXPECT_EQ(testing::folderSnapshot(folder.path().toStdString()), before);
    }
}

}  // namespace
}  // namespace plinthor
