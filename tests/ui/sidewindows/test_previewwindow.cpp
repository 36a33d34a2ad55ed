// The preview: the file's text over a disabled main window, and the ways back from it.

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

// The empty list that differences must return after each step.
const std::vector<std::string> kNone;

// ---- Preview --------------------------------------------------------------------------------

class Preview : public ::testing::Test {
  protected:
    // Each test starts with the entries filled in and the preview already open.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        fillEntries(windows, folder.path());
        windows.click(Ctl::viewCodeButton);
        ASSERT_NE(windows.shell().previewWindow(), nullptr);
    }
    // The file the preview names and that Write would create.
    QString mapFile() const { return folder.filePath(QStringLiteral("dm_jumpstation.mni")); }

    // Declared before windows, so the windows are destroyed first and the folder removed after
    // them.
    QTemporaryDir folder;
    Windows windows;
};

TEST_F(Preview, ShowsTheFilesTextOverADisabledMainWindow) {
    QWidget* preview = windows.shell().previewWindow();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("View Code"));
    EXPECT_EQ(preview->size(), QSize(530, 583));
    auto* text = windows.as<QPlainTextEdit>(Ctl::previewTextBox);
    // The Preview layout, with "\r\n" turned to "\n" because the text box gives its lines back
    // with "\n".
    const QString expected =
        QString::fromStdString(renderMapText(mapInfoOf(windows.form()), TextLayout::Preview))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(text->toPlainText(), expected);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(windows.as<QLabel>(Ctl::previewPathCaption)->text(),
              QStringLiteral("Outputting File To:-"));
    EXPECT_EQ(windows.as<QLabel>(Ctl::previewPathLabel)->text(), mapFile());
    EXPECT_TRUE(windows.as<QPushButton>(Ctl::previewReturnButton)->isDefault());

    // While the preview is shown, clicks on the main window change nothing: the checkbox stays 0
    // and no message appears.
    EXPECT_FALSE(windows.shell().mainWindow()->content()->isEnabled());
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(Ctl::viewCodeButton);
    EXPECT_EQ(windows.form().value(Ctl::teamHolomatchCheckBox), 0);
    EXPECT_TRUE(windows.messages.messages.empty());
    EXPECT_EQ(differences(windows.shell()), kNone);
}

TEST_F(Preview, WriteMniFileWritesTheFileAndEnablesTheMainWindow) {
    windows.click(Ctl::previewWriteButton);
    // Settled before reading, so the write and the closing of the window have both happened.
    Windows::settle();
    // The file uses the File layout, not the Preview one shown in the box.
    EXPECT_EQ(readFile(mapFile().toStdString()),
              renderMapText(mapInfoOf(windows.form()), TextLayout::File));
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(windows.shell().previewWindow(), nullptr);
    EXPECT_TRUE(windows.shell().mainWindow()->content()->isEnabled());
    EXPECT_EQ(differences(windows.shell()), kNone);
}

TEST_F(Preview, EveryOtherWayOutEnablesTheMainWindowAndWritesNothing) {
    // Each way out must close the preview, enable the main window and write no file.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Return", [&] { windows.click(Ctl::previewReturnButton); }},
        {"Enter", [&] { windows.pressKey(Ctl::previewTextBox, Qt::Key_Return); }},
        {"title bar", [&] { windows.shell().previewWindow()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        // The first round uses the preview SetUp opened; later rounds open it again.
        if (windows.shell().previewWindow() == nullptr) {
            windows.click(Ctl::viewCodeButton);
        }
        ASSERT_NE(windows.shell().previewWindow(), nullptr) << way;
        leave();
        Windows::settle();
        EXPECT_EQ(windows.shell().previewWindow(), nullptr) << way;
        EXPECT_TRUE(windows.shell().mainWindow()->content()->isEnabled()) << way;
        EXPECT_FALSE(QFile::exists(mapFile())) << way;
        EXPECT_EQ(differences(windows.shell()), kNone) << way;
    }
    EXPECT_TRUE(windows.messages.messages.empty());
}

TEST_F(Preview, EscapeDoesNothing) {
    // Escape on the text box leaves the preview up and the main window disabled.
    windows.pressKey(Ctl::previewTextBox, Qt::Key_Escape);
    Windows::settle();
    ASSERT_NE(windows.shell().previewWindow(), nullptr);
    EXPECT_TRUE(windows.shell().previewWindow()->isVisible());
    EXPECT_FALSE(windows.shell().mainWindow()->content()->isEnabled());
}

TEST(PreviewAndFolderWindow, AFolderPickedWhileThePreviewShowsMovesItsPathAndTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
    InFolder inside(folder.path());
    // Host platform paths, so the expected target below uses canonical and kHostSeparator.
    Windows windows(nullptr, false, hostPlatform());
    fillEntries(windows, folder.path());
    // The folder window opens first, then the preview; the folder window stays enabled while the
    // main window is disabled.
    windows.click(Ctl::outputFolderBrowseButton);
    windows.click(Ctl::viewCodeButton);
    ASSERT_NE(windows.shell().previewWindow(), nullptr);
    ASSERT_NE(windows.shell().folderWindow(), nullptr);
    EXPECT_TRUE(windows.shell().folderWindow()->isEnabled());

    const QString out = folder.filePath(QStringLiteral("out"));
    // Picking "out" and Use moves the preview's path and the file that Write creates.
    windows.doubleClickFolder(out);
    windows.click(Ctl::folderUseButton);
    Windows::settle();
    const std::string target = canonical(out) + kHostSeparator + "dm_jumpstation.mni";
    EXPECT_EQ(windows.as<QLabel>(Ctl::previewPathLabel)->text().toStdString(), target);
    windows.click(Ctl::previewWriteButton);
    EXPECT_EQ(readFile(target), renderMapText(mapInfoOf(windows.form()), TextLayout::File));
}

}  // namespace
}  // namespace plinthor
