// Every window and dialog fits the screen it opens on, beside or over the main window. The cases
// named SmallScreen run by ctest at twice the scale on a 1280 by 800 screen
// (SmallScreen.AtTwiceTheScale), where the drawn sizes are taller than the screen; elsewhere
// they are skipped.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "ui/kit/aboutbox.h"
#include "ui/kit/dialogfolderpicker.h"
#include "ui/kit/dialogmessages.h"
#include "ui/kit/mapfiledialog.h"
#include "ui/kit/screenroom.h"
#include "ui/sidewindows/mapshotwindow.h"
#include "viewtest.h"
#include "windowhelpers.h"

namespace plinthor {
namespace {

using testing::ModalAnswerer;
using testing::Windows;

// Any non-empty value turns the SmallScreen cases on and the large-screen case off.
bool onSmallScreen() {
    return !qEnvironmentVariableIsEmpty("PLINTHOR_TEST_SMALL_SCREEN");
}

// Builds a failure message from the frame geometry, decorations included, for example: QDialog
// "Open" at 10,20 sized 300x900 on a screen of 1280x760.
std::string describe(const QWidget* window, const QRect& screen) {
    const QRect frame = window->frameGeometry();
    return window->metaObject()->className() + std::string(" \"") +
           window->windowTitle().toStdString() + "\" at " + std::to_string(frame.x()) + "," +
           std::to_string(frame.y()) + " sized " + std::to_string(frame.width()) + "x" +
           std::to_string(frame.height()) + " on a screen of " + std::to_string(screen.width()) +
           "x" + std::to_string(screen.height());
}

// The whole window lies on the screen, and each of the widgets given lies inside it, unhidden.
void expectInSight(const QWidget* window, std::initializer_list<const QWidget*> inside = {}) {
    // The available geometry leaves out the areas the desktop reserves, so a window hidden under a
    // panel counts as out of sight.
    const QRect screen = window->screen()->availableGeometry();
    // The frame includes the title bar, so a title bar pushed above the screen fails this check.
    EXPECT_TRUE(screen.contains(window->frameGeometry())) << describe(window, screen);
    for (const QWidget* widget : inside) {
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        // The widget's rectangle is mapped into window coordinates and checked against the
        // window's own rect, so a widget cut off at the window's edge fails.
        const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(window->rect().contains(place)) << widget->objectName().toStdString();
    }
}

// The message box's buttons, which must stay in sight.
std::vector<const QWidget*> buttonsOf(const QMessageBox* box) {
    // The buttons are copied into a list of const QWidget pointers so they can be passed on one at
    // a time.
    std::vector<const QWidget*> buttons;
    for (const QAbstractButton* button : box->buttons()) {
        buttons.push_back(button);
    }
    return buttons;
}

void expectBoxInSight(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // On failure, the class that did appear is named.
    ASSERT_NE(box, nullptr) << modal->metaObject()->className();
    expectInSight(box);
    for (const QWidget* button : buttonsOf(box)) {
        // There is one call per button, because an initializer_list can not be built from a vector
        // at run time.
        expectInSight(box, {button});
    }
}

// The preview is drawn taller than the screen. It must be shrunk with its buttons and path label
// visible, lie over the main window, and scroll its text.
TEST(SmallScreen, ThePreviewFitsWithItsButtonsInSightAndItsTextScrolling) {
    if (!onSmallScreen()) {
        GTEST_SKIP() << "runs as SmallScreen.AtTwiceTheScale, on a small screen at scale 2";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Windows windows;
    testing::fillExampleMap(windows.form(), folder.path().toStdString() + "/");
    windows.click(Ctl::viewCodeButton);
    QWidget* preview = windows.shell().previewWindow();
    ASSERT_NE(preview, nullptr);
    // Per the message, this stops unless the available height is below 583. A pass then shows the
    // window was made to fit, not that it happened to fit.
    ASSERT_LT(preview->screen()->availableGeometry().height(), 583)
        << "the preview must be taller than this screen";
    expectInSight(
        preview, {windows.widget(Ctl::previewReturnButton), windows.widget(Ctl::previewWriteButton),
                  windows.widget(Ctl::previewPathLabel)});
    // Over, not beside: the two frames must overlap.
    EXPECT_TRUE(preview->frameGeometry().intersects(windows.shell().mainWindow()->frameGeometry()))
        << "over the main window";
    // A scroll range above zero means the text no longer fits the shrunk box and now scrolls.
    EXPECT_GT(windows.as<QPlainTextEdit>(Ctl::previewTextBox)->verticalScrollBar()->maximum(), 0);
    windows.click(Ctl::previewReturnButton);
    EXPECT_FALSE(windows.form().windowOpen(Ctl::previewWindow));
}

TEST(SmallScreen, TheFolderAndMapshotWindowsFit) {
    if (!onSmallScreen()) {
        GTEST_SKIP() << "runs as SmallScreen.AtTwiceTheScale, on a small screen at scale 2";
    }
    Windows windows;
    windows.click(Ctl::outputFolderBrowseButton);
    QWidget* folders = windows.shell().folderWindow();
    ASSERT_NE(folders, nullptr);
    expectInSight(folders,
                  {windows.widget(Ctl::folderUseButton), windows.widget(Ctl::folderCancelButton)});
    // The folder window is closed before the mapshot window is opened, so each is checked on its
    // own.
    windows.click(Ctl::folderCancelButton);

    windows.click(Ctl::viewMapshotButton);
    QWidget* viewer = windows.shell().mapshotWindow();
    ASSERT_NE(viewer, nullptr);
    expectInSight(viewer);
}

TEST(SmallScreen, ThePackWindowFitsWithItsButtonsInSight) {
    if (!onSmallScreen()) {
        GTEST_SKIP() << "runs as SmallScreen.AtTwiceTheScale, on a small screen at scale 2";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty maps/dm_fit.bsp is created to match the map name typed below.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("maps")));
    QFile map(folder.filePath(QStringLiteral("maps/dm_fit.bsp")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.close();
    Windows windows;
    windows.typeInto(Ctl::gameFolderBox, folder.path());
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_fit"));
    // The enabling of the pack button is awaited rather than assumed right after the typing.
    ASSERT_TRUE(testing::waitUntil([&] { return windows.form().enabled(Ctl::packMapButton); }));
    windows.click(Ctl::packMapButton);
    QWidget* pack = windows.shell().packWindow();
    ASSERT_NE(pack, nullptr);
    expectInSight(pack,
                  {windows.widget(Ctl::packWriteButton), windows.widget(Ctl::packCancelButton),
                   windows.widget(Ctl::packCloseButton), windows.widget(Ctl::packFolderBox),
                   windows.widget(Ctl::packFileTable)});
    windows.click(Ctl::packCloseButton);
    EXPECT_FALSE(windows.form().windowOpen(Ctl::packWindow));
}

// The system's dialogs the program opens, and its message boxes, the longest among them too.
TEST(SmallScreen, TheFileDialogsAndMessageBoxesFitWithTheirButtonsInSight) {
    if (!onSmallScreen()) {
        GTEST_SKIP() << "runs as SmallScreen.AtTwiceTheScale, on a small screen at scale 2";
    }
    Windows windows;
    QWidget* main = windows.shell().mainWindow();
    int dialogs = 0;
    {
        // This answerer covers only the two file dialogs and rejects each one. That is why the
        // open dialog yields nullopt and the picker yields an empty string.
        const ModalAnswerer cancel([&dialogs](QWidget* modal) {
            ++dialogs;
            expectInSight(modal);
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->reject();
        });
        MapFileDialog open([main] { return main; }, [] { return QDir::homePath().toStdString(); });
        EXPECT_EQ(open.chooseMapFileToOpen(), std::nullopt);
        DialogFolderPicker picker([main] { return main; });
        EXPECT_EQ(picker.pickFolder("Game Data Folder", QDir::homePath().toStdString()), "");
    }
    // Both dialogs must have appeared. A count of zero would mean the checks inside never ran.
    EXPECT_EQ(dialogs, 2);

    // As many lines as a message lists of a file's left-out lines, and more.
    std::string longText = "The File dm_long.mni was opened; these lines were left out:";
    // Forty extra lines joined with \r\n make the text far taller than the box could show at this
    // scale.
    for (int line = 1; line <= 40; ++line) {
        longText += "\r\nline " + std::to_string(line) + ": modifier \"unknown\"";
    }
    DialogMessages messages([main] { return main; });
    int boxes = 0;
    {
        const ModalAnswerer look([&boxes](QWidget* modal) {
            ++boxes;
            expectBoxInSight(modal);
            // Only a long text is placed in a scroll area with this object name, and the scroll
            // area must have a range to scroll.
            auto* scroll = modal->findChild<QScrollArea*>(QStringLiteral("messageScroll"));
            ASSERT_NE(scroll, nullptr) << "the long text scrolls";
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
            // The first button is clicked whatever it is, since here only the layout matters and
            // not the answer.
            qobject_cast<QMessageBox*>(modal)->buttons().front()->click();
        });
        // One box each from show, ask and askBeforeClosing, which makes the three counted below.
        messages.show(MessageIcon::Information, "File Opened", longText);
        messages.ask("Open MNI File", longText);
        messages.askBeforeClosing("Kestrune's Plinthor", longText);
    }
    EXPECT_EQ(boxes, 3);

    // A short one stays as it was.
    {
        const ModalAnswerer look([](QWidget* modal) {
            expectBoxInSight(modal);
            // A short text gets no scroll area.
            EXPECT_EQ(modal->findChild<QScrollArea*>(QStringLiteral("messageScroll")), nullptr);
            qobject_cast<QMessageBox*>(modal)->buttons().front()->click();
        });
        messages.show(MessageIcon::Information, "File Created!", "The File dm_x.mni ...");
    }

    {
        const ModalAnswerer look([](QWidget* modal) {
            expectBoxInSight(modal);
            qobject_cast<QMessageBox*>(modal)->buttons().front()->click();
        });
        // The about box must itself be a QMessageBox, since expectBoxInSight asserts that.
        showAboutBox(main);
    }
}

// On the large screen of the other cases: a side window goes to the right of the main window
// where there is room, else to its left; one too wide for either side is narrowed, one that can
// not be stays on the screen.
TEST(WindowPlaces, BesideTheMainWindowOnTheSideWithRoom) {
    if (onSmallScreen()) {
        GTEST_SKIP() << "for a large screen";
    }
    QWidget main;
    main.setWindowTitle(QStringLiteral("Main"));
    // A fixed 500 by 600 main window makes the free room on each side depend only on its left
    // edge.
    main.setFixedSize(500, 600);
    main.show();
    // The test waits for the window to be exposed, so the frame geometry read below belongs to a
    // shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QRect screen = main.screen()->availableGeometry();
    struct Case {
        const char* name;
        int mainLeft;
        bool fixed;
        bool right;
    };
    const int width = 420;
    // Take a 1920-wide screen. In the first case, main spans 100 to 600, leaving room on the
    // right. In the second, main starts at 1360, leaving 60 on its right. In the third, main
    // starts at 670, leaving 670 on the left and 750 on the right. A side as wide as the screen
    // then fits neither side, is narrowed, and goes right.
    for (const Case& c :
         {Case{"room on the right", 100, true, true},
          Case{"room on the left only", screen.width() - 560, true, false},
          Case{"too wide for either, narrowed", (screen.width() - 500) / 2 - 40, false, true}}) {
        SCOPED_TRACE(c.name);
        main.move(screen.left() + c.mainLeft, screen.top() + 50);
        QWidget side;
        side.setWindowTitle(QStringLiteral("Side"));
        if (c.fixed) {
            side.setFixedSize(width, 300);
        } else {
            // The minimum size bounds how far placeBeside can narrow the side window.
            side.setMinimumSize(160, 120);
            side.resize(screen.width(), 300);
        }
        side.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&side));
        placeBeside(&side, &main);
        const QRect mainFrame = main.frameGeometry();
        const QRect sideFrame = side.frameGeometry();
        EXPECT_TRUE(screen.contains(sideFrame)) << describe(&side, screen);
        // The side window lines up with the top of the main window.
        EXPECT_EQ(sideFrame.top(), mainFrame.top());
        EXPECT_FALSE(sideFrame.intersects(mainFrame)) << describe(&side, screen);
        // Right means the side's left edge lies past the main window's right edge.
        EXPECT_EQ(sideFrame.left() > mainFrame.right(), c.right) << describe(&side, screen);
    }
}

}  // namespace
}  // namespace plinthor
