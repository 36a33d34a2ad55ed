// The main window as the user meets it: its names, its look, and the main roads clicked through.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include "mapfile/encoding.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::differences;
using testing::disabledControls;
using testing::readFile;
using testing::Windows;

// Gives the control's name as a std::string for failure messages.
std::string name(Ctl c) {
    return std::string(controlName(c));
}

TEST(MainWindow, EveryControlHasAWidgetNamedAfterItWithAnAccessibleName) {
    Windows windows;
    for (Ctl c : mainWindowOrder()) {
        QWidget* widget = windows.widget(c);
        // ASSERT stops this test before the null widget is dereferenced.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName().toStdString(), name(c));
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name(c);
        // Every listed control must sit in the main window itself, not in another top-level
        // window.
        EXPECT_EQ(widget->window(), windows.desktop().mainWindow()) << name(c);
    }
}

// A box takes as many characters as the form holds of its value, pasted or typed; the form
// holds the same.
TEST(MainWindow, EveryBoxOfAValueTakesTheFormsLengthAndNoMore) {
    Windows windows;
    int boxes = 0;
    for (Ctl c : mainWindowOrder()) {
        auto* list = qobject_cast<QComboBox*>(windows.widget(c));
        // A list's line edit carries the length limit. A widget that is neither a list nor a line
        // edit gives null and is skipped.
        QLineEdit* edit =
            list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(windows.widget(c));
        if (edit == nullptr || !longestText(c)) {
            continue;
        }
        ++boxes;
        EXPECT_EQ(edit->maxLength(), static_cast<int>(*longestText(c))) << name(c);
    }
    // Eight boxes outside the bot rows plus name, team and speciality for each row: 29 for seven
    // rows.
    EXPECT_EQ(boxes, 8 + 3 * kBotRows);
    QWidget* mapName = windows.widget(Ctl::mapNameBox);
    mapName->setFocus();
    // Types five characters more than kLongestValue. The form must keep exactly kLongestValue and
    // drop the last five.
    QTest::keyClicks(mapName, QString(static_cast<int>(kLongestValue) + 5, u'w'));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), std::string(kLongestValue, 'w'));
}

TEST(MainWindow, AccessibleNamesAreCaptionsOrSayWhatTheControlHolds) {
    Windows windows;
    // Check boxes and buttons are named by their captions, bot controls by row and column, and
    // boxes and notes by what they hold.
    const std::pair<Ctl, const char*> cases[] = {
        {Ctl::holomatchCheckBox, "Holomatch"},
        {Ctl::handicapCheckBox, "Handicap"},
        {Ctl::exitButton, "Exit"},
        {Ctl::randomiseBotsButton, "Randomise Bots"},
        {Ctl::playerRangeOption, "Range"},
        {Ctl::botCheckBox3, "Bot 3, Enable"},
        {Ctl::botNameBox7, "Bot 7, Bot Name"},
        {Ctl::botTeamBox1, "Bot 1, Team"},
        {Ctl::botSpecialityBox5, "Bot 5, Speciality"},
        {Ctl::customFolderBox, "Custom folder"},
        {Ctl::mapshotPathBox, "Complete Path"},
        {Ctl::outputFolderBox, "MNI Output Path"},
        {Ctl::mapNameBox, "Map Name"},
        {Ctl::mapshotFileBox, "File Name"},
        {Ctl::randomisedNote, "Randomised 0 times"},
    };
    for (const auto& [c, expected] : cases) {
        EXPECT_EQ(windows.widget(c)->accessibleName().toStdString(), expected) << name(c);
    }
}

TEST(MainWindow, IsAFixedCentredWindowWithoutMinimizeOrMaximize) {
    Windows windows;
    QWidget* window = windows.desktop().mainWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kestrune's Plinthor"));
    // The design's 529 by 597, two rows of options below them, and the list of problems under a
    // band line.
    EXPECT_EQ(window->size(), QSize(529, 597 + 54 + 2 + 80));
    // Minimum equal to maximum is what makes the size fixed.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    const QRect screen = window->screen()->availableGeometry();
    // The frame's centre may be at most 2 pixels (x plus y) from the centre of the available
    // screen area.
    EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST(MainWindow, StartsWithTheDefaultEntriesAndTheLoadStepsTexts) {
    Windows windows;
    EXPECT_EQ(windows.as<QLabel>(Ctl::headerCaption)->text(),
              QStringLiteral("Plinthor, Version 1.0.3\n Created by Kestrune - "
                             "https://www.example.org/kestrune - kestrune@example.org"));
    EXPECT_EQ(windows.as<QLabel>(Ctl::botsAvailableNote)->text(),
              QStringLiteral("Number of Bots Available:- 25"));
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapshotPathBox)->text(), QStringLiteral("mapshots/"));
    EXPECT_EQ(windows.as<QComboBox>(Ctl::playerCountList)->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(windows.widget(Ctl::lastPlayerCountList)->isHidden());
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isHidden());
    // The 25 entries match the "Bots Available" note.
    EXPECT_EQ(windows.as<QComboBox>(Ctl::botNameBox4)->count(), 25);
    // Index 4 is the fifth entry, "Other...".
    EXPECT_EQ(windows.as<QComboBox>(Ctl::mapshotFolderList)->itemText(4),
              QStringLiteral("Other..."));
    EXPECT_EQ(windows.widget(Ctl::disintegrationCheckBox)->toolTip(),
              QStringLiteral("Disintergration"));
    EXPECT_EQ(windows.widget(Ctl::handicapCheckBox)->toolTip(), QStringLiteral("Auto Handicap"));
    // The capture-the-flag box must have no tooltip at all.
    EXPECT_TRUE(windows.widget(Ctl::captureTheFlagCheckBox)->toolTip().isEmpty());
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, HeadingsAreRedAndBoldOtherLabelsBlack) {
    Windows windows;
    for (Ctl heading :
         {Ctl::mapNameCaption, Ctl::longNameCaption, Ctl::playersCaption, Ctl::gameTypesCaption,
          Ctl::modifiersCaption, Ctl::botsCaption, Ctl::mapshotCaption}) {
        QWidget* label = windows.widget(heading);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << name(heading);
        EXPECT_TRUE(label->font().bold()) << name(heading);
    }
    for (Ctl plain : {Ctl::mapNameExample, Ctl::randomisedNote, Ctl::mapshotPathCaption,
                      Ctl::outputFolderCaption}) {
        QWidget* label = windows.widget(plain);
        // Plain labels are checked for not being red, not for one fixed colour.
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
                        Ctl::botCheckBox2};
    QWidget* first = windows.widget(road[0]);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    // Each Tab goes to the focus widget. ASSERT stops at the first wrong step, since every later
    // step would start from the wrong place.
    for (std::size_t i = 1; i < std::size(road); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), windows.widget(road[i]))
            << "after " << name(road[i - 1]) << " came "
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // The command band, then the output path and its button.
    windows.widget(Ctl::resetFieldsButton)->setFocus();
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
    // The complete path follows the file name as soon as it is typed.
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapshotPathBox)->text(),
              QStringLiteral("mapshots/dm_jumpstation.tga"));
    windows.typeInto(Ctl::outputFolderBox, folder.path() + u'/');
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(Ctl::controlPointsCheckBox);
    windows.click(Ctl::botCheckBox1);
    windows.click(Ctl::botCheckBox2);
    windows.choose(Ctl::botNameBox2, QStringLiteral("Munro"));
    windows.choose(Ctl::botTeamBox2, QStringLiteral("Blue"));
    windows.click(Ctl::makeFileButton);

    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString()),
              readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
    ASSERT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    // The single message must carry the information icon.
    EXPECT_EQ(windows.messages.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, AFailedCheckShowsItsErrorThenTheGeneralMessageAndWritesNothing) {
    QTemporaryDir folder;
    Windows windows;
    windows.typeInto(Ctl::outputFolderBox, folder.path() + u'/');
    // Only the output folder is filled in, so the check fails with error 101.
    windows.click(Ctl::makeFileButton);
    // The specific error comes first, then the general "Error!".
    EXPECT_EQ(windows.messages.titles(), (std::vector<std::string>{"Error:- 101", "Error!"}));
    // The folder must stay empty, so no file is written on failure.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(MainWindow, TheRpgLockGreysExactlyTheGameTypesModifiersAndBotRows) {
    Windows windows;
    // The comparison is between vectors, so this list also fixes the order in which
    // disabledControls reports the controls.
    const std::vector<std::string> atStart = {
        "chkSPEC",     "chkPS",         "chkCP",       "chkOF",       "cmbbotname1", "cmbbotteam1",
        "cmbbotspec1", "cmbbotname2",   "cmbbotteam2", "cmbbotspec2", "cmbbotname3", "cmbbotteam3",
        "cmbbotspec3", "cmbbotname4",   "cmbbotteam4", "cmbbotspec4", "cmbbotname5", "cmbbotteam5",
        "cmbbotspec5", "cmbbotname6",   "cmbbotteam6", "cmbbotspec6", "cmbbotname7", "cmbbotteam7",
        "cmbbotspec7", "txtfolderpath2"};
    EXPECT_EQ(disabledControls(windows.desktop()), atStart);

    // Capture the flag makes specialities usable, and bot row 2 enables that row's team and
    // speciality lists.
    windows.click(Ctl::captureTheFlagCheckBox);
    windows.click(Ctl::specialitiesCheckBox);
    windows.click(Ctl::botCheckBox2);
    EXPECT_TRUE(windows.widget(Ctl::botTeamBox2)->isEnabled());
    EXPECT_TRUE(windows.widget(Ctl::botSpecialityBox2)->isEnabled());

    windows.click(Ctl::rpgCheckBox);
    std::vector<std::string> locked = {"chkHM",  "chkTH",    "chkBD", "chkCTF",  "chkAHAND",
                                       "chkDIS", "chkAHERO", "chkWS", "chkELIM", "chkSPEC",
                                       "chkPS",  "chkCP",    "chkOF"};
    for (int k = 1; k <= kBotRows; ++k) {
        // For each row: check box, name, team, speciality, in the order disabledControls reports
        // them.
        for (Ctl c : {botCheckBox(k), botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            locked.push_back(name(c));
        }
    }
    locked.emplace_back("txtfolderpath2");
    EXPECT_EQ(disabledControls(windows.desktop()), locked);
    // With the lock on, holomatch ends up checked, while disintegration and bot row 2 end up
    // unchecked.
    EXPECT_TRUE(windows.as<QCheckBox>(Ctl::holomatchCheckBox)->isChecked());
    EXPECT_FALSE(windows.as<QCheckBox>(Ctl::disintegrationCheckBox)->isChecked());
    EXPECT_FALSE(windows.as<QCheckBox>(Ctl::botCheckBox2)->isChecked());

    // A click on a greyed box does nothing.
    windows.click(Ctl::teamHolomatchCheckBox);
    EXPECT_EQ(windows.form().value(Ctl::teamHolomatchCheckBox), 0);

    // Back at the starting list: row 2 and specialities are greyed again, because the lock cleared
    // what enabled them.
    windows.click(Ctl::rpgCheckBox);
    EXPECT_EQ(disabledControls(windows.desktop()), atStart);
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, TypingIntoAListRunsNoReactionChoosingDoes) {
    Windows windows;
    // Typing "Other..." changes the form's text, but the custom box stays hidden and no message
    // appears.
    windows.typeInto(Ctl::mapshotFolderList, QStringLiteral("Other..."));
    EXPECT_EQ(windows.form().text(Ctl::mapshotFolderList), "Other...");
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isHidden());
    EXPECT_TRUE(windows.messages.messages.empty());

    // levelshots/ is chosen first and then "Other...". The second choice must show the box and the
    // single "Info!" message.
    windows.choose(Ctl::mapshotFolderList, QStringLiteral("levelshots/"));
    windows.choose(Ctl::mapshotFolderList, QStringLiteral("Other..."));
    EXPECT_FALSE(windows.widget(Ctl::customFolderBox)->isHidden());
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isEnabled());
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"Info!"});

    windows.typeInto(Ctl::customFolderBox, QStringLiteral("level/pictures/"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("x.tga"));
    // The custom folder takes the place of "mapshots/": "level/pictures/" + "x.tga".
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapshotPathBox)->text(),
              QStringLiteral("level/pictures/x.tga"));
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, RangeShowsTheSecondCountAndNumberHidesIt) {
    Windows windows;
    windows.click(Ctl::playerRangeOption);
    EXPECT_FALSE(windows.widget(Ctl::lastPlayerCountList)->isHidden());
    EXPECT_FALSE(windows.as<QAbstractButton>(Ctl::playerNumberOption)->isChecked());
    // Clicking the selected button again keeps it selected.
    windows.click(Ctl::playerRangeOption);
    EXPECT_TRUE(windows.as<QAbstractButton>(Ctl::playerRangeOption)->isChecked());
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
    for (int k = 1; k <= kBotRows; ++k) {
        // Team holomatch, capture the flag and specialities, with every row enabled, make each
        // row's name and speciality lists usable.
        windows.click(botCheckBox(k));
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int k = 1; k <= kBotRows; ++k) {
        // One spy per name list and per speciality list records each change of selection.
        for (Ctl list : {botNameBox(k), botSpecialityBox(k)}) {
            spies.push_back(std::make_unique<QSignalSpy>(windows.as<QComboBox>(list),
                                                         &QComboBox::currentIndexChanged));
        }
    }
    windows.click(Ctl::randomiseBotsButton);
    const std::string passes = windows.form().text(Ctl::randomisedNote);
    EXPECT_NE(passes, "Randomised 0 times");
    for (const auto& spy : spies) {
        // At most one change per list per click. Zero is allowed, since the random pick may match
        // the current entry.
        EXPECT_LE(spy->count(), 1);
    }
    // The label must show the same "Randomised N times" text the form holds.
    EXPECT_EQ(windows.as<QLabel>(Ctl::randomisedNote)->text().toStdString(), passes);
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

}  // namespace
}  // namespace plinthor
