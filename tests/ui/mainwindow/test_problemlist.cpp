// The list of the form's problems under the form, the marks beside the fields, the window on a
// screen smaller than the form, and the window's colours in light and dark themes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "darkpalette.h"
#include "ui/kit/windowstyle.h"
#include "ui/mainwindow/problemlist.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::darkPalette;
using testing::Windows;

QListWidget* problemList(Windows& windows) {
    return windows.shell().mainWindow()->problems()->list();
}

std::vector<std::string> entries(Windows& windows) {
    std::vector<std::string> texts;
    QListWidget* list = problemList(windows);
    for (int i = 0; i < list->count(); ++i) {
        texts.push_back(list->item(i)->text().toStdString());
    }
    return texts;
}

// The mark over a field's left edge, when it is shown.
QWidget* shownMark(Windows& windows, Ctl c) {
    // A mark is a direct child of the field's parent, named "problemmark_" plus the control's
    // name. The first visible one is returned. A hidden mark counts as none, and the result is
    // then null.
    QWidget* field = windows.widget(c);
    for (QWidget* child : field->parentWidget()->findChildren<QWidget*>(
             QStringLiteral("problemmark_") + QString::fromLatin1(controlName(c).data()),
             Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) {
            return child;
        }
    }
    return nullptr;
}

TEST(ProblemList, ListsEveryProblemNamingItsFieldAndFollowsTyping) {
    Windows windows;
    // At start the three empty required fields each give an error, prefixed with the name of their
    // field.
    EXPECT_EQ(entries(windows),
              (std::vector<std::string>{
                  "Map Name: Error 101:- No Map Name Provided! Aborting Procedure!",
                  "Long Name: Error 102:- No Long Map Name Provided! Aborting Procedure!",
                  "File Name: Error 104:- You have Not specified a Mapshot filename."}));
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm jump"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("Jump"));
    // Team Holomatch and bot 2 are ticked, so that bot 2's team field is checked.
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(botCheckBox(2));
    windows.typeInto(botTeamBox(2), QStringLiteral("Green"));
    // Error 104 is still there. A space in the map name and a team other than Red or Blue now give
    // problems of their own.
    EXPECT_EQ(entries(windows),
              (std::vector<std::string>{
                  "File Name: Error 104:- You have Not specified a Mapshot filename.",
                  "Map Name: The Map Name has a space: the game can not load a map by it.",
                  "Bot 2, Team: Bot 2's Team is neither Red nor Blue: the game knows only those "
                  "two."}));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("jump.tga"));
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jump"));
    windows.choose(botTeamBox(2), QStringLiteral("Blue"));
    // Mapshot file, an underscore in place of the space and a Blue team clear every problem.
    EXPECT_EQ(entries(windows), std::vector<std::string>{});
    EXPECT_TRUE(windows.messages.messages.empty()) << "the list never shows a message box";
}

TEST(ProblemList, ClickingAProblemOrPressingEnterOnItPutsTheCursorInItsField) {
    Windows windows;
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jump"));
    QListWidget* list = problemList(windows);
    // Only the long name and the mapshot file are still empty. Row 1 is the mapshot file's
    // problem.
    ASSERT_EQ(list->count(), 2);  // the long name and the mapshot file
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(windows.widget(Ctl::mapshotFileBox)->hasFocus());

    list->setFocus();
    list->setCurrentRow(0);
    // Return on the current row focuses that row's field, just as a click does.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(windows.widget(Ctl::longNameBox)->hasFocus());

    // A list's field: the cursor goes into its text.
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(botCheckBox(4));
    // Bot 4's problem is the last row, and it is reached with Key_Enter rather than Return.
    windows.typeInto(botTeamBox(4), QStringLiteral("Green"));
    list->setFocus();
    list->setCurrentRow(list->count() - 1);
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_TRUE(windows.widget(botTeamBox(4))->hasFocus());
}

TEST(ProblemList, AFieldWithAProblemIsMarkedAndDescribedUntilCorrected) {
    Windows windows;
    QWidget* longName = windows.widget(Ctl::longNameBox);
    const QRect place = longName->geometry();
    EXPECT_EQ(longName->accessibleDescription(),
              QStringLiteral("Error 102:- No Long Map Name Provided! Aborting Procedure!"));
    QWidget* mark = shownMark(windows, Ctl::longNameBox);
    ASSERT_NE(mark, nullptr);
    // Beside the field, in the gap before it, as high as the field.
    EXPECT_LT(mark->geometry().right(), place.left());
    // The mark's right edge lies left of the field. Its left edge lies at most 4 pixels before the
    // field, so it sits in the gap, taking the field's top and height.
    EXPECT_GE(mark->geometry().left(), place.left() - 4);
    EXPECT_EQ(mark->geometry().top(), place.top());
    EXPECT_EQ(mark->geometry().height(), place.height());

    windows.typeInto(Ctl::longNameBox, QStringLiteral("Jump"));
    EXPECT_EQ(longName->accessibleDescription(), QString());
    EXPECT_EQ(shownMark(windows, Ctl::longNameBox), nullptr);
    // The field keeps its place when the mark goes, so the mark is laid over the form rather than
    // in its layout.
    EXPECT_EQ(longName->geometry(), place);

    // A list carries the description on its text too, which a screen reader is on.
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(Ctl::botCheckBox1);
    windows.typeInto(Ctl::botTeamBox1, QStringLiteral("Green"));
    const QString says =
        QStringLiteral("Bot 1's Team is neither Red nor Blue: the game knows only those two.");
    EXPECT_EQ(windows.widget(Ctl::botTeamBox1)->accessibleDescription(), says);
    // The combo box's own line edit carries the same description as the box.
    EXPECT_EQ(windows.as<QComboBox>(Ctl::botTeamBox1)->lineEdit()->accessibleDescription(), says);
    EXPECT_NE(shownMark(windows, Ctl::botTeamBox1), nullptr);
}

TEST(ProblemList, TheFormStandsAtTheWindowsCornerUnscrolledOnALargeScreen) {
    Windows windows;
    MainWindowView* window = windows.shell().mainWindow();
    // Each control is walked up to the page directly inside the scroll viewport. That page must
    // stand at the window's top left corner.
    for (Ctl c : {Ctl::headerCaption, Ctl::mapNameBox, Ctl::makeFileButton, Ctl::gameFolderBox}) {
        QWidget* field = windows.widget(c);
        QWidget* page = field->parentWidget();
        while (page->parentWidget() != window->formScroll()->viewport()) {
            page = page->parentWidget();
        }
        EXPECT_EQ(page->mapTo(window, QPoint(0, 0)), QPoint(0, 0)) << controlName(c);
    }
    EXPECT_FALSE(window->formScroll()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(window->formScroll()->horizontalScrollBar()->isVisible());
    // 597 + 54 is the form's height as these tests take it. The small screen test asserts a screen
    // lower than it, and the medium screen test expects a viewport exactly that high. The problem
    // list starts 2 pixels below it.
    EXPECT_EQ(window->problems()->y(), 597 + 54 + 2) << "the problems follow the form's band line";
}

TEST(WindowColours, HeadingsLinesAndMarksStandOutInLightAndDarkThemes) {
    const QPalette before = QApplication::palette();
    for (const QPalette& theme : {QApplication::style()->standardPalette(), darkPalette()}) {
        // A window colour with lightness under 128 is taken as the dark theme, and only the trace
        // label depends on it.
        const bool dark = theme.color(QPalette::Window).lightness() < 128;
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(theme);
        Windows windows;
        QWidget* window = windows.shell().mainWindow();
        const QColor background = window->palette().color(QPalette::Window);
        for (Ctl heading :
             {Ctl::mapNameCaption, Ctl::gameTypesCaption, Ctl::botsCaption, Ctl::mapshotCaption}) {
            const QPalette shown = windows.widget(heading)->palette();
            EXPECT_GE(contrastRatio(shown.color(QPalette::WindowText), background), 3.0)
                << controlName(heading);
        }
        int lines = 0;
        for (QWidget* line : window->findChildren<QWidget*>()) {
            // Only lines named Line... that fill their own background are counted. The check of at
            // least 8 below stops the loop from passing with none found.
            if (!line->objectName().startsWith(QStringLiteral("Line")) ||
                !line->autoFillBackground()) {
                continue;
            }
            ++lines;
            EXPECT_GE(contrastRatio(line->palette().color(QPalette::Window), background), 3.0)
                << line->objectName().toStdString();
        }
        EXPECT_GE(lines, 8);
        const QColor field = windows.widget(Ctl::mapNameBox)->palette().color(QPalette::Base);
        for (ProblemKind kind : {ProblemKind::Error, ProblemKind::Warning}) {
            // Error and warning colours are checked against the field's base colour, since the
            // marks sit beside the fields.
            EXPECT_GE(contrastRatio(problemColour(kind, field), field), 3.0);
        }
        const QPalette text = windows.widget(Ctl::mapNameExample)->palette();
        EXPECT_GE(contrastRatio(text.color(QPalette::WindowText), background), 3.0);
    }
    // The application palette is put back, so that the tests after this one see the palette they
    // started with.
    QApplication::setPalette(before);
}

TEST(WindowColours, AThemeChangedWhileTheWindowIsOpenIsFollowed) {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(QApplication::style()->standardPalette());
    Windows windows;
    QWidget* window = windows.shell().mainWindow();
    QWidget* heading = windows.widget(Ctl::botsCaption);
    QWidget* line = window->findChild<QWidget*>(QStringLiteral("Line1"));
    ASSERT_NE(line, nullptr);
    const QColor lightLine = line->palette().color(QPalette::Window);
    QApplication::setPalette(darkPalette());
    // processEvents delivers the palette change to the open window before its colours are read.
    QApplication::processEvents();
    const QColor background = window->palette().color(QPalette::Window);
    // The window must have followed the dark palette, whose window colour this is.
    ASSERT_EQ(background, QColor(53, 53, 53));
    EXPECT_GE(contrastRatio(heading->palette().color(QPalette::WindowText), background), 3.0);
    EXPECT_GE(contrastRatio(line->palette().color(QPalette::Window), background), 3.0);
    QApplication::setPalette(before);
    QApplication::processEvents();
    // Returning to the light palette must give the line its first colour back.
    EXPECT_EQ(line->palette().color(QPalette::Window), lightLine) << "and back again";
}

TEST(WindowColours, AColourIsKeptWhereReadableAndTakenLighterOrDarkerWhereNot) {
    // Red is readable on light grey and navy on white, so both are returned unchanged.
    EXPECT_EQ(readableOn(Qt::red, QColor(239, 239, 239)), QColor(Qt::red));
    const QColor navy(0, 0, 128);
    EXPECT_EQ(readableOn(navy, Qt::white), navy);
    // Navy on dark grey is too dark, so a lighter colour that reaches 3:1 is returned. Yellow on
    // white is made darker in the same way.
    const QColor onDark = readableOn(navy, QColor(53, 53, 53));
    EXPECT_GE(contrastRatio(onDark, QColor(53, 53, 53)), 3.0);
    EXPECT_GT(onDark.lightness(), navy.lightness());
    const QColor onLight = readableOn(QColor(255, 255, 0), Qt::white);
    EXPECT_GE(contrastRatio(onLight, Qt::white), 3.0);
    EXPECT_LT(onLight.lightness(), 255);
    // Black on white is the top of the scale, 21.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
}

// Run by ctest at twice the scale on a 1280 by 800 screen, where the form is taller than the
// screen; on the large screen of the other cases there is nothing to see.
TEST(SmallScreen, TheWindowFitsAndMakeFileIsReachedByKeyboardAndScrolling) {
    // Skipped unless the environment variable is set, which the small-screen run does.
    if (qEnvironmentVariableIsEmpty("PLINTHOR_TEST_SMALL_SCREEN")) {
        GTEST_SKIP() << "runs as SmallScreen.AtTwiceTheScale, on a small screen at scale 2";
    }
    Windows windows;
    MainWindowView* window = windows.shell().mainWindow();
    const QRect screen = window->screen()->availableGeometry();
    // The form must be taller than the screen, or there would be nothing to scroll.
    ASSERT_LT(screen.height(), 597 + 54) << "the form must be taller than this screen";
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "window " << window->frameGeometry().height() << " high on " << screen.height();
    QScrollBar* scroll = window->formScroll()->verticalScrollBar();
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_GT(scroll->maximum(), 0);
    EXPECT_TRUE(window->problems()->isVisible());

    QWidget* makeFile = windows.widget(Ctl::makeFileButton);
    windows.widget(Ctl::mapNameBox)->setFocus();
    // Up to 80 presses of Tab. The bound ends the loop if Tab never reaches the button, and the
    // ASSERT then fails.
    for (int i = 0; i < 80 && !makeFile->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_TRUE(makeFile->hasFocus()) << "Tab reaches Make MNI File";
    // The viewport in window coordinates. Each field checked must lie wholly inside it.
    const QRect viewport(window->formScroll()->viewport()->mapTo(window, QPoint(0, 0)),
                         window->formScroll()->viewport()->size());
    const QRect button(makeFile->mapTo(window, QPoint(0, 0)), makeFile->size());
    EXPECT_TRUE(viewport.contains(button)) << "the form scrolled to the focused button";
    QTest::keyClick(makeFile, Qt::Key_Space);
    // The empty map name gives two message boxes, in this order.
    EXPECT_EQ(windows.messages.titles(), (std::vector<std::string>{"Error:- 101", "Error!"}));

    // And by scrolling: the bottom of the form, the options, comes into sight.
    scroll->setValue(scroll->maximum());
    // After scrolling to the bottom, the game folder, among the last options, must be in sight.
    QWidget* gameFolder = windows.widget(Ctl::gameFolderBox);
    const QRect folder(gameFolder->mapTo(window, QPoint(0, 0)), gameFolder->size());
    EXPECT_TRUE(viewport.contains(folder));

    // A problem picked in the list scrolls its field into sight.
    scroll->setValue(scroll->maximum());
    QListWidget* list = window->problems()->list();
    ASSERT_GE(list->count(), 1);
    // The first row must be the map name's, whose field, at the top of the form, is out of sight
    // after scrolling to the bottom.
    ASSERT_EQ(window->problems()->controlAt(0), Ctl::mapNameBox);
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    QWidget* mapName = windows.widget(Ctl::mapNameBox);
    EXPECT_TRUE(mapName->hasFocus());
    const QRect field(mapName->mapTo(window, QPoint(0, 0)), mapName->size());
    EXPECT_TRUE(viewport.contains(field));
}

// Run by ctest at scale 1 on a 1280 by 720 screen, a little lower than the window with
// its whole list of problems.
TEST(MediumScreen, TheProblemsGiveUpRowsSoTheWholeFormShowsUnscrolled) {
    // Skipped unless the environment variable for the medium-screen run is set.
    if (qEnvironmentVariableIsEmpty("PLINTHOR_TEST_MEDIUM_SCREEN")) {
        GTEST_SKIP() << "runs as MediumScreen.AtScaleOne, on a 1280 by 720 screen";
    }
    Windows windows;
    MainWindowView* window = windows.shell().mainWindow();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()))
        << "window " << window->frameGeometry().height() << " high on " << screen.height();
    EXPECT_FALSE(window->formScroll()->verticalScrollBar()->isVisible());
    // The viewport is exactly the form's height, so the whole form shows without scrolling.
    EXPECT_EQ(window->formScroll()->viewport()->height(), 597 + 54);
    EXPECT_EQ(window->width(), 529);
    // The list shrinks to between 48 and 79 pixels, but it still holds all three problems, which
    // it scrolls.
    EXPECT_LT(window->problems()->height(), 80);
    EXPECT_GE(window->problems()->height(), 48);
    EXPECT_EQ(problemList(windows)->count(), 3) << "still lists every problem, scrolling";
}

}  // namespace
}  // namespace plinthor
