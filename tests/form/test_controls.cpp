// Each control's readable name in the code against the name the script driver, the object names
// and the accessible names know it by: both ways, for every control.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/controls.h"
#include "form/startvalues.h"

namespace plinthor {
namespace {

using ScriptName = std::pair<Ctl, std::string>;

// clang-format off
const ScriptName kNamesBeforeBotRows[] = {
    {Ctl::mainWindow, "frmmaketextfiles"},
    {Ctl::headerCaption, "Label12"},
    {Ctl::mapNameCaption, "Label2"},
    {Ctl::mapNameExample, "Label15"},
    {Ctl::mapNameBox, "txtMapName"},
    {Ctl::mapNote, "lblmapnote"},
    {Ctl::longNameCaption, "Label3"},
    {Ctl::longNameExample, "Label17"},
    {Ctl::longNameBox, "txtLongName"},
    {Ctl::playersCaption, "Label19"},
    {Ctl::playerNumberOption, "optbotnumber"},
    {Ctl::playerRangeOption, "optbotrange"},
    {Ctl::playerCountList, "cmbbotnumber"},
    {Ctl::lastPlayerCountList, "cmbbotnumber2"},
    {Ctl::gameTypesCaption, "Label6"},
    {Ctl::holomatchCheckBox, "chkHM"},
    {Ctl::teamHolomatchCheckBox, "chkTH"},
    {Ctl::bombDiffusionCheckBox, "chkBD"},
    {Ctl::captureTheFlagCheckBox, "chkCTF"},
    {Ctl::rpgCheckBox, "chkrpg"},
    {Ctl::modifiersCaption, "Label21"},
    {Ctl::handicapCheckBox, "chkAHAND"},
    {Ctl::disintegrationCheckBox, "chkDIS"},
    {Ctl::actionHeroCheckBox, "chkAHERO"},
    {Ctl::weaponScoreCheckBox, "chkWS"},
    {Ctl::eliminationCheckBox, "chkELIM"},
    {Ctl::specialitiesCheckBox, "chkSPEC"},
    {Ctl::powerStruggleCheckBox, "chkPS"},
    {Ctl::controlPointsCheckBox, "chkCP"},
    {Ctl::oneFlagCheckBox, "chkOF"},
    {Ctl::botsCaption, "Label7"},
    {Ctl::botEnableHead, "Label10"},
    {Ctl::botNameHead, "Label4"},
    {Ctl::botTeamHead, "Label8"},
    {Ctl::botSpecialityHead, "Label9"},
};
// Controls that follow the bot rows in the control order. The unnumbered cmbbotname, cmbbotteam
// and cmbbotspec here are the master lists. The per-row boxes use the same prefixes plus a row
// number and are generated in scriptNames instead.
const ScriptName kNamesAfterBotRows[] = {
    {Ctl::randomiseBotsButton, "cmdrnd"},
    {Ctl::resetBotsButton, "cmdresetbots"},
    {Ctl::randomisedNote, "Label5"},
    {Ctl::botsAvailableNote, "lblnumberofbots"},
    {Ctl::mapshotCaption, "Label16"},
    {Ctl::mapshotNote, "lblmapshotnote"},
    {Ctl::mapshotFolderCaption, "Label20"},
    {Ctl::mapshotFolderList, "cmbscreenlist"},
    {Ctl::customFolderBox, "txtfolderpath2"},
    {Ctl::customFolderExample, "Label14"},
    {Ctl::mapshotFileCaption, "Label13"},
    {Ctl::mapshotFileBox, "txtfilename"},
    {Ctl::mapshotFileExample, "Label11"},
    {Ctl::mapshotPathCaption, "Label18"},
    {Ctl::mapshotPathBox, "txtcompletepath"},
    {Ctl::makeFileButton, "cmdmakefile"},
    {Ctl::viewCodeButton, "cmdviewtext"},
    {Ctl::resetFieldsButton, "cmdreset"},
    {Ctl::exitButton, "cmdexit"},
    {Ctl::outputFolderCaption, "Label1"},
    {Ctl::outputFolderBox, "txtfolderpath"},
    {Ctl::outputFolderBrowseButton, "Command4"},
    {Ctl::gameFolderCaption, "lblgamefolder"},
    {Ctl::gameFolderBox, "txtgamefolder"},
    {Ctl::gameFolderBrowseButton, "cmdgamefolder"},
    {Ctl::openFileButton, "cmdopen"},
    {Ctl::startFolderCheckBox, "chkstartfolder"},
    {Ctl::packMapButton, "cmdpack"},
    {Ctl::viewMapshotButton, "cmdviewmapshot"},
    {Ctl::botNameMasterList, "cmbbotname"},
    {Ctl::botTeamMasterList, "cmbbotteam"},
    {Ctl::botSpecialityMasterList, "cmbbotspec"},
    {Ctl::quoteLabel, "q"},
    {Ctl::previewWindow, "frmTextView"},
    {Ctl::previewTextBox, "txtoutput"},
    {Ctl::previewPathCaption, "lbloutput1"},
    {Ctl::previewPathLabel, "lbloutput2"},
    {Ctl::previewReturnButton, "cmdReturn"},
    {Ctl::previewWriteButton, "cmdWrite"},
    {Ctl::folderWindow, "frmopenfolder"},
    {Ctl::folderDriveList, "Drive1"},
    {Ctl::folderDirectoryList, "Dir1"},
    {Ctl::folderUseButton, "cmduse"},
    {Ctl::folderCancelButton, "cmdcancel"},
    {Ctl::packWindow, "frmpack"},
    {Ctl::packSummary, "lblpacksummary"},
    {Ctl::packShowCaption, "lblpackshow"},
    {Ctl::packShowList, "cmbpackshow"},
    {Ctl::packFileTable, "lstpackfiles"},
    {Ctl::packWarnings, "lblpackwarnings"},
    {Ctl::packProgress, "prgpack"},
    {Ctl::packFolderCaption, "lblpackfolder"},
    {Ctl::packFolderBox, "txtpackfolder"},
    {Ctl::packFolderBrowseButton, "cmdpackfolder"},
    {Ctl::packWriteButton, "cmdpackwrite"},
    {Ctl::packCancelButton, "cmdpackcancel"},
    {Ctl::packCloseButton, "cmdpackclose"},
};
// clang-format on

// Every control with its script name, in the order of the list: the bot rows' controls column by
// column, each named by its column and row.
const std::vector<ScriptName>& scriptNames() {
    // An immediately invoked lambda builds the list once, on the first call, and it is kept for
    // the whole run. The loops below call scriptNames() on every pass, so they reuse one vector,
    // and the reference returned never dangles.
    static const std::vector<ScriptName> names = [] {
        // The arrays before and after are fixed. Only the bot rows spliced between them depend on
        // kBotRows.
        std::vector<ScriptName> all(std::begin(kNamesBeforeBotRows), std::end(kNamesBeforeBotRows));
        // Each bot column pairs its row accessor with its script prefix. For the column botNameBox
        // and k = 3, the entry is botNameBox(3) with "cmbbotname3".
        const std::pair<Ctl (*)(int), const char*> columns[] = {
            {botCheckBox, "chkbot"},
            {botNameBox, "cmbbotname"},
            {botTeamBox, "cmbbotteam"},
            {botSpecialityBox, "cmbbotspec"},
        };
        // The outer loop runs over columns, so the check boxes of every row come first, then every
        // name box, then teams, then specialities. The order in which the columns are listed is
        // therefore part of the control order.
        for (const auto& [control, column] : columns) {
            // Rows count from 1 to kBotRows inclusive, as the accessors do. A row 0 name is
            // unknown, as OnlyScriptNamesAreKnown checks.
            for (int k = 1; k <= kBotRows; ++k) {
                all.emplace_back(control(k), column + std::to_string(k));
            }
        }
        // Appending the later controls last keeps the vector in control order, which
        // TheTableNamesEachControlOnceAndInOrder checks against indexOf.
        all.insert(all.end(), std::begin(kNamesAfterBotRows), std::end(kNamesAfterBotRows));
        return all;
    }();
    return names;
}

TEST(Controls, EveryControlKeepsItsScriptNameBothWays) {
    // A size mismatch stops the test here, so a control left out of the lists, or one listed
    // twice, shows up as a wrong count before any per-name check runs.
    ASSERT_EQ(scriptNames().size(), kControlCount);
    for (const auto& [c, scriptName] : scriptNames()) {
        // Code to name: the enumerator must map to this exact script string.
        EXPECT_EQ(controlName(c), scriptName);
        // Name to code: looking up the script string must lead back to the same control.
        const std::optional<Ctl> found = controlByName(scriptName);
        // ASSERT rather than EXPECT, because the line after it dereferences found. Streaming the
        // name identifies the failing entry.
        ASSERT_TRUE(found.has_value()) << scriptName;
        EXPECT_EQ(*found, c) << scriptName;
    }
}

TEST(Controls, TheTableNamesEachControlOnceAndInOrder) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < scriptNames().size(); ++i) {
        // A control's place in the list must equal its index, so position i and indexOf agree for
        // every control.
        EXPECT_EQ(indexOf(scriptNames()[i].first), i) << scriptNames()[i].second;
        // std::set::insert yields false in .second when the name is already present, so a repeated
        // script name fails here.
        EXPECT_TRUE(names.insert(scriptNames()[i].second).second) << scriptNames()[i].second;
    }
}

// Checks kControlRows, the table the code itself uses: each row must sit at its control's index,
// no control may be described twice, and kindOf must agree with the row's kind. Every insert must
// be new, so the final size check means the rows cover kControlCount distinct controls.
TEST(Controls, EachControlHasOneRowInItsPlace) {
    std::set<Ctl> described;
    for (std::size_t i = 0; i < kControlRows.size(); ++i) {
        const ControlRow& row = kControlRows[i];
        EXPECT_EQ(indexOf(row.control), i) << row.scriptName;
        EXPECT_TRUE(described.insert(row.control).second) << row.scriptName;
        EXPECT_EQ(kindOf(row.control), row.kind) << row.scriptName;
    }
    EXPECT_EQ(described.size(), kControlCount);
}

// The windows open with what the rows say: each control's kind everywhere, and the caption of
// every control that shows one of its own. Lists show their chosen entry, the output folder the
// platform's own.
TEST(Controls, TheWindowsOpenWithTheRowsKindsAndCaptions) {
    // Runs once for each platform, because controlsAtStart takes the platform. Each run gets a
    // home folder in that platform's own form.
    for (const bool windows : {false, true}) {
        Platform platform;
        platform.windows = windows;
        platform.homeFolder = windows ? "C:\\Users\\a" : "/home/a";
        const std::vector<Control> controls = controlsAtStart(platform);
        ASSERT_EQ(controls.size(), kControlCount);
        for (const ControlRow& row : kControlRows) {
            // Controls are looked up by index, which relies on controlsAtStart returning them in
            // control order.
            const Control& c = controls[indexOf(row.control)];
            EXPECT_EQ(c.kind, row.kind) << row.scriptName;
            // Combo boxes show their chosen entry and the output folder box shows the platform's
            // folder. Their start text therefore need not equal the row's caption, and only their
            // kind is checked.
            if (row.kind != Kind::ComboBox && row.control != Ctl::outputFolderBox) {
                EXPECT_EQ(c.text, row.caption) << row.scriptName;
            }
        }
    }
}

// A few rows pinned: a caption with an access key, one with a double quote, a box's first text.
TEST(Controls, RowsHoldTheCaptionsTheUserSees) {
    // The cases cover an ampersand access key, a lone double quote, a box text ending in CR LF, a
    // changing-looking note, an empty directory list caption and the main window title.
    const struct {
        Ctl control;
        Kind kind;
        std::string_view caption;
    } cases[] = {
        {Ctl::exitButton, Kind::Button, "E&xit"},
        {Ctl::quoteLabel, Kind::Label, "\""},
        {Ctl::previewTextBox, Kind::TextBox, "Data Output\r\n"},
        {Ctl::randomisedNote, Kind::Label, "Randomised 0 times"},
        {Ctl::folderDirectoryList, Kind::DirList, ""},
        {Ctl::playerRangeOption, Kind::OptionButton, "Range"},
        {Ctl::mainWindow, Kind::Window, "Kestrune's Plinthor"},
    };
    for (const auto& expected : cases) {
        // Finds the row by indexOf, which is valid because EachControlHasOneRowInItsPlace holds
        // each row at its control's index.
        const ControlRow& row = kControlRows[indexOf(expected.control)];
        EXPECT_EQ(row.kind, expected.kind) << row.scriptName;
        EXPECT_EQ(row.caption, expected.caption) << row.scriptName;
    }
}

TEST(Controls, OnlyScriptNamesAreKnown) {
    // The readable names belong to the code; a script that uses one, or a name in another case,
    // names no control.
    const std::string names[] = {"mapNameBox",
                                 "exitButton",
                                 "botCheckBox1",
                                 "quoteLabel",
                                 "txtmapname",
                                 "LABEL5",
                                 "chkbot" + std::to_string(kBotRows + 1),
                                 "chkbot0",
                                 "cmbbotname",
                                 "",
                                 " txtMapName",
                                 "txtMapName "};
    // The bare master list name is the only real script name here. Row numbers outside
    // 1..kBotRows, readable names, a different letter case, blanks at either end and the empty
    // string all find nothing, so lookup is exact and untrimmed.
    for (const std::string& name : names) {
        const bool known = name == "cmbbotname";  // the hidden master list of bot names
        // has_value must match known for each name. The quotes in the message make empty and
        // blank-edged names visible.
        EXPECT_EQ(controlByName(name).has_value(), known) << '"' << name << '"';
    }
}

TEST(Controls, BotRowAccessorsFollowTheRowNumber) {
    // For each row k, the four columns' names must end in k, and botRowOf must map each of the
    // four controls back to k.
    for (int k = 1; k <= kBotRows; ++k) {
        const std::string row = std::to_string(k);
        EXPECT_EQ(controlName(botCheckBox(k)), "chkbot" + row);
        EXPECT_EQ(controlName(botNameBox(k)), "cmbbotname" + row);
        EXPECT_EQ(controlName(botTeamBox(k)), "cmbbotteam" + row);
        EXPECT_EQ(controlName(botSpecialityBox(k)), "cmbbotspec" + row);
        for (Ctl c : {botCheckBox(k), botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            EXPECT_EQ(botRowOf(c), k) << controlName(c);
        }
    }
    // Controls outside the rows give 0. This includes the master list, whose name shares the
    // cmbbotname prefix but carries no number.
    EXPECT_EQ(botRowOf(Ctl::botNameMasterList), 0);
    EXPECT_EQ(botRowOf(Ctl::resetBotsButton), 0);
}

}  // namespace
}  // namespace plinthor
