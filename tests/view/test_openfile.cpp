// Where a user opens a map information file: the button, Ctrl+O, a file dropped on the main
// window, and the command line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "viewtest.h"

namespace plinthor::testing {
namespace {

// A map the reset form does not hold: every entry differs from the defaults.
constexpr const char* kMapFile =
    "LevelProperties\r\n"
    "{\r\n"
    "mapname \"ctf_opened\"\r\n"
    "longmapname \"Opened Map\"\r\n"
    "screenshot \"levels/pics/ctf_opened.tga\"\r\n"
    "gametype \"Holomatch\"\r\n"
    "gametype \"CaptureTheFlag\"\r\n"
    "modifier \"oneflag\"\r\n"
    "specialties\r\n"
    "recommendedplayers \"4-8\"\r\n"
    "BotAssignment\r\n"
    "{\r\n"
    "name \"Chell\"\r\n"
    "team \"Blue\"\r\n"
    "specialty \"Sniper\"\r\n"
    "}\r\n"
    "}\r\n";

// Each test gets a fresh temporary folder holding ctf_opened.mni with the bytes of kMapFile. file_
// keeps its full path, for the tests to offer in the picker, drop on the window or pass on the
// command line.
class OpenFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every file is written into this folder, so no test can run without it.
        ASSERT_TRUE(dir_.isValid());
        file_ = write("ctf_opened.mni", kMapFile);
    }

    // Binary mode keeps the \r\n line ends exactly as given. The stream is a temporary that closes
    // at the end of the statement, so the file is complete before its path is returned.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Checks one entry from each part of kMapFile (a name, a path, a modifier and the first bot),
    // so a file read only in part still fails.
    static void expectOpened(Windows& windows) {
        FormState& form = windows.form();
        EXPECT_EQ(form.text(Ctl::mapNameBox), "ctf_opened");
        EXPECT_EQ(form.text(Ctl::mapshotPathBox), "levels/pics/ctf_opened.tga");
        EXPECT_EQ(form.value(Ctl::oneFlagCheckBox), 1);
        EXPECT_EQ(form.text(botSpecialityBox(1)), "Sniper");
        EXPECT_TRUE(windows.messages.messages.empty());
        // No "Info!" about the custom folder: the file gives it.
        EXPECT_TRUE(form.visible(Ctl::customFolderBox));
        // Pending events run first, so the comparison sees the windows after any queued updates.
        // An empty list means nothing differed.
        Windows::settle();
        EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
    }

    QTemporaryDir dir_;
    std::string file_;
};

TEST_F(OpenFile, TheButtonAsksForAFileAndOpensTheOneChosen) {
    Windows windows;
    windows.click(Ctl::openFileButton);  // the user cancels
    // asked counts every request for a file, whether it is answered or not. A cancelled request
    // leaves the map name empty.
    EXPECT_EQ(windows.mapFiles.asked, 1);
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "");

    windows.mapFiles.answer = file_;
    windows.click(Ctl::openFileButton);
    EXPECT_EQ(windows.mapFiles.asked, 2);
    expectOpened(windows);
}

TEST_F(OpenFile, CtrlOAsksTooButNotWhileThePreviewIsOpen) {
    Windows windows;
    windows.mapFiles.answer = file_;
    windows.pressKey(Ctl::longNameBox, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(windows.mapFiles.asked, 1);
    expectOpened(windows);

    windows.click(Ctl::viewCodeButton);
    ASSERT_TRUE(windows.form().windowOpen(Ctl::previewWindow));
    QWidget* main = windows.desktop().mainWindow();
    // Once the main window is active the key goes straight to it. asked staying at 1 therefore
    // shows that the preview blocks Ctrl+O, not that the key reached another window.
    main->activateWindow();
    ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }));
    QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(windows.mapFiles.asked, 1);
}

TEST_F(OpenFile, AMapFileDroppedOnTheMainWindowIsOpened) {
    Windows windows;
    const std::string other = write("notes.txt", kMapFile);
    QWidget* heading = windows.widget(Ctl::mapNameCaption);
    // The first drop has the same content as file_ but is not named .mni; the second drops two
    // files at once. Both are refused and the form stays empty.
    EXPECT_FALSE(dropFilesOn(heading, {other}));
    EXPECT_FALSE(dropFilesOn(heading, {file_, file_}));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "");

    EXPECT_TRUE(dropFilesOn(heading, {file_}));
    expectOpened(windows);
}

TEST_F(OpenFile, NothingIsDroppedWhileThePreviewIsOpen) {
    Windows windows;
    // These entries give the map name dm_jumpstation, so a dropped file that got through would
    // turn it into ctf_opened.
    fillRequiredEntries(windows.form(), dir_.path().toStdString());
    windows.click(Ctl::viewCodeButton);
    ASSERT_TRUE(windows.form().windowOpen(Ctl::previewWindow));
    EXPECT_FALSE(dropFilesOn(windows.desktop().mainWindow(), {file_}));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "dm_jumpstation");
}

TEST_F(OpenFile, AFileOnTheCommandLineIsOpenedOnceTheWindowShows) {
    StartOptions options;
    options.fileToOpen = QString::fromStdString(file_);
    const auto desktop = startProgram(options);
    // Right after start the form is still empty, because the file is read only once the window
    // shows. The test waits for the window to be exposed and then polls for the name.
    EXPECT_EQ(desktop->form().text(Ctl::mapNameBox), "");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop->mainWindow()));
    EXPECT_TRUE(waitUntil([&] { return desktop->form().text(Ctl::mapNameBox) == "ctf_opened"; }));
    // The program runs on the system's own platform, which writes the folder its own way.
    EXPECT_EQ(desktop->form().text(Ctl::outputFolderBox),
              QDir::toNativeSeparators(dir_.path()).toStdString() + kHostSeparator);
}

}  // namespace
}  // namespace plinthor::testing
