// The preview and the folder window, the ways the program ends, and real message boxes.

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

#include "app/widgets/dialogmessages.h"
#include "mainwindow/formmapping.h"
#include "mapfile/maptext.h"
#include "sidewindows/foldersystem.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::differences;
using testing::hostPlatform;
using testing::kHostSeparator;
using testing::listedDriveRoot;
using testing::readFile;
using testing::waitUntil;
using testing::Windows;

// What every check of differences expects: no entry at all.
const std::vector<std::string> kNone;

// Resolves links and relative parts, then switches to the platform's separators, so the path
// matches the form the folder window shows. A path that does not exist gives an empty canonical
// path.
std::string canonical(const QString& path) {
    return QDir::toNativeSeparators(QDir(path).canonicalPath()).toStdString();
}

// Fills every entry the checks ask for, through the keyboard.
void fillEntries(Windows& windows, const QString& folder) {
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("Jump Station Alpha"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_jumpstation.tga"));
    // The trailing '/' ends the folder, so the output file becomes the folder plus
    // dm_jumpstation.mni, as mapFile() and the write checks expect.
    windows.typeInto(Ctl::outputFolderBox, folder + u'/');
}

// Runs the test from inside a folder, since the folder window starts in the current one.
class InFolder {
  public:
    // Saves the current folder before changing it, and the destructor puts it back, so one test's
    // folder does not carry over into the next.
    explicit InFolder(const QString& folder) : before_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~InFolder() { QDir::setCurrent(before_); }

  private:
    QString before_;
};

// ---- Preview --------------------------------------------------------------------------------

class Preview : public ::testing::Test {
  protected:
    // SetUp ends with the preview open over filled entries, so every Preview test starts from
    // there.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        fillEntries(windows, folder.path());
        windows.click(Ctl::viewCodeButton);
        ASSERT_NE(windows.desktop().previewWindow(), nullptr);
    }
    // The file the preview names: the output folder typed in fillEntries plus the map name with
    // .mni.
    QString mapFile() const { return folder.filePath(QStringLiteral("dm_jumpstation.mni")); }

    // folder is declared before windows, so the windows are destroyed while the folder still
    // exists.
    QTemporaryDir folder;
    Windows windows;
};

TEST_F(Preview, ShowsTheFilesTextOverADisabledMainWindow) {
    QWidget* preview = windows.desktop().previewWindow();
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("View Code"));
    EXPECT_EQ(preview->size(), QSize(530, 583));
    auto* text = windows.as<QPlainTextEdit>(Ctl::previewTextBox);
    // The expected text is the preview layout of the form's entries with \r\n turned into \n,
    // because a QPlainTextEdit gives its lines back with \n.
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

    // While the preview shows, the main window's content is disabled. The checkbox click and the
    // second View Code therefore change nothing: the value stays 0 and no message appears.
    EXPECT_FALSE(windows.desktop().mainWindow()->content()->isEnabled());
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(Ctl::viewCodeButton);
    EXPECT_EQ(windows.form().value(Ctl::teamHolomatchCheckBox), 0);
    EXPECT_TRUE(windows.messages.messages.empty());
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

TEST_F(Preview, WriteMniFileWritesTheFileAndEnablesTheMainWindow) {
    windows.click(Ctl::previewWriteButton);
    Windows::settle();
    // The file on disk must equal the file layout of the form's entries byte for byte, and the
    // preview must be gone afterwards.
    EXPECT_EQ(readFile(mapFile().toStdString()),
              renderMapText(mapInfoOf(windows.form()), TextLayout::File));
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(windows.desktop().previewWindow(), nullptr);
    EXPECT_TRUE(windows.desktop().mainWindow()->content()->isEnabled());
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

TEST_F(Preview, EveryOtherWayOutEnablesTheMainWindowAndWritesNothing) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Return", [&] { windows.click(Ctl::previewReturnButton); }},
        {"Enter", [&] { windows.pressKey(Ctl::previewTextBox, Qt::Key_Return); }},
        {"title bar", [&] { windows.desktop().previewWindow()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        // Each way is tried in turn on the same windows. The first uses the preview opened in
        // SetUp; the later ones reopen it with View Code.
        if (windows.desktop().previewWindow() == nullptr) {
            windows.click(Ctl::viewCodeButton);
        }
        ASSERT_NE(windows.desktop().previewWindow(), nullptr) << way;
        leave();
        Windows::settle();
        EXPECT_EQ(windows.desktop().previewWindow(), nullptr) << way;
        EXPECT_TRUE(windows.desktop().mainWindow()->content()->isEnabled()) << way;
        // No way out other than Write MNI File may leave a file behind.
        EXPECT_FALSE(QFile::exists(mapFile())) << way;
        EXPECT_EQ(differences(windows.desktop()), kNone) << way;
    }
    EXPECT_TRUE(windows.messages.messages.empty());
}

// Enter presses the default Return button, but Escape neither closes the preview nor gives the
// main window back.
TEST_F(Preview, EscapeDoesNothing) {
    windows.pressKey(Ctl::previewTextBox, Qt::Key_Escape);
    Windows::settle();
    ASSERT_NE(windows.desktop().previewWindow(), nullptr);
    EXPECT_TRUE(windows.desktop().previewWindow()->isVisible());
    EXPECT_FALSE(windows.desktop().mainWindow()->content()->isEnabled());
}

// The folder window, opened first, stays usable behind the preview. Choosing a folder there moves
// both the path the preview shows and the place Write puts the file.
TEST(PreviewAndFolderWindow, AFolderPickedWhileThePreviewShowsMovesItsPathAndTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
    InFolder inside(folder.path());
    // Host platform, so the paths are the real ones. The folder window starts inside the temporary
    // folder that inside made current.
    Windows windows(nullptr, false, hostPlatform());
    fillEntries(windows, folder.path());
    windows.click(Ctl::outputFolderBrowseButton);
    windows.click(Ctl::viewCodeButton);
    ASSERT_NE(windows.desktop().previewWindow(), nullptr);
    ASSERT_NE(windows.desktop().folderWindow(), nullptr);
    EXPECT_TRUE(windows.desktop().folderWindow()->isEnabled());

    const QString out = folder.filePath(QStringLiteral("out"));
    windows.doubleClickFolder(out);
    windows.click(Ctl::folderUseButton);
    Windows::settle();
    // For example, out at /tmp/a/out gives /tmp/a/out, then one separator, then
    // dm_jumpstation.mni.
    const std::string target = canonical(out) + kHostSeparator + "dm_jumpstation.mni";
    EXPECT_EQ(windows.as<QLabel>(Ctl::previewPathLabel)->text().toStdString(), target);
    windows.click(Ctl::previewWriteButton);
    EXPECT_EQ(readFile(target), renderMapText(mapInfoOf(windows.form()), TextLayout::File));
}

// ---- Folder window --------------------------------------------------------------------------

// On the real folders, so on the platform that has them.
class FolderWindow : public ::testing::Test {
  protected:
    // Members are built in declaration order: the folder is created, then made current, then the
    // windows open in it. They are destroyed in reverse, so the old current folder is back before
    // the temporary one is removed.
    FolderWindow() : inside(folder.path()), windows(nullptr, false, hostPlatform()) {}
    void SetUp() override {
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("maps")));
        // The output path before browsing. Every way of leaving without Use must leave it
        // unchanged.
        before = windows.form().text(Ctl::outputFolderBox);
        windows.click(Ctl::outputFolderBrowseButton);
        ASSERT_NE(windows.desktop().folderWindow(), nullptr);
    }

    QTemporaryDir folder;
    InFolder inside;
    Windows windows;
    std::string before;
};

// The folder window opens beside a main window that stays usable, and it starts in the current
// folder, which inside made the temporary one.
TEST_F(FolderWindow, OpensBesideAUsableMainWindowInTheCurrentFolder) {
    QWidget* window = windows.desktop().folderWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Open Folder Path"));
    EXPECT_EQ(window->size(), QSize(306, 194));
    EXPECT_TRUE(windows.desktop().mainWindow()->content()->isEnabled());
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), canonical(folder.path()));
    EXPECT_TRUE(windows.as<QPushButton>(Ctl::folderUseButton)->isDefault());
    EXPECT_EQ(windows.as<QPushButton>(Ctl::folderUseButton)->text(),
              QStringLiteral("&Use Folder Path"));
    EXPECT_EQ(windows.as<QPushButton>(Ctl::folderCancelButton)->text(), QStringLiteral("&Cancel"));

    // A second Browse click brings back the same window instead of opening another.
    windows.click(Ctl::outputFolderBrowseButton);
    EXPECT_EQ(windows.desktop().folderWindow(), window);
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

TEST_F(FolderWindow, UseWritesTheOpenedFolderWithOneSeparator) {
    const QString maps = folder.filePath(QStringLiteral("maps"));
    windows.doubleClickFolder(maps);
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), canonical(maps));
    EXPECT_EQ(differences(windows.desktop()), kNone);
    windows.click(Ctl::folderUseButton);
    Windows::settle();
    // Use writes the canonical path of the opened folder plus exactly one separator, then closes
    // the folder window.
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::outputFolderBox)->text().toStdString(),
              canonical(maps) + kHostSeparator);
    EXPECT_EQ(windows.desktop().folderWindow(), nullptr);
}

// A drive root already ends in its separator, so Use writes it unchanged rather than adding a
// second one.
TEST_F(FolderWindow, TheRootOfADriveGivesItsOwnSeparatorOnly) {
    const std::string drive = listedDriveRoot(canonical(folder.path()));
    windows.choose(Ctl::folderDriveList, QString::fromStdString(drive));
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), drive);
    // Alt+U is the access key of &Use Folder Path. Its click comes a moment later, so the test
    // waits for the window to close.
    windows.pressKey(Ctl::folderDirectoryList, Qt::Key_U, Qt::AltModifier);
    ASSERT_TRUE(waitUntil([&] { return windows.desktop().folderWindow() == nullptr; }));
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::outputFolderBox)->text().toStdString(), drive);
}

TEST_F(FolderWindow, CancelEscapeAndTheTitleBarLeaveTheOutputPathAlone) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Cancel", [&] { windows.click(Ctl::folderCancelButton); }},
        {"Esc", [&] { windows.pressKey(Ctl::folderDirectoryList, Qt::Key_Escape); }},
        {"Alt+C", [&] { windows.pressKey(Ctl::folderDirectoryList, Qt::Key_C, Qt::AltModifier); }},
        {"title bar", [&] { windows.desktop().folderWindow()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        if (windows.desktop().folderWindow() == nullptr) {
            windows.click(Ctl::outputFolderBrowseButton);
        }
        // Opening maps first gives the window a folder that differs from the output path, so any
        // way that wrongly used it would show.
        windows.doubleClickFolder(folder.filePath(QStringLiteral("maps")));
        leave();
        // An access key clicks a moment later, as the button is seen going down and up.
        EXPECT_TRUE(waitUntil([&] { return windows.desktop().folderWindow() == nullptr; })) << way;
        Windows::settle();
        EXPECT_EQ(windows.form().text(Ctl::outputFolderBox), before) << way;
        EXPECT_EQ(differences(windows.desktop()), kNone) << way;
    }
}

// The real folders, except the ones a test says are locked.
class LockedFolders : public SystemFolders {
  public:
    // The drive root to refuse. The test sets it before the folder window opens.
    std::string lockedDrive;
    // A refused open returns false, an empty second field and a reason, which the error message is
    // expected to include. Every other open goes on to the system's folders.
    Opened openDrive(const std::string& drive) override {
        if (drive == lockedDrive) {
            return {false, {}, "the drive is not ready"};
        }
        return SystemFolders::openDrive(drive);
    }
    Opened openFolder(const std::string& base, const std::string& entry) override {
        // Refuses every entry whose name ends in locked, whatever folder holds it.
        if (QString::fromStdString(entry).endsWith(QStringLiteral("locked"))) {
            return {false, {}, "permission denied"};
        }
        return SystemFolders::openFolder(base, entry);
    }
};

TEST(FolderWindowFaults, AFolderOrDriveThatCanNotBeOpenedIsSaidAndChangesNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    InFolder inside(folder.path());
    LockedFolders folders;
    // The locked drive is the one holding the temporary folder, so it is sure to be in the drive
    // list.
    folders.lockedDrive = listedDriveRoot(canonical(folder.path()));
    Windows windows(&folders, false, hostPlatform());
    windows.click(Ctl::outputFolderBrowseButton);
    const std::string start = windows.form().text(Ctl::folderDirectoryList);
    const std::string drive = windows.form().text(Ctl::folderDriveList);

    // The folder is tried first and the drive second, so message 0 carries the folder's reason and
    // message 1 the drive's.
    windows.doubleClickFolder(folder.filePath(QStringLiteral("locked")));
    windows.choose(Ctl::folderDriveList, QString::fromStdString(folders.lockedDrive));
    ASSERT_EQ(windows.messages.messages.size(), 2u);
    for (const auto& message : windows.messages.messages) {
        EXPECT_EQ(message.icon, MessageIcon::Critical);
        EXPECT_EQ(message.title, "Error!");
    }
    EXPECT_NE(windows.messages.messages[0].text.find("permission denied"), std::string::npos);
    EXPECT_NE(windows.messages.messages[1].text.find("not ready"), std::string::npos);
    // After both failures the window still shows the folder and drive it started in.
    EXPECT_EQ(windows.form().text(Ctl::folderDirectoryList), start);
    EXPECT_EQ(windows.form().text(Ctl::folderDriveList), drive);
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

// ---- Program end ----------------------------------------------------------------------------

TEST(ProgramEnd, ExitClosesEveryWindowAndEndsTheProgram) {
    // Each way gets fresh windows, since the previous ones have exited. The folder window is
    // opened first to show that the exit closes it too.
    const std::pair<const char*, std::function<void(Windows&)>> ways[] = {
        {"click", [](Windows& w) { w.click(Ctl::exitButton); }},
        {"Alt+X", [](Windows& w) { w.pressKey(Ctl::mapNameBox, Qt::Key_X, Qt::AltModifier); }},
        {"title bar", [](Windows& w) { w.desktop().mainWindow()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        Windows windows;
        windows.click(Ctl::outputFolderBrowseButton);
        ASSERT_NE(windows.desktop().folderWindow(), nullptr) << way;
        leave(windows);
        // Alt+X clicks a moment later, so the test waits for the single exit.
        ASSERT_TRUE(waitUntil([&] { return windows.exits == 1; })) << way;
        Windows::settle();
        EXPECT_FALSE(windows.desktop().mainWindow()->isVisible()) << way;
        EXPECT_EQ(windows.desktop().folderWindow(), nullptr) << way;
        EXPECT_EQ(differences(windows.desktop()), kNone) << way;
    }
}

TEST(ProgramEnd, TheMainWindowDoesNotCloseWhileThePreviewIsOpen) {
    QTemporaryDir folder;
    Windows windows;
    fillEntries(windows, folder.path());
    windows.click(Ctl::viewCodeButton);
    // QWidget::close returns false when the close is refused, and exits staying at 0 shows the
    // program did not end.
    EXPECT_FALSE(windows.desktop().mainWindow()->close());
    EXPECT_TRUE(windows.desktop().mainWindow()->isVisible());
    EXPECT_EQ(windows.exits, 0);
}

// ---- Message boxes --------------------------------------------------------------------------

struct SeenBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    // The number of buttons the box offers.
    int buttons;
    // The box's parent, the window it was shown over.
    QWidget* over;
    bool modal;
};

// Answers each message box as it appears, after noting what it showed.
class BoxAnswerer {
  public:
    // Declared before answerer_, so it exists before any box can be answered.
    std::vector<SeenBox> seen;

  private:
    // Called with each modal widget as it shows. A failing ASSERT_NE returns only from this
    // lambda, not from the test.
    testing::ModalAnswerer answerer_{[this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "not a message box";
        seen.push_back({box->icon(), box->windowTitle(), box->text(),
                        static_cast<int>(box->buttons().size()), box->parentWidget(),
                        box->isModal()});
        // Clicking Ok closes the box, so the code that showed it can go on.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }};
};

// These actions raise four boxes in order: three from the main window and one from the folder
// window, where opening locked fails through LockedFolders.
TEST(MessageBoxes, AreModalBoxesWithOneOkButtonOverTheWindowActedIn) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    InFolder inside(folder.path());
    LockedFolders folders;
    Windows windows(&folders, true);
    BoxAnswerer answerer;

    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("Long"));
    // Choosing Other... gives the Info box about the custom folder.
    windows.choose(Ctl::mapshotFolderList, QStringLiteral("Other..."));
    // Make File with the required entries missing gives the Error:- 103 box and then the creation
    // error.
    windows.click(Ctl::makeFileButton);
    windows.click(Ctl::outputFolderBrowseButton);
    windows.doubleClickFolder(folder.filePath(QStringLiteral("locked")));

    QWidget* main = windows.desktop().mainWindow();
    ASSERT_EQ(answerer.seen.size(), 4u);
    const SeenBox& info = answerer.seen[0];
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.title, QStringLiteral("Info!"));
    EXPECT_TRUE(info.text.startsWith(
        QStringLiteral("Please enter into the text box next to this one,\nthe folder path")));
    // Line breaks reach the box as \n only.
    EXPECT_FALSE(info.text.contains(u'\r'));
    EXPECT_EQ(answerer.seen[1].title, QStringLiteral("Error:- 103"));
    EXPECT_EQ(answerer.seen[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer.seen[1].text.endsWith(
        QStringLiteral("location.\nPlease correct this and try again!")));
    EXPECT_EQ(answerer.seen[2].title, QStringLiteral("Error!"));
    EXPECT_EQ(answerer.seen[2].text,
              QStringLiteral("There was an error creating the file. File Creation Aborted!"));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(answerer.seen[i].over, main) << i;
    }
    // The folder error shows over the folder window, not over the main window.
    EXPECT_EQ(answerer.seen[3].over, windows.desktop().folderWindow());
    for (const SeenBox& box : answerer.seen) {
        EXPECT_EQ(box.buttons, 1);
        EXPECT_TRUE(box.modal);
    }
}

// A question offers Yes and No over the window acted in; Enter and Escape both keep No, so a
// stray key never throws away what the user typed.
TEST(MessageBoxes, AQuestionHasYesAndNoAndOnlyAClickOnYesSaysYes) {
    // A shown widget to own the boxes. DialogMessages gets a function that returns it, and each
    // box must appear over it.
    QWidget owner;
    owner.show();
    DialogMessages messages([&owner] { return &owner; });
    struct Case {
        const char* name;
        void (*answer)(QMessageBox* box);
        bool yes;
    };
    const Case cases[] = {
        {"Yes",
         [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); },
         true},
        {"No",
         [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); },
         false},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to any failure inside this pass of the loop.
        SCOPED_TRACE(c.name);
        std::vector<SeenBox> seen;
        // Read before answering, since the box is gone once it is answered.
        bool defaultIsNo = false;
        testing::ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "not a message box";
            seen.push_back({box->icon(), box->windowTitle(), box->text(),
                            static_cast<int>(box->buttons().size()), box->parentWidget(),
                            box->isModal()});
            // No being the default is why Enter answers no, just as Escape does.
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            c.answer(box);
        });
        EXPECT_EQ(messages.ask("Open MNI File",
                               "Replace the entries of dm_x, which are not written yet?"),
                  c.yes);
        // Exactly one box for each ask.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].icon, QMessageBox::Question);
        EXPECT_EQ(seen[0].title, QStringLiteral("Open MNI File"));
        EXPECT_EQ(seen[0].text,
                  QStringLiteral("Replace the entries of dm_x, which are not written yet?"));
        EXPECT_EQ(seen[0].buttons, 2);
        EXPECT_EQ(seen[0].over, &owner);
        EXPECT_TRUE(seen[0].modal);
        EXPECT_TRUE(defaultIsNo);
    }
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

// Before closing with entries not written: Write, Discard and Cancel over the window, Write the
// default and Escape cancelling.
TEST(MessageBoxes, TheCloseQuestionOffersWriteDiscardAndCancel) {
    QWidget owner;
    owner.show();
    DialogMessages messages([&owner] { return &owner; });
    struct Case {
        const char* name;
        void (*answer)(QMessageBox* box);
        CloseChoice choice;
    };
    const Case cases[] = {
        {"Write",
         [](QMessageBox* box) {
             QTest::mouseClick(box->button(QMessageBox::Save), Qt::LeftButton);
         },
         CloseChoice::Write},
        {"Discard",
         [](QMessageBox* box) {
             QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
         },
         CloseChoice::Discard},
        {"Cancel",
         [](QMessageBox* box) {
             QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
         },
         CloseChoice::Cancel},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         CloseChoice::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList buttonTexts;
        bool defaultIsWrite = false;
        QWidget* over = nullptr;
        testing::ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "not a message box";
            for (QAbstractButton* button : box->buttons()) {
                buttonTexts.append(button->text());
            }
            // The Save button is the one labelled &Write.
            defaultIsWrite = box->defaultButton() == box->button(QMessageBox::Save);
            over = box->parentWidget();
            EXPECT_EQ(box->text(),
                      QStringLiteral("Write the map information file before closing?"));
            c.answer(box);
        });
        EXPECT_EQ(messages.askBeforeClosing("Kestrune's Plinthor",
                                            "Write the map information file before closing?"),
                  c.choice);
        // Sorted so the check does not depend on the order the style lays out the buttons.
        // Case-sensitive sorting puts &Discard and &Write before Cancel, since & comes before
        // every letter.
        buttonTexts.sort();
        EXPECT_EQ(buttonTexts, QStringList({QStringLiteral("&Discard"), QStringLiteral("&Write"),
                                            QStringLiteral("Cancel")}));
        EXPECT_TRUE(defaultIsWrite);
        EXPECT_EQ(over, &owner);
    }
}

// The title bar marks entries not written yet, and the window's own close button asks before it
// drops them.
TEST(MainWindowClose, TheTitleMarksUnwrittenEntriesAndTheCloseButtonAsks) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testing::Windows windows;
    QWidget* const window = windows.widget(Ctl::mainWindow);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kestrune's Plinthor"));
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
    // Typing marks the title with * and sets the window-modified flag.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kestrune's Plinthor*"));
    EXPECT_TRUE(window->isWindowModified());

    // closeAnswers holds the answer the close question receives. Cancel keeps the window open and
    // the program running.
    windows.messages.closeAnswers = {CloseChoice::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(windows.exits, 0);
    ASSERT_EQ(windows.messages.questions.size(), 1u);

    // Writing the file clears the mark. After that, close neither asks again nor is refused, and
    // the program exits once.
    testing::fillRequiredEntries(windows.form(), folder.path().toStdString());
    windows.click(Ctl::makeFileButton);
    ASSERT_EQ(windows.messages.titles().back(), "File Created!");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kestrune's Plinthor"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(windows.messages.questions.size(), 1u) << "asked again with nothing unwritten";
    EXPECT_EQ(windows.exits, 1);
}

}  // namespace
}  // namespace plinthor
