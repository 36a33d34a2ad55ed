// The main window as the user meets it: its names, its look, and the main roads clicked through.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <fstream>
#include <set>

#include "form/foldersystem.h"
#include "form/formmapping.h"
#include "mapfile/encoding.h"
#include "mapfile/maptext.h"
#include "ui/kit/dialogmessages.h"
#include "ui/mainwindow/problemlist.h"
#include "viewtest.h"
#include "windowhelpers.h"

namespace plinthor {
namespace {

using testing::disabledControls;

// Turns a control's name into a std::string, so that gtest failure messages and the vectors of
// names that disabledControls returns can be compared and printed directly.
std::string name(Ctl c) {
    return std::string(controlName(c));
}

// The title as the window system shows it, the placeholder turned into the mark or left out.
QString shownTitle(const QWidget* window) {
    // Reads the title from the native window handle, which is what the window system shows, rather
    // than from the widget. A window that has not been created yet has no handle, so a fixed
    // marker comes back, and any title comparison fails visibly instead of dereferencing null.
    return window->windowHandle() != nullptr ? window->windowHandle()->title()
                                             : QStringLiteral("<not created>");
}

// Each control in the main window's order must exist, carry its control name as object name, have
// a non-empty accessible name and belong to the main window.
TEST(MainWindow, EveryControlHasAWidgetNamedAfterItWithAnAccessibleName) {
    Windows windows;
    // ASSERT on a missing widget ends the case at once, because the following checks would
    // dereference null.
    for (Ctl c : mainWindowOrder()) {
        QWidget* widget = windows.widget(c);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName().toStdString(), name(c));
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name(c);
        // window() climbs to the top-level widget, so a control placed inside any other window
        // fails here.
        EXPECT_EQ(widget->window(), windows.shell().mainWindow()) << name(c);
    }
}

// A box takes as many characters as the form holds of its value, pasted or typed; the form
// holds the same.
TEST(MainWindow, EveryBoxOfAValueTakesTheFormsLengthAndNoMore) {
    Windows windows;
    int boxes = 0;
    for (Ctl c : mainWindowOrder()) {
        // An editable combo box is checked through its line edit, since maxLength belongs to
        // QLineEdit. A combo box that is not editable gives null from lineEdit() and falls through
        // to the cast below, which yields null too, so it is skipped.
        auto* list = qobject_cast<QComboBox*>(windows.widget(c));
        QLineEdit* edit =
            list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(windows.widget(c));
        // Controls without a longest text have no limit to check. longestText is read both for
        // whether it holds a value and, dereferenced, for the length.
        if (edit == nullptr || !longestText(c)) {
            continue;
        }
        // Counts only the boxes actually checked, so that the total below catches a box that lost
        // its limit or one that gained one by accident.
        ++boxes;
        EXPECT_EQ(edit->maxLength(), static_cast<int>(*longestText(c))) << name(c);
    }
    // Eight single boxes plus three per bot row, matching the name, team and speciality boxes that
    // the other cases use for each row.
    EXPECT_EQ(boxes, 8 + 3 * kBotRows);
    QWidget* mapName = windows.widget(Ctl::mapNameBox);
    mapName->setFocus();
    // Types five characters past the limit. The form must hold exactly kLongestValue 'w's, which
    // proves the widget stopped the extra keys and that the form agrees with it.
    QTest::keyClicks(mapName, QString(static_cast<int>(kLongestValue) + 5, u'w'));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), std::string(kLongestValue, 'w'));
}

TEST(MainWindow, AccessibleNamesAreCaptionsOrSayWhatTheControlHolds) {
    Windows windows;
    // Pairs of control and expected accessible name. Buttons and boxes use their captions; every
    // bot row control is prefixed with "Bot N, " so rows can be told apart; the randomised note
    // reads its current text.
    const std::pair<Ctl, const char*> cases[] = {
        {Ctl::holomatchCheckBox, "Holomatch"},
        {Ctl::handicapCheckBox, "Handicap"},
        {Ctl::exitButton, "Exit"},
        {Ctl::randomiseBotsButton, "Randomise Bots"},
        {Ctl::playerRangeOption, "Range"},
        {botCheckBox(3), "Bot 3, Enable"},
        {botNameBox(7), "Bot 7, Bot Name"},
        {Ctl::botTeamBox1, "Bot 1, Team"},
        {botSpecialityBox(5), "Bot 5, Speciality"},
        {Ctl::customFolderBox, "Custom folder"},
        {Ctl::mapshotPathBox, "Complete Path"},
        {Ctl::outputFolderBox, "MNI Output Path"},
        {Ctl::mapNameBox, "Map Name"},
        {Ctl::mapshotFileBox, "File Name"},
        {Ctl::randomisedNote, "Randomised 0 times"},
    };
    // Each mismatch is reported with the control's name, so one run lists all wrong names instead
    // of stopping at the first.
    for (const auto& [c, expected] : cases) {
        EXPECT_EQ(windows.widget(c)->accessibleName().toStdString(), expected) << name(c);
    }
}

TEST(MainWindow, IsAFixedCentredWindowWithoutMinimizeOrMaximize) {
    Windows windows;
    QWidget* window = windows.shell().mainWindow();
    // At start nothing is unwritten, so the shown title carries no trailing mark.
    EXPECT_EQ(shownTitle(window), QStringLiteral("Kestrune's Plinthor"));
    // The design's 529 by 597, two rows of options below them, and the list of problems under a
    // band line.
    EXPECT_EQ(window->size(), QSize(529, 597 + 54 + 2 + 80));
    // Equal minimum and maximum sizes are what fix the window's size and stop it from being
    // resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // As the window system is told: nothing to maximize, no full screen, and one size only.
    const QWindow* platform = window->windowHandle();
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->flags() &
                 (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowFullscreenButtonHint | Qt::MaximizeUsingFullscreenGeometryHint));
    // The platform window gets the same fixed size, so the window system offers no resize either.
    EXPECT_EQ(platform->minimumSize(), platform->maximumSize());
    const QRect screen = window->screen()->availableGeometry();
    // The frame's centre must lie within 2 pixels, by Manhattan length, of the centre of the
    // screen's available area. This leaves room for integer rounding when a size is odd.
    EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST(MainWindow, StartsWithTheDefaultEntriesAndTheLoadStepsTexts) {
    Windows windows;
    EXPECT_EQ(
        windows.as<QLabel>(Ctl::headerCaption)->text(),
        QStringLiteral("Plinthor, Version " PLINTHOR_PROJECT_VERSION "\n Created by Kestrune - "
                       "https://www.example.org/kestrune - kestrune@example.org"));
    // The count in this note must agree with the 25 names each bot list holds below.
    EXPECT_EQ(windows.as<QLabel>(Ctl::botsAvailableNote)->text(),
              QStringLiteral("Number of Bots Available:- 25"));
    // The complete path box starts with the default mapshot folder and no file name.
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapshotPathBox)->text(), QStringLiteral("mapshots/"));
    EXPECT_EQ(windows.as<QComboBox>(Ctl::playerCountList)->currentText(), QStringLiteral("16"));
    // With the single-number option selected at start, the second count and the custom folder box
    // stay hidden.
    EXPECT_TRUE(windows.widget(Ctl::lastPlayerCountList)->isHidden());
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isHidden());
    // Each bot name list offers all 25 bots.
    EXPECT_EQ(windows.as<QComboBox>(botNameBox(4))->count(), 25);
    // Index 4 of the mapshot folder list is the entry that opens the custom folder box.
    EXPECT_EQ(windows.as<QComboBox>(Ctl::mapshotFolderList)->itemText(4),
              QStringLiteral("Other..."));
    // Tooltips are compared exactly as the window shows them, spelling included.
    EXPECT_EQ(windows.widget(Ctl::disintegrationCheckBox)->toolTip(),
              QStringLiteral("Disintergration"));
    EXPECT_EQ(windows.widget(Ctl::handicapCheckBox)->toolTip(), QStringLiteral("Auto Handicap"));
    // Not every check box has a tooltip: Capture the Flag must have none.
    EXPECT_TRUE(windows.widget(Ctl::captureTheFlagCheckBox)->toolTip().isEmpty());
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

TEST(MainWindow, HeadingsAreRedAndBoldOtherLabelsBlack) {
    Windows windows;
    for (Ctl heading :
         {Ctl::mapNameCaption, Ctl::longNameCaption, Ctl::playersCaption, Ctl::gameTypesCaption,
          Ctl::modifiersCaption, Ctl::botsCaption, Ctl::mapshotCaption}) {
        QWidget* label = windows.widget(heading);
        // The colour is read from the palette's WindowText role, the one a QLabel draws its text
        // with.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << name(heading);
        EXPECT_TRUE(label->font().bold()) << name(heading);
    }
    // Labels that are not headings must be neither red nor bold, so that the heading style is not
    // applied too widely.
    for (Ctl plain : {Ctl::mapNameExample, Ctl::randomisedNote, Ctl::mapshotPathCaption,
                      Ctl::outputFolderCaption}) {
        QWidget* label = windows.widget(plain);
        EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << name(plain);
        EXPECT_FALSE(label->font().bold()) << name(plain);
    }
}

TEST(MainWindow, TabMovesBandByBandLeftToRight) {
    Windows windows;
    const Ctl road[] = {Ctl::mapNameBox,
                        Ctl::longNameBox,
                        Ctl::playerNumberOption,
                        Ctl::playerRangeOption,
                        Ctl::playerCountList,
                        Ctl::holomatchCheckBox,
                        Ctl::teamHolomatchCheckBox,
                        Ctl::bombDiffusionCheckBox,
                        Ctl::captureTheFlagCheckBox,
                        Ctl::rpgCheckBox,
                        Ctl::handicapCheckBox,
                        Ctl::disintegrationCheckBox,
                        Ctl::actionHeroCheckBox,
                        Ctl::weaponScoreCheckBox,
                        Ctl::eliminationCheckBox,
                        Ctl::botCheckBox1,
                        botCheckBox(2)};
    QWidget* first = windows.widget(road[0]);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // Tab is pressed on whatever holds focus each time, so the walk follows the real focus chain.
    // ASSERT stops at the first wrong stop, and the message names where the order broke.
    for (std::size_t i = 1; i < std::size(road); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), windows.widget(road[i]))
            << "after " << name(road[i - 1]) << " came "
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // The command band, then the output path and its button.
    windows.widget(Ctl::resetFieldsButton)->setFocus();
    // After the command band ends with Exit, Tab moves into the output path box and then onto its
    // browse button.
    for (Ctl next : {Ctl::exitButton, Ctl::outputFolderBox, Ctl::outputFolderBrowseButton}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), windows.widget(next)) << name(next);
    }
}

TEST(MainWindow, TheExampleTypedAndClickedThroughGivesTheExactFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Windows windows;
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("Jump Station Alpha"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_jumpstation.tga"));
    // The complete path box is built from the default folder and the typed file name.
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapshotPathBox)->text(),
              QStringLiteral("mapshots/dm_jumpstation.tga"));
    // The output folder is typed with a trailing slash. The file written into it is named after
    // the map name, as checked below.
    windows.typeInto(Ctl::outputFolderBox, folder.path() + u'/');
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(Ctl::controlPointsCheckBox);
    windows.click(Ctl::botCheckBox1);
    windows.click(botCheckBox(2));
    windows.choose(botNameBox(2), QStringLiteral("Munro"));
    windows.choose(botTeamBox(2), QStringLiteral("Blue"));
    windows.click(Ctl::makeFileButton);

    // Compares the written file with the copy kept in the test data, as returned by readFile, so
    // any change in order, spelling or line ends shows up.
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString()),
              readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
    // Exactly one message, an information box, follows a successful write.
    ASSERT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(windows.messages.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

// With only the output folder filled, the check fails. The numbered error comes first and the
// general message second, and the folder stays empty.
TEST(MainWindow, AFailedCheckShowsItsErrorThenTheGeneralMessageAndWritesNothing) {
    QTemporaryDir folder;
    Windows windows;
    windows.typeInto(Ctl::outputFolderBox, folder.path() + u'/');
    windows.click(Ctl::makeFileButton);
    EXPECT_EQ(windows.messages.titles(), (std::vector<std::string>{"Error:- 101", "Error!"}));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(MainWindow, TheRpgLockGreysExactlyTheGameTypesModifiersAndBotRows) {
    Windows windows;
    // At start four check boxes, every bot row's name, team and speciality box, txtfolderpath2 and
    // cmdpack are greyed, in the order that disabledControls lists them.
    std::vector<std::string> atStart = {"chkSPEC", "chkPS", "chkCP", "chkOF"};
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl c : {botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            atStart.push_back(name(c));
        }
    }
    atStart.emplace_back("txtfolderpath2");
    // Offered once the game data folder shows the map.
    atStart.emplace_back("cmdpack");
    EXPECT_EQ(disabledControls(windows.shell()), atStart);

    // Ticking Capture the Flag and specialities and enabling bot 2 opens its team and speciality
    // boxes, so the lock below has something to take away.
    windows.click(Ctl::captureTheFlagCheckBox);
    windows.click(Ctl::specialitiesCheckBox);
    windows.click(botCheckBox(2));
    EXPECT_TRUE(windows.widget(botTeamBox(2))->isEnabled());
    EXPECT_TRUE(windows.widget(botSpecialityBox(2))->isEnabled());

    // With the rpg box ticked, every game type and modifier box and every control of each bot row
    // join the greyed list. The vector is built in the same order that disabledControls reports.
    windows.click(Ctl::rpgCheckBox);
    std::vector<std::string> locked = {"chkHM",  "chkTH",    "chkBD", "chkCTF",  "chkAHAND",
                                       "chkDIS", "chkAHERO", "chkWS", "chkELIM", "chkSPEC",
                                       "chkPS",  "chkCP",    "chkOF"};
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl c : {botCheckBox(k), botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            locked.push_back(name(c));
        }
    }
    locked.emplace_back("txtfolderpath2");
    locked.emplace_back("cmdpack");
    EXPECT_EQ(disabledControls(windows.shell()), locked);
    // After locking, holomatch is ticked while disintegration and bot 2's box are unticked; the
    // last undoes the earlier click.
    EXPECT_TRUE(windows.as<QCheckBox>(Ctl::holomatchCheckBox)->isChecked());
    EXPECT_FALSE(windows.as<QCheckBox>(Ctl::disintegrationCheckBox)->isChecked());
    EXPECT_FALSE(windows.as<QCheckBox>(botCheckBox(2))->isChecked());

    // A click on a greyed box does nothing.
    windows.click(Ctl::teamHolomatchCheckBox);
    EXPECT_EQ(windows.form().value(Ctl::teamHolomatchCheckBox), 0);

    // Unticking rpg brings back exactly the greyed set of the start, because bot 2 is now off
    // again and its row greys.
    windows.click(Ctl::rpgCheckBox);
    EXPECT_EQ(disabledControls(windows.shell()), atStart);
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

TEST(MainWindow, TypingIntoAListRunsNoReactionChoosingDoes) {
    Windows windows;
    // Typing the item's text changes what the form holds but runs no choice reaction: the custom
    // folder box stays hidden and no message appears.
    windows.typeInto(Ctl::mapshotFolderList, QStringLiteral("Other..."));
    EXPECT_EQ(windows.form().text(Ctl::mapshotFolderList), "Other...");
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isHidden());
    EXPECT_TRUE(windows.messages.messages.empty());

    // Another item is chosen first, so that choosing "Other..." is a change from a different
    // selection and its reaction runs.
    windows.choose(Ctl::mapshotFolderList, QStringLiteral("levelshots/"));
    windows.choose(Ctl::mapshotFolderList, QStringLiteral("Other..."));
    EXPECT_FALSE(windows.widget(Ctl::customFolderBox)->isHidden());
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isEnabled());
    // The reaction shows the custom folder box, enabled, and announces it with one "Info!"
    // message.
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"Info!"});

    windows.typeInto(Ctl::customFolderBox, QStringLiteral("level/pictures/"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("x.tga"));
    // The complete path is now the custom folder followed by the file name.
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapshotPathBox)->text(),
              QStringLiteral("level/pictures/x.tga"));
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

TEST(MainWindow, RangeShowsTheSecondCountAndNumberHidesIt) {
    Windows windows;
    // Choosing Range shows the second count and unticks Number, since the two behave as exclusive
    // options.
    windows.click(Ctl::playerRangeOption);
    EXPECT_FALSE(windows.widget(Ctl::lastPlayerCountList)->isHidden());
    EXPECT_FALSE(windows.as<QAbstractButton>(Ctl::playerNumberOption)->isChecked());
    // Clicking the selected button again keeps it selected.
    windows.click(Ctl::playerRangeOption);
    EXPECT_TRUE(windows.as<QAbstractButton>(Ctl::playerRangeOption)->isChecked());
    // Going back to Number hides the second count again.
    windows.click(Ctl::playerNumberOption);
    EXPECT_TRUE(windows.widget(Ctl::lastPlayerCountList)->isHidden());
    EXPECT_TRUE(windows.as<QAbstractButton>(Ctl::playerNumberOption)->isChecked());
    EXPECT_FALSE(windows.as<QAbstractButton>(Ctl::playerRangeOption)->isChecked());
}

TEST(MainWindow, RandomiseBotsReachesEachListOnceAClick) {
    Windows windows;
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(Ctl::captureTheFlagCheckBox);
    windows.click(Ctl::specialitiesCheckBox);
    // Every row is enabled and specialities are on, so each name and speciality list is live for
    // the randomiser.
    for (int k = 1; k <= kBotRows; ++k) {
        windows.click(botCheckBox(k));
    }
    // One spy per list on currentIndexChanged. The spies are held by unique_ptr because QSignalSpy
    // is a QObject and cannot be copied into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl list : {botNameBox(k), botSpecialityBox(k)}) {
            spies.push_back(std::make_unique<QSignalSpy>(windows.as<QComboBox>(list),
                                                         &QComboBox::currentIndexChanged));
        }
    }
    windows.click(Ctl::randomiseBotsButton);
    const std::string passes = windows.form().text(Ctl::randomisedNote);
    // The note counts the passes; at least one must have run for the counts below to mean
    // anything.
    EXPECT_NE(passes, "Randomised 0 times");
    for (const auto& spy : spies) {
        // At most one index change per list for each click. A pass may leave a list on its old
        // item, and QComboBox emits nothing in that case, so zero is allowed too.
        EXPECT_LE(spy->count(), 1);
    }
    // The shown label and the form's text must agree after the randomiser.
    EXPECT_EQ(windows.as<QLabel>(Ctl::randomisedNote)->text().toStdString(), passes);
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

}  // namespace
}  // namespace plinthor

// The ways the program ends, and the main window's close button.
namespace plinthor {
namespace {

// An empty list to compare differences with, shared by the cases below.
const std::vector<std::string> kNone;

// ---- Program end ----------------------------------------------------------------------------

TEST(ProgramEnd, ExitClosesEveryWindowAndEndsTheProgram) {
    // Three ways to end the program. Each runs on its own fresh Windows, so one ending cannot
    // affect the next.
    const std::pair<const char*, std::function<void(Windows&)>> ways[] = {
        {"click", [](Windows& w) { w.click(Ctl::exitButton); }},
        {"Alt+X", [](Windows& w) { w.pressKey(Ctl::mapNameBox, Qt::Key_X, Qt::AltModifier); }},
        {"title bar", [](Windows& w) { w.shell().mainWindow()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        Windows windows;
        // The folder window is opened first, so that ending must close a second window as well.
        windows.click(Ctl::outputFolderBrowseButton);
        ASSERT_NE(windows.shell().folderWindow(), nullptr) << way;
        leave(windows);
        // The exit happens asynchronously. The case waits until exits reaches one, then settles
        // before checking that no window remains.
        ASSERT_TRUE(waitUntil([&] { return windows.exits == 1; })) << way;
        Windows::settle();
        EXPECT_FALSE(windows.shell().mainWindow()->isVisible()) << way;
        EXPECT_EQ(windows.shell().folderWindow(), nullptr) << way;
        EXPECT_EQ(differences(windows.shell()), kNone) << way;
    }
}

// With the preview open, close() is refused: it returns false, the window stays visible and no
// exit is counted.
TEST(ProgramEnd, TheMainWindowDoesNotCloseWhileThePreviewIsOpen) {
    QTemporaryDir folder;
    Windows windows;
    fillEntries(windows, folder.path());
    windows.click(Ctl::viewCodeButton);
    EXPECT_FALSE(windows.shell().mainWindow()->close());
    EXPECT_TRUE(windows.shell().mainWindow()->isVisible());
    EXPECT_EQ(windows.exits, 0);
}

// The title bar marks entries not written yet, and the window's own close button asks before it
// drops them.
TEST(MainWindowClose, TheTitleMarksUnwrittenEntriesAndTheCloseButtonAsks) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    testing::Windows windows;
    QWidget* const window = windows.widget(Ctl::mainWindow);
    EXPECT_EQ(shownTitle(window), QStringLiteral("Kestrune's Plinthor"));
    // Any typed entry marks the window as modified, and the shown title gains the trailing mark.
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
    EXPECT_EQ(shownTitle(window), QStringLiteral("Kestrune's Plinthor*"));
    EXPECT_TRUE(window->isWindowModified());

    // The scripted answer Cancel keeps the window open. close() returns false, no exit happens and
    // exactly one question is recorded.
    windows.messages.closeAnswers = {CloseChoice::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(windows.exits, 0);
    ASSERT_EQ(windows.messages.questions.size(), 1u);

    // Filling the required entries and making the file is what clears the unwritten state.
    testing::fillRequiredEntries(windows.form(), folder.path().toStdString());
    windows.click(Ctl::makeFileButton);
    ASSERT_EQ(windows.messages.titles().back(), "File Created!");
    EXPECT_EQ(shownTitle(window), QStringLiteral("Kestrune's Plinthor"));
    EXPECT_FALSE(window->isWindowModified());
    // With nothing unwritten, close proceeds without a second question and counts one exit.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(windows.messages.questions.size(), 1u) << "asked again with nothing unwritten";
    EXPECT_EQ(windows.exits, 1);
}

// Every warning Qt prints while it lives.
class QtWarnings {
  public:
    // Clears what any earlier instance gathered, then installs capture, keeping the replaced
    // handler so it can be restored.
    QtWarnings() {
        seen().clear();
        previous_ = qInstallMessageHandler(&QtWarnings::capture);
    }
    // Restores the previous handler, so messages after the case go where they went before.
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // Not copyable: a copy's destructor would restore the handler a second time.
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    // A function-local static, because the handler is a plain function pointer with no object to
    // reach. All instances share this one list.
    static std::vector<std::string>& seen() {
        static std::vector<std::string> messages;
        return messages;
    }

  private:
    // Keeps warnings, critical and fatal messages; debug and info messages are dropped. Nothing is
    // forwarded to the previous handler.
    static void capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            seen().push_back(message.toStdString());
        }
    }
    QtMessageHandler previous_ = nullptr;
};

// The mark is Qt's own: the title holds its placeholder, so Qt has nothing to warn of however
// often the mark changes, and a screen reader hears the mark with the window's name.
TEST(MainWindowClose, TheMarkIsQtsPlaceholderWithoutWarningsAndAScreenReaderHearsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Created before the windows and outliving their destruction, so that warnings from setup and
    // teardown are caught too.
    const QtWarnings warnings;
    {
        Windows windows;
        QWidget* const window = windows.widget(Ctl::mainWindow);
        // The accessible name must follow the mark exactly as the title does, so a screen reader
        // hears the change.
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Kestrune's Plinthor"));
        fillEntries(windows, folder.path());
        EXPECT_EQ(shownTitle(window), QStringLiteral("Kestrune's Plinthor*"));
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Kestrune's Plinthor*"));
        // Goes through the preview and back before making the file, so that round trip also counts
        // toward the warnings.
        windows.click(Ctl::viewCodeButton);
        windows.click(Ctl::previewReturnButton);
        windows.click(Ctl::makeFileButton);
        ASSERT_EQ(windows.messages.titles().back(), "File Created!");
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Kestrune's Plinthor"));
        windows.typeInto(Ctl::longNameBox, QStringLiteral("Jump Station Beta"));
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Kestrune's Plinthor*"));
        // Reset with unwritten entries asks first; Discard drops the entries, which clears the
        // mark.
        windows.messages.closeAnswers = {CloseChoice::Discard};
        windows.click(Ctl::resetFieldsButton);
        EXPECT_EQ(shownTitle(window), QStringLiteral("Kestrune's Plinthor"));
    }
    // Any gathered warning that mentions the placeholder or setWindowModified fails the case.
    for (const std::string& warning : QtWarnings::seen()) {
        EXPECT_EQ(warning.find("placeholder"), std::string::npos) << warning;
        EXPECT_EQ(warning.find("setWindowModified"), std::string::npos) << warning;
    }
}

// Reset Fields asks before it drops entries not written yet; Cancel keeps them.
TEST(MainWindowClose, ResetFieldsAsksBeforeDroppingUnwrittenEntries) {
    Windows windows;
    // At start there is nothing to lose, so reset asks no question.
    windows.click(Ctl::resetFieldsButton);
    EXPECT_TRUE(windows.messages.questions.empty()) << "nothing to lose at start";
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
    windows.messages.closeAnswers = {CloseChoice::Cancel};
    windows.click(Ctl::resetFieldsButton);
    ASSERT_EQ(windows.messages.questions.size(), 1u);
    // The question's exact text is checked, not only that a question was asked.
    EXPECT_EQ(windows.messages.questions.front().text,
              "Write the map information file before resetting the fields?");
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapNameBox)->text(), QStringLiteral("dm_jumpstation"));
    windows.messages.closeAnswers = {CloseChoice::Discard};
    windows.click(Ctl::resetFieldsButton);
    // The second reset asks again, and Discard lets it empty the map name box.
    EXPECT_EQ(windows.messages.questions.size(), 2u);
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapNameBox)->text(), QString());
    EXPECT_EQ(differences(windows.shell()), kNone);
}

// ---- Keyboard -------------------------------------------------------------------------------

// The control whose focus the widget shows: the widget itself or the control it is part of; null
// for a widget that is none of the window's controls nor the list of problems.
const QWidget* controlShowingFocus(Windows& windows, const QWidget* focused) {
    // The list of problems is not one of the ordered controls, so it is added by hand.
    std::set<const QWidget*> controls = {windows.shell().mainWindow()->problems()->list()};
    for (Ctl c : mainWindowOrder()) {
        controls.insert(windows.shell().widget(c));
    }
    // Climbs from the focused widget through its parents, stopping at the window, so an inner
    // widget such as a combo box's line edit is credited to its control.
    for (const QWidget* w = focused; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (controls.count(w) != 0) {
            return w;
        }
    }
    return nullptr;
}

TEST(MainWindowKeys, TheCursorStartsInMapNameAndEveryTabStopIsAControl) {
    Windows windows;
    QWidget* const mapName = windows.widget(Ctl::mapNameBox);
    // Focus starts in the map name box without any call to setFocus.
    EXPECT_EQ(QApplication::focusWidget(), mapName);
    mapName->setFocus();
    std::vector<std::string> stops;
    QWidget* focused = mapName;
    // At most 200 Tabs: enough to pass every stop, and a bound so that a chain which never returns
    // to the map name box ends the loop rather than hanging.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // Arriving back at the start means the round is complete; the start itself is not recorded
        // as a stop.
        if (focused == mapName) {
            break;
        }
        stops.push_back(focused->objectName().toStdString());
        EXPECT_NE(controlShowingFocus(windows, focused), nullptr)
            << "a Tab stop that is no control: " << focused->metaObject()->className() << " \""
            << focused->objectName().toStdString() << "\" after " << stops.size() << " stops";
    }
    EXPECT_EQ(focused, mapName) << "Tab goes round the window back to Map Name";
    ASSERT_GE(stops.size(), 2u);
    // The list of problems must be the last stop before the round closes.
    EXPECT_EQ(stops.back(), "lstproblems") << "the list of problems comes last";
}

TEST(MainWindowKeys, CtrlSMakesTheFileCtrlQExitsAndF1ShowsTheAboutBox) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Windows windows;
    // Ctrl+S with empty entries runs the same check as the button and fails with the same two
    // messages.
    windows.pressKey(Ctl::longNameBox, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(windows.messages.titles(), (std::vector<std::string>{"Error:- 101", "Error!"}));
    fillEntries(windows, folder.path());
    // Earlier messages are cleared so the titles checked next come only from this key press.
    windows.messages.messages.clear();
    windows.pressKey(Ctl::mapNameBox, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("dm_jumpstation.mni"))));

    QString title;
    QString text;
    // The lambda given to ModalAnswerer reads the about box's title and text and clicks OK,
    // closing the modal box that F1 opens.
    const testing::ModalAnswerer readAbout([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    windows.pressKey(Ctl::mapNameBox, Qt::Key_F1);
    EXPECT_EQ(title, QStringLiteral("About Plinthor"));
    // Parts the about text must contain, among them the version of the Qt library actually
    // running, as reported by qVersion().
    for (const QString& part :
         {QStringLiteral("Plinthor, Version 1.0.3"), QStringLiteral("GNU General Public License"),
          QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
          QStringLiteral("https://www.example.org/kestrune")}) {
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in " << text.toStdString();
    }

    // While the preview is open the main window's commands wait, their keys too.
    windows.click(Ctl::viewCodeButton);
    ASSERT_TRUE(windows.form().windowOpen(Ctl::previewWindow));
    windows.messages.messages.clear();
    QWidget* main = windows.shell().mainWindow();
    // The main window must be active for its shortcuts to get the keys, so the case waits until it
    // is.
    main->activateWindow();
    ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }));
    // Both shortcuts are pressed on the main window itself; neither may produce a message or end
    // the program.
    QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(windows.messages.messages.empty());
    EXPECT_EQ(windows.exits, 0);
    windows.click(Ctl::previewReturnButton);

    // Once the preview is closed, Ctrl+Q works again and counts one exit.
    windows.pressKey(Ctl::mapNameBox, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(windows.exits, 1);
}

}  // namespace
}  // namespace plinthor

// Where a user opens a map information file: the button, Ctrl+O, a file dropped on the main
// window, and the command line.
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

// Each case gets a fresh temporary folder holding kMapFile as ctf_opened.mni, with file_ as its
// path.
class OpenFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        file_ = write("ctf_opened.mni", kMapFile);
    }

    // Writes the bytes in binary mode, so the CRLF line ends of kMapFile reach the disk unchanged
    // on every platform. The stream is a temporary, so the file is closed before the path is
    // returned.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Checks a few entries that the file sets and the reset form does not hold, and that opening
    // produced no message.
    static void expectOpened(Windows& windows) {
        FormState& form = windows.form();
        EXPECT_EQ(form.text(Ctl::mapNameBox), "ctf_opened");
        EXPECT_EQ(form.text(Ctl::mapshotPathBox), "levels/pics/ctf_opened.tga");
        EXPECT_EQ(form.value(Ctl::oneFlagCheckBox), 1);
        EXPECT_EQ(form.text(botSpecialityBox(1)), "Sniper");
        EXPECT_TRUE(windows.messages.messages.empty());
        // No "Info!" about the custom folder: the file gives it.
        EXPECT_TRUE(form.visible(Ctl::customFolderBox));
        // Settling first lets pending updates run before the shell is compared.
        Windows::settle();
        EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
    }

    QTemporaryDir dir_;
    std::string file_;
};

TEST_F(OpenFile, TheButtonAsksForAFileAndOpensTheOneChosen) {
    Windows windows;
    windows.click(Ctl::openFileButton);  // the user cancels
    // mapFiles counts the requests; the first was cancelled, so nothing was opened.
    EXPECT_EQ(windows.mapFiles.asked, 1);
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "");

    // Gives the next request an answer to return.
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
    QWidget* main = windows.shell().mainWindow();
    main->activateWindow();
    ASSERT_TRUE(waitUntil([main] { return QApplication::activeWindow() == main; }));
    QTest::keyClick(main, Qt::Key_O, Qt::ControlModifier);
    // The count is still one: Ctrl+O is ignored while the preview is open.
    EXPECT_EQ(windows.mapFiles.asked, 1);
}

TEST_F(OpenFile, AMapFileDroppedOnTheMainWindowIsOpened) {
    Windows windows;
    const std::string other = write("notes.txt", kMapFile);
    QWidget* heading = windows.widget(Ctl::mapNameCaption);
    // A file named notes.txt with the same content is refused, and so are two files dropped at
    // once, even two copies of the right file. dropFilesOn returns whether the drop was taken.
    EXPECT_FALSE(dropFilesOn(heading, {other}));
    EXPECT_FALSE(dropFilesOn(heading, {file_, file_}));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "");

    // A single file of the right name is taken and opened.
    EXPECT_TRUE(dropFilesOn(heading, {file_}));
    expectOpened(windows);
}

TEST_F(OpenFile, NothingIsDroppedWhileThePreviewIsOpen) {
    Windows windows;
    fillRequiredEntries(windows.form(), dir_.path().toStdString());
    windows.click(Ctl::viewCodeButton);
    ASSERT_TRUE(windows.form().windowOpen(Ctl::previewWindow));
    EXPECT_FALSE(dropFilesOn(windows.shell().mainWindow(), {file_}));
    // The form keeps the entries made by fillRequiredEntries, so the refused drop changed nothing.
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "dm_jumpstation");
}

TEST_F(OpenFile, AFileOnTheCommandLineIsOpenedOnceTheWindowShows) {
    StartOptions options;
    options.fileToOpen = QString::fromStdString(file_);
    const auto shell = startProgram(options);
    // Before the window shows, the file has not been opened yet.
    EXPECT_EQ(shell->form().text(Ctl::mapNameBox), "");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell->mainWindow()));
    // waitUntil polls until the opened map name arrives in the form.
    EXPECT_TRUE(waitUntil([&] { return shell->form().text(Ctl::mapNameBox) == "ctf_opened"; }));
    // The program runs on the system's own platform, which writes the folder its own way.
    EXPECT_EQ(shell->form().text(Ctl::outputFolderBox),
              QDir::toNativeSeparators(dir_.path()).toStdString() + kHostSeparator);
}

}  // namespace
}  // namespace plinthor::testing
