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

std::string name(Ctl c) {
    return std::string(controlName(c));
}

TEST(MainWindow, EveryControlHasAWidgetNamedAfterItWithAnAccessibleName) {
    Windows windows;
    for (Ctl c : mainWindowOrder()) {
        QWidget* widget = windows.widget(c);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName().toStdString(), name(c));
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name(c);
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
        QLineEdit* edit =
            list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(windows.widget(c));
        if (edit == nullptr || !longestText(c)) {
            continue;
        }
        ++boxes;
        EXPECT_EQ(edit->maxLength(), static_cast<int>(*longestText(c))) << name(c);
    }
    EXPECT_EQ(boxes, 8 + 3 * kBotRows);
    QWidget* mapName = windows.widget(Ctl::txtMapName);
    mapName->setFocus();
    QTest::keyClicks(mapName, QString(static_cast<int>(kLongestValue) + 5, u'w'));
    EXPECT_EQ(windows.form().text(Ctl::txtMapName), std::string(kLongestValue, 'w'));
}

TEST(MainWindow, AccessibleNamesAreCaptionsOrSayWhatTheControlHolds) {
    Windows windows;
    const std::pair<Ctl, const char*> cases[] = {
        {Ctl::chkHM, "Holomatch"},
        {Ctl::chkAHAND, "Handicap"},
        {Ctl::cmdexit, "Exit"},
        {Ctl::cmdrnd, "Randomise Bots"},
        {Ctl::optbotrange, "Range"},
        {Ctl::chkbot3, "Bot 3, Enable"},
        {Ctl::cmbbotname7, "Bot 7, Bot Name"},
        {Ctl::cmbbotteam1, "Bot 1, Team"},
        {Ctl::cmbbotspec5, "Bot 5, Speciality"},
        {Ctl::txtfolderpath2, "Custom folder"},
        {Ctl::txtcompletepath, "Complete Path"},
        {Ctl::txtfolderpath, "MNI Output Path"},
        {Ctl::txtMapName, "Map Name"},
        {Ctl::txtfilename, "File Name"},
        {Ctl::Label5, "Randomised 0 times"},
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
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST(MainWindow, StartsWithTheDefaultEntriesAndTheLoadStepsTexts) {
    Windows windows;
    EXPECT_EQ(windows.as<QLabel>(Ctl::Label12)->text(),
              QStringLiteral("Plinthor, Version 1.0.3\n Created by Kestrune - "
                             "https://www.example.org/kestrune - kestrune@example.org"));
    EXPECT_EQ(windows.as<QLabel>(Ctl::lblnumberofbots)->text(),
              QStringLiteral("Number of Bots Available:- 25"));
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::txtcompletepath)->text(), QStringLiteral("mapshots/"));
    EXPECT_EQ(windows.as<QComboBox>(Ctl::cmbbotnumber)->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(windows.widget(Ctl::cmbbotnumber2)->isHidden());
    EXPECT_TRUE(windows.widget(Ctl::txtfolderpath2)->isHidden());
    EXPECT_EQ(windows.as<QComboBox>(Ctl::cmbbotname4)->count(), 25);
    EXPECT_EQ(windows.as<QComboBox>(Ctl::cmbscreenlist)->itemText(4), QStringLiteral("Other..."));
    EXPECT_EQ(windows.widget(Ctl::chkDIS)->toolTip(), QStringLiteral("Disintergration"));
    EXPECT_EQ(windows.widget(Ctl::chkAHAND)->toolTip(), QStringLiteral("Auto Handicap"));
    EXPECT_TRUE(windows.widget(Ctl::chkCTF)->toolTip().isEmpty());
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, HeadingsAreRedAndBoldOtherLabelsBlack) {
    Windows windows;
    for (Ctl heading : {Ctl::Label2, Ctl::Label3, Ctl::Label19, Ctl::Label6, Ctl::Label21,
                        Ctl::Label7, Ctl::Label16}) {
        QWidget* label = windows.widget(heading);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << name(heading);
        EXPECT_TRUE(label->font().bold()) << name(heading);
    }
    for (Ctl plain : {Ctl::Label15, Ctl::Label5, Ctl::Label18, Ctl::Label1}) {
        QWidget* label = windows.widget(plain);
        EXPECT_NE(label->palette().color(QPalette::WindowText), QColor(Qt::red)) << name(plain);
        EXPECT_FALSE(label->font().bold()) << name(plain);
    }
}

TEST(MainWindow, TabMovesBandByBandLeftToRight) {
    Windows windows;
    const Ctl road[] = {Ctl::txtMapName,   Ctl::txtLongName, Ctl::optbotnumber, Ctl::optbotrange,
                        Ctl::cmbbotnumber, Ctl::chkHM,       Ctl::chkTH,        Ctl::chkBD,
                        Ctl::chkCTF,       Ctl::chkrpg,      Ctl::chkAHAND,     Ctl::chkDIS,
                        Ctl::chkAHERO,     Ctl::chkWS,       Ctl::chkELIM,      Ctl::chkbot1,
                        Ctl::chkbot2};
    QWidget* first = windows.widget(road[0]);
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    for (std::size_t i = 1; i < std::size(road); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), windows.widget(road[i]))
            << "after " << name(road[i - 1]) << " came "
            << QApplication::focusWidget()->objectName().toStdString();
    }
    // The command band, then the output path and its button.
    windows.widget(Ctl::cmdreset)->setFocus();
    for (Ctl next : {Ctl::cmdexit, Ctl::txtfolderpath, Ctl::Command4}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), windows.widget(next)) << name(next);
    }
}

TEST(MainWindow, TheExampleTypedAndClickedThroughGivesTheExactFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Windows windows;
    windows.typeInto(Ctl::txtMapName, QStringLiteral("dm_jumpstation"));
    windows.typeInto(Ctl::txtLongName, QStringLiteral("Jump Station Alpha"));
    windows.typeInto(Ctl::txtfilename, QStringLiteral("dm_jumpstation.tga"));
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::txtcompletepath)->text(),
              QStringLiteral("mapshots/dm_jumpstation.tga"));
    windows.typeInto(Ctl::txtfolderpath, folder.path() + u'/');
    windows.click(Ctl::chkTH);
    windows.click(Ctl::chkCP);
    windows.click(Ctl::chkbot1);
    windows.click(Ctl::chkbot2);
    windows.choose(Ctl::cmbbotname2, QStringLiteral("Munro"));
    windows.choose(Ctl::cmbbotteam2, QStringLiteral("Blue"));
    windows.click(Ctl::cmdmakefile);

    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString()),
              readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
    ASSERT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(windows.messages.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, AFailedCheckShowsItsErrorThenTheGeneralMessageAndWritesNothing) {
    QTemporaryDir folder;
    Windows windows;
    windows.typeInto(Ctl::txtfolderpath, folder.path() + u'/');
    windows.click(Ctl::cmdmakefile);
    EXPECT_EQ(windows.messages.titles(), (std::vector<std::string>{"Error:- 101", "Error!"}));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(MainWindow, TheRpgLockGreysExactlyTheGameTypesModifiersAndBotRows) {
    Windows windows;
    const std::vector<std::string> atStart = {
        "chkSPEC",     "chkPS",         "chkCP",       "chkOF",       "cmbbotname1", "cmbbotteam1",
        "cmbbotspec1", "cmbbotname2",   "cmbbotteam2", "cmbbotspec2", "cmbbotname3", "cmbbotteam3",
        "cmbbotspec3", "cmbbotname4",   "cmbbotteam4", "cmbbotspec4", "cmbbotname5", "cmbbotteam5",
        "cmbbotspec5", "cmbbotname6",   "cmbbotteam6", "cmbbotspec6", "cmbbotname7", "cmbbotteam7",
        "cmbbotspec7", "txtfolderpath2"};
    EXPECT_EQ(disabledControls(windows.desktop()), atStart);

    windows.click(Ctl::chkCTF);
    windows.click(Ctl::chkSPEC);
    windows.click(Ctl::chkbot2);
    EXPECT_TRUE(windows.widget(Ctl::cmbbotteam2)->isEnabled());
    EXPECT_TRUE(windows.widget(Ctl::cmbbotspec2)->isEnabled());

    windows.click(Ctl::chkrpg);
    std::vector<std::string> locked = {"chkHM",  "chkTH",    "chkBD", "chkCTF",  "chkAHAND",
                                       "chkDIS", "chkAHERO", "chkWS", "chkELIM", "chkSPEC",
                                       "chkPS",  "chkCP",    "chkOF"};
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl c : {chkbot(k), cmbbotname(k), cmbbotteam(k), cmbbotspec(k)}) {
            locked.push_back(name(c));
        }
    }
    locked.emplace_back("txtfolderpath2");
    EXPECT_EQ(disabledControls(windows.desktop()), locked);
    EXPECT_TRUE(windows.as<QCheckBox>(Ctl::chkHM)->isChecked());
    EXPECT_FALSE(windows.as<QCheckBox>(Ctl::chkDIS)->isChecked());
    EXPECT_FALSE(windows.as<QCheckBox>(Ctl::chkbot2)->isChecked());

    // A click on a greyed box does nothing.
    windows.click(Ctl::chkTH);
    EXPECT_EQ(windows.form().value(Ctl::chkTH), 0);

    windows.click(Ctl::chkrpg);
    EXPECT_EQ(disabledControls(windows.desktop()), atStart);
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, TypingIntoAListRunsNoReactionChoosingDoes) {
    Windows windows;
    windows.typeInto(Ctl::cmbscreenlist, QStringLiteral("Other..."));
    EXPECT_EQ(windows.form().text(Ctl::cmbscreenlist), "Other...");
    EXPECT_TRUE(windows.widget(Ctl::txtfolderpath2)->isHidden());
    EXPECT_TRUE(windows.messages.messages.empty());

    windows.choose(Ctl::cmbscreenlist, QStringLiteral("levelshots/"));
    windows.choose(Ctl::cmbscreenlist, QStringLiteral("Other..."));
    EXPECT_FALSE(windows.widget(Ctl::txtfolderpath2)->isHidden());
    EXPECT_TRUE(windows.widget(Ctl::txtfolderpath2)->isEnabled());
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"Info!"});

    windows.typeInto(Ctl::txtfolderpath2, QStringLiteral("level/pictures/"));
    windows.typeInto(Ctl::txtfilename, QStringLiteral("x.tga"));
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::txtcompletepath)->text(),
              QStringLiteral("level/pictures/x.tga"));
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

TEST(MainWindow, RangeShowsTheSecondCountAndNumberHidesIt) {
    Windows windows;
    windows.click(Ctl::optbotrange);
    EXPECT_FALSE(windows.widget(Ctl::cmbbotnumber2)->isHidden());
    EXPECT_FALSE(windows.as<QAbstractButton>(Ctl::optbotnumber)->isChecked());
    // Clicking the selected button again keeps it selected.
    windows.click(Ctl::optbotrange);
    EXPECT_TRUE(windows.as<QAbstractButton>(Ctl::optbotrange)->isChecked());
    windows.click(Ctl::optbotnumber);
    EXPECT_TRUE(windows.widget(Ctl::cmbbotnumber2)->isHidden());
    EXPECT_TRUE(windows.as<QAbstractButton>(Ctl::optbotnumber)->isChecked());
    EXPECT_FALSE(windows.as<QAbstractButton>(Ctl::optbotrange)->isChecked());
}

TEST(MainWindow, RandomiseBotsReachesEachListOnceAClick) {
    Windows windows;
    windows.click(Ctl::chkTH);
    windows.click(Ctl::chkCTF);
    windows.click(Ctl::chkSPEC);
    for (int k = 1; k <= kBotRows; ++k) {
        windows.click(chkbot(k));
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl list : {cmbbotname(k), cmbbotspec(k)}) {
            spies.push_back(std::make_unique<QSignalSpy>(windows.as<QComboBox>(list),
                                                         &QComboBox::currentIndexChanged));
        }
    }
    windows.click(Ctl::cmdrnd);
    const std::string passes = windows.form().text(Ctl::Label5);
    EXPECT_NE(passes, "Randomised 0 times");
    for (const auto& spy : spies) {
        EXPECT_LE(spy->count(), 1);
    }
    EXPECT_EQ(windows.as<QLabel>(Ctl::Label5)->text().toStdString(), passes);
    EXPECT_EQ(differences(windows.desktop()), std::vector<std::string>{});
}

}  // namespace
}  // namespace plinthor
