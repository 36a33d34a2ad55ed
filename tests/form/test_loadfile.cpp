// Opening a map information file into the form: files the form made, hand-edited files, refused
// files, and what the user is told about the lines the form can not hold.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "form/formmapping.h"
#include "form/loadfile.h"
#include "form/optionboxes.h"
#include "form/startvalues.h"
#include "formrules.h"
#include "formtest.h"
#include "mapfile/encoding.h"
#include "mapfile/maptext.h"
#include "randomactions.h"
#include "script/actionline.h"
#include "script/scriptdriver.h"

namespace plinthor {
namespace {

using testing::controlDifferences;
using testing::controlsOf;
using testing::Form;
using testing::readFile;

// Writes the bytes in binary mode, so the CR LF that fileText puts after each line reaches the
// disk unchanged on every platform.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // A failed open or write is a fatal failure, but a gtest ASSERT in a helper returns only from
    // the helper, so the calling test runs on with its failure already recorded.
    ASSERT_TRUE(out.good()) << path;
}

// The lines of a file, each ended by CR LF.
std::string fileText(const std::vector<std::string>& lines) {
    // Every line gets its own terminator, the last one too; for example {"a", "b"} becomes
    // "a\r\nb\r\n", which is how the form's own files end.
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Splits at CR LF the way fileText joins, so splitLines(fileText(v)) gives v back; text after the
// last CR LF that has no terminator is dropped, so "a\r\nb" gives only {"a"}.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search starts just past the two bytes of the last terminator, so an empty line between
    // two CR LF pairs still yields an empty entry.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Every action must parse, raise no error and end Done; the first that does not stops the loop and
// names that line in the failure.
void perform(FormState& form, const std::vector<std::string>& actions) {
    for (const std::string& line : actions) {
        const ActionResult result = performAction(form, parseActionLine(line));
        ASSERT_EQ(result.error, "") << line;
        ASSERT_EQ(result.outcome, UserAction::Done) << line;
    }
}

// The line numbers a left-out message lists, in its order.
std::vector<int> listedLines(const std::string& message) {
    // Every listed entry, the first one included, begins with CR LF and "line ", seven characters,
    // so the number starts at at + 7; stoi stops at the colon, so "\r\nline 5: ..." gives 5.
    std::vector<int> lines;
    // Stepping on by one after each match keeps the same match from being found again while
    // keeping the order of the message.
    for (std::size_t at = 0; (at = message.find("\r\nline ", at)) != std::string::npos; ++at) {
        lines.push_back(std::stoi(message.substr(at + 7)));
    }
    return lines;
}

// Used as the filter for controlDifferences, so that only the main window's controls are compared
// and the state of other windows counts for nothing.
bool isMainWindowControl(Ctl c) {
    return windowOf(c) == Ctl::mainWindow;
}

// Each test gets its own temporary folder; files written there by one test are never seen by
// another.
class LoadFile : public ::testing::Test {
  protected:
    // An ASSERT in SetUp stops the test before its body runs, so no test works with a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Ends with a slash so that path() can simply append a file name, and so that it matches the
    // output folder a loaded file sets, which OpenMniFileAsksForAFileAndLoadsTheOneChosen expects
    // to equal folder().
    std::string folder() const { return dir_.path().toStdString() + "/"; }
    std::string path(const std::string& name) const { return folder() + name; }

    // Returns the full path, which is what loadMapFile and the expected messages need.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string file = path(name);
        writeBytes(file, bytes);
        return file;
    }

    // What a user makes by clicking Reset Fields, typing the output folder and then doing the
    // actions.
    std::vector<Control> enteredByUser(const std::vector<std::string>& actions) const {
        // Starts from Reset Fields, because loading a file also starts from the reset form, and
        // types folder() because a file loaded from this folder sets the output folder to it;
        // without either step the two forms would differ in controls the file never names.
        Form user;
        user->click(Ctl::resetFieldsButton);
        user->type(Ctl::outputFolderBox, folder());
        perform(*user, actions);
        return controlsOf(*user);
    }

    // The temporary folder and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir dir_;
};

// ---- The form's own files --------------------------------------------------------------------

// What the file says of the form, and the controls that say it, must come back; the output
// folder becomes the file's own, so that "Make MNI File" replaces it.
void expectSameMapControls(FormState& loaded, FormState& first, const std::string& path) {
    // The rendered file text is compared first, so a difference in what the file says shows before
    // any single control.
    EXPECT_EQ(renderMapText(mapInfoOf(loaded), TextLayout::File),
              renderMapText(mapInfoOf(first), TextLayout::File));
    // The output path must be the opened file's own path, so that the next "Make MNI File" writes
    // over it rather than beside it.
    EXPECT_EQ(outputPathOf(loaded), path);
    for (Ctl c : {Ctl::mapNameBox, Ctl::longNameBox, Ctl::mapshotPathBox, Ctl::playerNumberOption,
                  Ctl::playerRangeOption, Ctl::playerCountList}) {
        EXPECT_EQ(loaded.control(c).text, first.control(c).text) << controlName(c);
        EXPECT_EQ(loaded.value(c), first.value(c)) << controlName(c);
    }
    // The last player count belongs to the file only when the range option is chosen; otherwise
    // its text is not compared.
    if (first.value(Ctl::playerRangeOption) == 1) {
        EXPECT_EQ(loaded.text(Ctl::lastPlayerCountList), first.text(Ctl::lastPlayerCountList));
    }
    // The lock is not in the file: it is released, so only values can be compared under it.
    const bool locked = first.value(Ctl::rpgCheckBox) == 1;
    // Game types and modifiers are compared together as one list of check boxes.
    std::vector<Ctl> boxes(kGameTypes.begin(), kGameTypes.end());
    boxes.insert(boxes.end(), kModifiers.begin(), kModifiers.end());
    for (Ctl box : boxes) {
        EXPECT_EQ(loaded.value(box), first.value(box)) << controlName(box);
        if (!locked) {
            EXPECT_EQ(loaded.enabled(box), first.enabled(box)) << controlName(box);
        }
    }
    // The file keeps the bots' order, not their rows: they fill the rows from the first.
    int row = 0;
    for (int k = 1; k <= kBotRows; ++k) {
        if (first.value(botCheckBox(k)) != 1) {
            continue;
        }
        ++row;
        SCOPED_TRACE("row " + std::to_string(k) + " loaded into row " + std::to_string(row));
        EXPECT_EQ(loaded.value(botCheckBox(row)), 1);
        EXPECT_EQ(loaded.text(botNameBox(row)), first.text(botNameBox(k)));
        // botTeamBox and botSpecialityBox both map a row number to a control, so one loop covers
        // both lists; a list's text counts only when it was enabled, as a disabled list's text is
        // not written.
        for (auto list : {botTeamBox, botSpecialityBox}) {
            EXPECT_EQ(loaded.enabled(list(row)), first.enabled(list(k)));
            if (first.enabled(list(k))) {
                EXPECT_EQ(loaded.text(list(row)), first.text(list(k)));
            }
        }
    }
    // Every row past the packed bots must be left unchecked.
    for (int k = row + 1; k <= kBotRows; ++k) {
        EXPECT_EQ(loaded.value(botCheckBox(k)), 0) << "row " << k;
    }
    // The loop stops at once when the first form was locked, so the enabled check applies only to
    // unlocked forms.
    for (int k = 1; k <= kBotRows && !locked; ++k) {
        EXPECT_TRUE(loaded.enabled(botCheckBox(k))) << "row " << k;
    }
    // A path composed from a folder of the list splits back into the same two parts; a typed one
    // may come from many, and only its whole is kept.
    const std::string& listed = first.text(Ctl::mapshotFolderList);
    const std::string& fileName = first.text(Ctl::mapshotFileBox);
    const auto& folders = first.control(Ctl::mapshotFolderList).entries;
    // A split is expected back only when the folder is a real list entry, the path box is exactly
    // folder plus file, and the file name holds no separator; with list "levelshots/" and file
    // "a/b.jpg" the same path could also split as "levelshots/a/" and "b.jpg", so only the whole
    // path, compared above, is checked.
    if (listed != kOtherFolder &&
        std::find(folders.begin(), folders.end(), listed) != folders.end() &&
        first.text(Ctl::mapshotPathBox) == listed + fileName &&
        fileName.find_first_of("/\\") == std::string::npos) {
        EXPECT_EQ(loaded.text(Ctl::mapshotFolderList), listed);
        EXPECT_EQ(loaded.text(Ctl::mapshotFileBox), fileName);
    }
}

// The plain entry a user types or chooses when a message of the checks names a field.
const std::vector<std::pair<std::string, std::vector<std::string>>> kCorrections = {
    {"No Map Name", {"type txtMapName dm_arena"}},
    {"No Long Map Name", {"type txtLongName Arena Alpha"}},
    {"custom folder", {"type txtfolderpath2 levels/"}},
    {"Mapshot filename", {"type txtfilename shot.tga"}},
    {"Map Name can not be used", {"type txtMapName dm_arena"}},
    {"The Map Name contains", {"type txtMapName dm_arena"}},
    {"The Long Name contains", {"type txtLongName Arena Alpha"}},
    {"The Complete Path contains", {"type txtcompletepath levels/shot.tga"}},
    {"The Recommended Players contains", {"choose cmbbotnumber 16", "choose cmbbotnumber2 16"}},
};

// Clicks "Make MNI File" until the file is made, each time typing a plain entry where the
// message points; false when it still can not be made.
bool makeFileCorrectingEntries(Form& form) {
    // Twelve attempts bound the loop, since each correction may only uncover the next message.
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Messages are cleared each time so that the titles checked belong only to this click.
        form.messages.messages.clear();
        form->click(Ctl::makeFileButton);
        if (form.messages.titles() == std::vector<std::string>{"File Created!"}) {
            return true;
        }
        // Only the first message is read; it names the field to correct.
        const std::string& text = form.messages.messages.front().text;
        std::vector<std::string> correction;
        // Every entry is checked and a later match replaces an earlier one, so when two keys occur
        // the one further down kCorrections wins.
        for (const auto& [names, actions] : kCorrections) {
            if (text.find(names) != std::string::npos) {
                correction = actions;
            }
        }
        // The whole "Bot Name N contains" is searched, so a message about one row does not match a
        // row whose number merely ends the same way; a bot row's correction replaces any from the
        // table.
        for (int k = 1; k <= kBotRows; ++k) {
            const std::string row = std::to_string(k) + " contains";
            if (text.find("Bot Name " + row) != std::string::npos) {
                correction = {"choose " + std::string(controlName(botNameBox(k))) + " Jurot"};
            } else if (text.find("Team " + row) != std::string::npos) {
                correction = {"choose " + std::string(controlName(botTeamBox(k))) + " Red"};
            } else if (text.find("Speciality " + row) != std::string::npos) {
                correction = {"choose " + std::string(controlName(botSpecialityBox(k))) + " Medic"};
            }
        }
        // A message that names nothing this helper knows how to correct ends the attempt as not
        // made.
        if (correction.empty()) {
            return false;
        }
        for (const std::string& action : correction) {
            // The result of the correction is not checked; the next click shows whether it helped.
            performAction(*form, parseActionLine(action));
        }
    }
    // Still failing after every attempt is treated like a message with no known correction.
    return false;
}

TEST_F(LoadFile, EveryFileTheFormMakesLoadsBackToTheSameFormAndTheSameBytes) {
    int identical = 0, leftOut = 0, unwritable = 0;
    // Stops early once any failure is recorded, so one broken seed does not flood the output with
    // 150 traces.
    for (unsigned seed = 1; seed <= 150 && !HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed writes into its own folder, so one seed's file can never be taken for
        // another's, and the walk is given that folder to choose from.
        const std::string walkFolder = folder() + "walk" + std::to_string(seed) + "/";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(walkFolder)));
        testing::RandomActions actions(seed, {walkFolder});
        Form first;
        first->type(Ctl::outputFolderBox, walkFolder);
        // A walk of 120 random actions; every one must be accepted without an error.
        for (int step = 0; step < 120; ++step) {
            const std::string action = actions.next(*first);
            ASSERT_EQ(performAction(*first, parseActionLine(action)).error, "") << action;
        }
        // Where the walk ends, the user makes the file, correcting what each message names.
        first->closeWindow(Ctl::previewWindow);
        // Seeds whose entries can not be corrected are skipped and counted nowhere.
        if (!makeFileCorrectingEntries(first)) {
            continue;
        }
        const std::string path = outputPathOf(*first);
        const std::string written = readFile(path);
        ASSERT_FALSE(written.empty()) << path;

        Form second;
        // A second, untouched form loads the file, so nothing of the walk's state can leak into
        // the comparison.
        ASSERT_TRUE(loadMapFile(*second, path));
        testing::expectAvailabilityRules(*second);
        std::vector<int> listed;
        // The only message loading may raise here is "Some Lines Left Out!"; any other title,
        // "File Opened" included, fails the assert.
        if (!second.messages.messages.empty()) {
            ASSERT_EQ(second.messages.titles(), std::vector<std::string>{"Some Lines Left Out!"});
            listed = listedLines(second.messages.messages[0].text);
        }
        second.messages.messages.clear();
        // Making the file again from the loaded form shows whether the load reproduced it.
        second->click(Ctl::makeFileButton);
        const std::vector<std::string> titles = second.messages.titles();
        // Two messages led by error 103 or 104 mean the form is asking for a missing mapshot
        // folder or file name, as it would for a user who typed the same path.
        if (titles.size() == 2 && (titles[0] == "Error:- 103" || titles[0] == "Error:- 104")) {
            // A mapshot path typed whole may lack a folder or a file name; split into the two, it
            // is held as it was, and the form asks for the part missing, as for any user.
            const std::string shot = mapInfoOf(*first).screenshot;
            // The path must then have no separator at all, as in "dm_x.tga", or end in one, as in
            // "levels/", which is exactly when one of the two parts is empty.
            const std::size_t separator = shot.find_last_of("/\\");
            EXPECT_TRUE(separator == std::string::npos || separator + 1 == shot.size()) << shot;
            if (listed.empty()) {
                // Even though it can not be written again, the loaded form must still render, in
                // the game's code page, to the bytes first written.
                EXPECT_EQ(toWindows1252(renderMapText(mapInfoOf(*second), TextLayout::File)),
                          written);
            }
            // Counted apart, so the totals below can tell these seeds from the identical ones.
            ++unwritable;
            continue;
        }
        // Otherwise the only message must be "File Created!".
        ASSERT_EQ(titles, std::vector<std::string>{"File Created!"});
        const std::string again = readFile(path);
        // With nothing listed, the rewritten bytes and the main controls must match the first form
        // exactly.
        if (listed.empty()) {
            ++identical;
            EXPECT_EQ(again, written);
            expectSameMapControls(*second, *first, path);
            continue;
        }
        // Nothing the form writes is left out when it is opened again; were it, exactly the lines
        // listed would be the lines that changed.
        ++leftOut;
        // Both versions are split into lines so the changed ones can be named by number.
        const std::vector<std::string> before = splitLines(written), after = splitLines(again);
        ASSERT_EQ(before.size(), after.size());
        std::vector<int> changed;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i]) {
                // Numbers are counted from 1, as in the message's list, so the two vectors compare
                // directly.
                changed.push_back(static_cast<int>(i) + 1);
            }
        }
        EXPECT_EQ(changed, listed) << written << again;
    }
    // The walks must reach files often enough to prove something, and the listed kind too.
    EXPECT_GE(identical, 40);
    // No form-made file may have lines left out when it is opened again.
    EXPECT_EQ(leftOut, 0);
    // Seeds stopped by a missing mapshot part must stay fewer than the identical ones.
    EXPECT_LT(unwritable, identical);
}

// ---- Hand-edited files -------------------------------------------------------------------

struct HandEdited {
    // Names the case in the trace, so a failure points at the file that caused it.
    const char* name;
    // The file's lines, joined with CR LF by fileText.
    std::vector<std::string> lines;
    // Performed on a reset form whose output folder is the test folder; the loaded form must equal
    // that one in every main-window control.
    std::vector<std::string> userActions;  // what a user does to enter the same
    // Compared with the size of the opened file's kept lines, and also chooses the singular or
    // plural sentence that ends the message.
    std::size_t kept;                      // how many lines the form keeps as they stand
    // File line numbers counted from 1, each with a piece of text that must appear in that line's
    // entry; the list's order must match the message's order too.
    std::vector<std::pair<int, std::string>> leftOut;  // line, and a piece of the reason
};

// Five modifier clicks that cases naming a game type add to the user's actions, so that the
// hand-made form's modifier boxes end as the loaded form's do.
const std::vector<std::string> kNoDefaultModifiers = {
    "click chkDIS", "click chkWS", "click chkAHERO", "click chkAHAND", "click chkELIM",
};

// Takes the left vector by value and appends to that copy, so the named constants it is given stay
// unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every row filled, the first with a team the lists do not hold, and one bot more, which stays in
// the file as it stands.
HandEdited teamOutsideTheListsAndABotPastTheRows() {
    // Eight names are cycled: row k uses names[(k - 1) % 8], so any number of rows gets a name.
    const std::vector<std::string> names = {"Jurot", "4of12", "Munro", "Suldok",
                                            "Voran", "Alaw",  "Tuvok", "Chell"};
    // Without Holomatch no modifier is offered.
    HandEdited edited{"a team other than Red or Blue, and a bot past the last row",
                      {"LevelProperties", "{", "gametype \"TeamHolomatch\""},
                      {"click chkHM", "click chkTH"},
                      4,
                      {}};
    // Runs one time more than there are rows; the last block names a bot the form has no row for.
    for (int k = 1; k <= kBotRows + 1; ++k) {
        const std::string row = std::to_string(k);
        const std::string& name = names[static_cast<std::size_t>(k - 1) % names.size()];
        // The first block opens with a trailing blank after the brace, showing that blanks there
        // are accepted.
        edited.lines.push_back(k == 1 ? "BotAssignment { " : "BotAssignment {");
        edited.lines.push_back("name \"" + name + "\"");
        // Only row 1 names a team, and one outside the lists, so the user types it; the extra
        // bot's "Blue" is a listed team but still has no row.
        if (k == 1) {
            edited.lines.push_back("team \"Green\"");
        } else if (k > kBotRows) {
            edited.lines.push_back("team \"Blue\"");
        }
        edited.lines.push_back("}");
        // The extra bot's four lines (the opening, name, team and closing brace) are the 4 lines
        // this case expects kept as they stand; it gets no user action.
        if (k > kBotRows) {
            continue;
        }
        edited.userActions.push_back("click chkbot" + row);
        // Row 1 gets only the typed team; every other row chooses its name from the list.
        edited.userActions.push_back(k == 1 ? "type cmbbotteam1 Green"
                                            : "choose cmbbotname" + row + " " + name);
    }
    // Closes the LevelProperties block that the first three lines opened.
    edited.lines.push_back("}");
    return edited;
}

const std::vector<HandEdited>& handEditedFiles() {
    // Built once on first use; each case pairs a hand-written file with the actions a user would
    // take to enter the same form, how many lines it keeps, and the lines it leaves out.
    static const std::vector<HandEdited> cases = {
        {"keywords and closed values in any letter case, comments, tabs and blanks",
         {"// made by hand", "levelproperties {", "\tMAPNAME \"dm_x\"  // the short name",
          "    LongMapName\t\"X Marks\"", " screenshot \"levelshots/dm_x.jpg\"",
          " gametype \"holomatch\"", " GameType \"CAPTURETHEFLAG\"", " modifier \"OneFlag\"",
          " specialties", " recommendedplayers \"4\"", " botassignment", " {", "   NAME \"Chell\"",
          "   TEAM \"blue\"", "   Specialty \"Sniper\"", " }", "}"},
         std::vector<std::string>{"type txtMapName dm_x", "type txtLongName X Marks",
                                  "choose cmbscreenlist levelshots/", "type txtfilename dm_x.jpg",
                                  "click chkCTF"} +
             kNoDefaultModifiers +
             std::vector<std::string>{"click chkOF", "click chkSPEC", "choose cmbbotnumber 4",
                                      "click chkbot1", "choose cmbbotname1 Chell",
                                      "type cmbbotteam1 blue", "choose cmbbotspec1 Sniper"},
         2,
         {}},
        {"a mapshot folder that is not in the list",
         {"LevelProperties", "{", "mapname \"dm_x\"", "screenshot \"levels/pics/dm_x.tga\"",
          "gametype \"Holomatch\"", "}"},
         std::vector<std::string>{"type txtMapName dm_x", "choose cmbscreenlist Other...",
                                  "type txtfolderpath2 levels/pics/", "type txtfilename dm_x.tga"} +
             kNoDefaultModifiers,
         0,
         {}},
        {"a mapshot without a folder, and no game type",
         {"LevelProperties", "{", "screenshot \"dm_x.tga\"", "}"},
         std::vector<std::string>{"choose cmbscreenlist Other...", "type txtfilename dm_x.tga",
                                  "click chkHM"},
         0,
         {}},
        {"an empty mapshot path",
         {"LevelProperties", "{", "screenshot \"\"", "gametype \"Holomatch\"", "}"},
         std::vector<std::string>{"choose cmbscreenlist Other..."} + kNoDefaultModifiers,
         0,
         {}},
        {"a mapshot with back slashes",
         {"LevelProperties", "{", "screenshot \"maps\\dm_x.tga\"", "gametype \"Holomatch\"",
          "modifier \"instantkill\"", "}"},
         {"choose cmbscreenlist Other...", "type txtfolderpath2 maps\\",
          "type txtfilename dm_x.tga", "click chkWS", "click chkAHERO", "click chkAHAND",
          "click chkELIM"},
         0,
         {}},
        {"a range of players, and bots whose name and speciality are not in the lists",
         {"LevelProperties", "{", "gametype \"Holomatch\"", "gametype \"BombDiffusion\"",
          "specialties", "recommendedplayers \"8-16\"", "BotAssignment", "{", "name \"Worf\"",
          "specialty \"Pilot\"", "}", "BotAssignment", "{", "name \"Jurot\"", "team \"Red\"", "}",
          "}"},
         std::vector<std::string>{"click chkBD"} + kNoDefaultModifiers +
             std::vector<std::string>{"click chkSPEC", "click optbotrange", "choose cmbbotnumber 8",
                                      "choose cmbbotnumber2 16", "click chkbot1",
                                      "type cmbbotname1 Worf", "type cmbbotspec1 Pilot",
                                      "click chkbot2", "choose cmbbotname2 Jurot"},
         0,
         {}},
        {"lines, game types and modifiers the form does not know",
         {"// by hand", "author \"Someone\"", "LevelProperties", "{", "mapname \"dm_x\"",
          "mapname \"dm_y\"", "gametype \"Holomatch\"", "gametype \"Assault\"",
          "gametype \"HOLOMATCH\"", "modifier \"lowgravity\"", "modifier \"instantkill\"",
          "modifier \"instantkill\"", "weather \"rain\"", "Lights", "{", "sun \"1\"", "}", "}"},
         std::vector<std::string>{"type txtMapName dm_x"} + kNoDefaultModifiers +
             std::vector<std::string>{"click chkDIS"},
         12,
         {}},
        {"modifiers, teams and specialities the game types do not offer",
         {"LevelProperties", "{", "gametype \"Holomatch\"", "modifier \"controlpoints\"",
          "modifier \"oneflag\"", "modifier \"weaponscore\"", "specialties", "BotAssignment", "{",
          "name \"Munro\"", "team \"Red\"", "specialty \"Medic\"", "}", "}"},
         std::vector<std::string>{"click chkDIS", "click chkAHERO", "click chkAHAND",
                                  "click chkELIM", "click chkbot1", "choose cmbbotname1 Munro"},
         5,
         {}},
        {"no game type at all offers no modifier",
         {"LevelProperties", "{", "mapname \"dm_x\"", "modifier \"handicap\"", "}"},
         {"type txtMapName dm_x", "click chkHM"},
         1,
         {}},
        teamOutsideTheListsAndABotPastTheRows(),
        {"player counts the lists do not hold",
         {"LevelProperties", "{", "gametype \"Holomatch\"", "recommendedplayers \"60\"", "}"},
         kNoDefaultModifiers + std::vector<std::string>{"type cmbbotnumber 60"},
         0,
         {}},
        {"a range whose end the lists do not hold, and counts that are not numbers",
         {"LevelProperties", "{", "gametype \"Holomatch\"", "recommendedplayers \"8-99\"",
          "BotAssignment", "{", "name \"Jurot\"", "}", "}"},
         kNoDefaultModifiers + std::vector<std::string>{"click optbotrange",
                                                        "choose cmbbotnumber 8",
                                                        "type cmbbotnumber2 99", "click chkbot1"},
         0,
         {}},
        {"a range cut at its first hyphen",
         {"LevelProperties", "{", "gametype \"Holomatch\"", "recommendedplayers \"a few-1-2\"",
          "}"},
         kNoDefaultModifiers + std::vector<std::string>{"click optbotrange",
                                                        "type cmbbotnumber a few",
                                                        "type cmbbotnumber2 1-2"},
         0,
         {}},
        {"characters a map information file can not hold",
         {"LevelProperties", "{", "mapname \"dm_\"x\"", "longmapname \"X\tMarks\"",
          "gametype \"Holomatch\"", "BotAssignment", "{", "name \"Ju\"rot\"", "}", "}"},
         std::vector<std::string>{"type txtMapName dm_x", "type txtLongName XMarks"} +
             kNoDefaultModifiers +
             std::vector<std::string>{"click chkbot1", "choose cmbbotname1 Jurot"},
         0,
         {{3, "can not hold the character \", loaded without it"},
          {4, "can not hold the character U+0009"},
          {8, "can not hold the character \""}}},
    };
    // Returned by reference to the one static list, so every call shares the same cases.
    return cases;
}

TEST_F(LoadFile, HandEditedFilesLoadAsIfTheUserHadEnteredThem) {
    // Every case writes to the same file name, overwriting the one before, so each load reads only
    // its own lines.
    for (const HandEdited& edited : handEditedFiles()) {
        SCOPED_TRACE(edited.name);
        const std::string file = write("dm_x.mni", fileText(edited.lines));
        Form form;
        ASSERT_TRUE(loadMapFile(*form, file));
        // The rules for which controls are available must hold after a load just as after user
        // actions.
        testing::expectAvailabilityRules(*form);
        EXPECT_EQ(controlDifferences(controlsOf(*form), enteredByUser(edited.userActions),
                                     isMainWindowControl),
                  std::vector<std::string>{});
        // The kept count is checked on its own as well as through the sentence that reports it.
        EXPECT_EQ(form->openedFile().kept.size(), edited.kept);
        std::string keptSentence;
        // One kept line gives "1 line ... is kept as it is."; four give "4 lines ... are kept as
        // they are."; none gives no sentence at all.
        if (edited.kept == 1) {
            keptSentence = "\r\n1 line Plinthor does not edit is kept as it is.";
        } else if (edited.kept > 1) {
            keptSentence = "\r\n" + std::to_string(edited.kept) +
                           " lines Plinthor does not edit are kept as they are.";
        }
        if (edited.leftOut.empty()) {
            // A file with nothing kept and nothing left out opens without any message.
            if (edited.kept == 0) {
                EXPECT_TRUE(form.messages.messages.empty()) << form.messages.messages[0].text;
                continue;
            }
            // Kept lines alone are reported in a single "File Opened" message that ends with the
            // kept sentence.
            ASSERT_EQ(form.messages.messages.size(), 1u);
            EXPECT_EQ(form.messages.messages[0].title, "File Opened");
            EXPECT_EQ(form.messages.messages[0].text,
                      "The File " + file + " has been opened." + keptSentence);
            continue;
        }
        ASSERT_EQ(form.messages.messages.size(), 1u);
        const testing::Message& message = form.messages.messages[0];
        // When keptSentence is empty the compared tail is empty too, so this check only bites when
        // lines are kept.
        EXPECT_EQ(message.text.substr(message.text.size() - keptSentence.size()), keptSentence);
        EXPECT_EQ(message.icon, MessageIcon::Information);
        EXPECT_EQ(message.title, "Some Lines Left Out!");
        std::vector<int> lines;
        // Each entry's text runs from its own CR LF to the next one; the search starts two
        // characters in so that it skips the entry's own leading CR LF.
        for (const auto& [line, reason] : edited.leftOut) {
            lines.push_back(line);
            const std::string entry = "\r\nline " + std::to_string(line) + ": ";
            const std::size_t at = message.text.find(entry);
            ASSERT_NE(at, std::string::npos) << message.text;
            EXPECT_NE(message.text.substr(at, message.text.find("\r\n", at + 2) - at).find(reason),
                      std::string::npos)
                << "line " << line << ": " << reason << "\n"
                << message.text;
        }
        // The listed numbers must be exactly the expected ones, in the same order.
        EXPECT_EQ(listedLines(message.text), lines) << message.text;
    }
}

TEST_F(LoadFile, TheFormWrittenByTheExampleScriptComesBackFromItsFile) {
    std::vector<std::string> script;
    std::ifstream in(PLINTHOR_TEST_DATA "/dm_jumpstation.script");
    // Blank lines, "#" comments and the make-file click are dropped, leaving only the entries a
    // user makes.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#' && line != "click cmdmakefile") {
            script.push_back(line);
        }
    }
    ASSERT_FALSE(script.empty());
    // The shipped file is copied into the test folder, so the output folder it sets matches the
    // one enteredByUser types.
    const std::string file =
        write("dm_jumpstation.mni", readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
    Form form;
    ASSERT_TRUE(loadMapFile(*form, file));
    // A file the form made from this script has nothing kept or left out, so loading it raises no
    // message.
    EXPECT_TRUE(form.messages.messages.empty());
    EXPECT_EQ(controlDifferences(controlsOf(*form), enteredByUser(script), isMainWindowControl),
              std::vector<std::string>{});
}

TEST_F(LoadFile, TheLeftOutLinesAreListedInOneBoxThatSaysWritingLeavesThemOut) {
    // UTF-8, so the comment holds a character the game's code page lacks.
    const std::string file =
        write("dm_x.mni",
              fileText({"// \xE2\x86\x92 arrows", "LevelProperties", "{", "author \"Someone\"",
                        "longmapname \"X\tMarks\"", "gametype \"Holomatch\"", "}"}));
    Form form;
    ASSERT_TRUE(loadMapFile(*form, file));
    ASSERT_EQ(form.messages.messages.size(), 1u);
    EXPECT_EQ(form.messages.messages[0].title, "Some Lines Left Out!");
    EXPECT_EQ(form.messages.messages[0].text,
              "The File " + file +
                  " has been opened, but the form can not hold these lines of it:\r\n"
                  "line 1: // \xE2\x86\x92 arrows: the game's code page (Windows-1252) has no "
                  "character \xE2\x86\x92, written as ?\r\n"
                  "line 5: longmapname \"X\tMarks\": a map information file can not hold the "
                  "character U+0009, loaded without it\r\n"
                  "Writing the file will leave them out.\r\n"
                  "2 lines Plinthor does not edit are kept as they are.");
}

TEST_F(LoadFile, AVeryLongListIsCutAndTheRestCounted) {
    std::vector<std::string> lines = {"LevelProperties", "{"};
    for (int i = 0; i < 45; ++i) {
        lines.push_back("// \xE2\x86\x92 " + std::to_string(i));
    }
    lines.push_back("}");
    Form form;
    ASSERT_TRUE(loadMapFile(*form, write("dm_x.mni", fileText(lines))));
    ASSERT_EQ(form.messages.messages.size(), 1u);
    const std::string& text = form.messages.messages[0].text;
    EXPECT_EQ(listedLines(text).size(), 30u);
    EXPECT_EQ(listedLines(text).back(), 32);
    EXPECT_NE(text.find("\r\n... and 15 more.\r\nWriting the file will leave them out."),
              std::string::npos)
        << text;
}

// ---- Nothing of the map before stays -------------------------------------------------------

TEST_F(LoadFile, LoadingStartsFromTheResetFormWhateverTheFormHeld) {
    const std::string file =
        write("dm_x.mni", fileText({"LevelProperties", "{", "mapname \"dm_x\"",
                                    "gametype \"Holomatch\"", "gametype \"CaptureTheFlag\"",
                                    "BotAssignment", "{", "name \"Chell\"", "}", "}"}));
    // The same file loaded into an untouched form gives the state every used form must reach.
    Form fresh;
    ASSERT_TRUE(loadMapFile(*fresh, file));
    // Two histories touching the lock, the mapshot, game types, modifiers, the player range, bots
    // and the output folder.
    const std::vector<std::vector<std::string>> before = {
        {"click chkrpg", "type txtLongName Old", "choose cmbscreenlist Other...",
         "type txtfolderpath2 old/", "type txtfilename old.tga"},
        {"click chkTH", "click chkCP", "click optbotrange", "choose cmbbotnumber2 40",
         "click chkbot1", "click chkbot2", "click chkbot7", "click cmdrnd",
         "type cmbbotname2 Typed", "type txtfolderpath /elsewhere/"},
    };
    for (const auto& actions : before) {
        SCOPED_TRACE(actions.front());
        Form used;
        perform(*used, actions);
        // Messages raised by the actions themselves are cleared, so only the load's messages are
        // checked.
        used.messages.messages.clear();
        ASSERT_TRUE(loadMapFile(*used, file));
        EXPECT_TRUE(used.messages.messages.empty());
        // How often the bots were randomised belongs to no map.
        EXPECT_EQ(controlDifferences(
                      controlsOf(*used), controlsOf(*fresh),
                      [](Ctl c) { return isMainWindowControl(c) && c != Ctl::randomisedNote; }),
                  std::vector<std::string>{});
    }
}

// ---- Files refused -------------------------------------------------------------------------

TEST_F(LoadFile, ARefusedFileLeavesEveryControlAsItWasAndSaysWhy) {
    // The expected text follows "The file PATH " in the message, so one format check covers every
    // refusal.
    struct Refused {
        const char* name;
        std::string bytes;
        std::string expected;  // the message after "The file PATH "
    };
    // The last file is two header lines plus 1,100,000 blanks, more than the 1,048,576-byte limit
    // the message names.
    const std::vector<Refused> refused = {
        {"unclosed.mni", fileText({"LevelProperties", "{", "mapname \"dm_x", "}"}),
         "is not a map information file: line 3: the value of \"mapname\" has no closing "
         "double quote"},
        {"nolevel.mni", fileText({"// nothing", "mapname \"dm_x\""}),
         "is not a map information file: line 2: \"mapname\" stands outside the LevelProperties "
         "block"},
        {"binary.mni", fileText({"LevelProperties", "{", std::string(1, '\0'), "}"}),
         "is not a map information file: line 3: the byte 0x00 is a control character, not text"},
        {"after.mni", fileText({"LevelProperties", "{", "}", "mapname \"dm_x\""}),
         "is not a map information file: line 4: there is text after the \"}\" that closes "
         "LevelProperties"},
        {"large.mni", fileText({"LevelProperties", "{"}) + std::string(1100000, ' '),
         "is not a map information file: it is larger than 1 MiB (1048576 bytes)"},
    };
    Form form;
    // A form with a typed name, game types, a bot, an "Other..." mapshot folder, a player range
    // and the lock, so that any control a refused load touched would show.
    perform(*form, {"type txtMapName kept", "click chkCTF", "click chkSPEC", "click chkbot2",
                    "type cmbbotname2 Someone", "choose cmbscreenlist Other...",
                    "type txtfolderpath2 kept/", "click optbotrange", "click chkrpg"});
    const std::vector<Control> before = controlsOf(*form);
    std::vector<std::pair<std::string, std::string>> attempts;
    for (const Refused& file : refused) {
        attempts.emplace_back(write(file.name, file.bytes), file.expected);
    }
    // A path to no file at all.
    attempts.emplace_back(path("missing.mni"), "can not be read: No such file or directory");
    // A name given as bytes that were not UTF-8 arrives with U+FFFD in their place, and names
    // nothing: saying no such file would be false.
    attempts.emplace_back(path("dm_caf\xEF\xBF\xBD.mni"),
                          "can not be read: its name holds bytes that are not text in UTF-8, "
                          "shown as \xEF\xBF\xBD; rename the file or folder so that its name is "
                          "plain text");
    // Every refusal must return false, show one critical "Error!" message in the same format, and
    // leave every control exactly as it was.
    for (const auto& [file, expected] : attempts) {
        SCOPED_TRACE(file);
        form.messages.messages.clear();
        EXPECT_FALSE(loadMapFile(*form, file));
        ASSERT_EQ(form.messages.messages.size(), 1u);
        const testing::Message& message = form.messages.messages[0];
        EXPECT_EQ(message.icon, MessageIcon::Critical);
        EXPECT_EQ(message.title, "Error!");
        EXPECT_EQ(message.text,
                  "The file " + file + " " + expected + "\r\nThe form has not been changed.");
        EXPECT_EQ(controlDifferences(controlsOf(*form), before), std::vector<std::string>{});
    }
}

// ---- Where a user opens a file ---------------------------------------------------------------

TEST_F(LoadFile, OpenMniFileAsksForAFileAndLoadsTheOneChosen) {
    const std::string file = write("dm_x.mni", fileText({"LevelProperties", "{", "mapname \"dm_x\"",
                                                         "gametype \"Holomatch\"", "}"}));
    Form form;
    form->type(Ctl::mapNameBox, "kept");

    // With no answer set, the dialog counts as cancelled: it was asked once and the form is
    // unchanged.
    EXPECT_EQ(form->click(Ctl::openFileButton), UserAction::Done);  // cancelled
    EXPECT_EQ(form.mapFiles.asked, 1);
    EXPECT_EQ(form->text(Ctl::mapNameBox), "kept");

    // With an answer set, the next click loads that file.
    form.mapFiles.answer = file;
    EXPECT_EQ(form->click(Ctl::openFileButton), UserAction::Done);
    EXPECT_EQ(form.mapFiles.asked, 2);
    EXPECT_EQ(form->text(Ctl::mapNameBox), "dm_x");
    // The output folder becomes the file's own folder, with its trailing slash.
    EXPECT_EQ(form->text(Ctl::outputFolderBox), folder());
    EXPECT_TRUE(form.messages.messages.empty());
}

TEST_F(LoadFile, NothingIsOpenedWhileThePreviewIsOpen) {
    const std::string file =
        write("dm_x.mni", fileText({"LevelProperties", "{", "mapname \"dm_x\"", "}"}));
    Form form;
    form.mapFiles.answer = file;
    testing::fillRequiredEntries(*form, folder());
    form->click(Ctl::viewCodeButton);
    ASSERT_TRUE(form->windowOpen(Ctl::previewWindow));
    const std::vector<Control> before = controlsOf(*form);
    // Both the button and a direct call are refused while the preview is open, and no dialog is
    // shown.
    EXPECT_EQ(form->click(Ctl::openFileButton), UserAction::Disabled);
    EXPECT_EQ(openMapFile(*form, file), UserAction::Disabled);
    EXPECT_EQ(form.mapFiles.asked, 0);
    EXPECT_EQ(controlDifferences(controlsOf(*form), before), std::vector<std::string>{});
    // Once the preview is closed, the same call loads the file.
    form->closeWindow(Ctl::previewWindow);
    EXPECT_EQ(openMapFile(*form, file), UserAction::Done);
    EXPECT_EQ(form->text(Ctl::mapNameBox), "dm_x");
}

TEST_F(LoadFile, MakeMniFileReplacesTheOpenedFile) {
    const std::string file = write(
        "dm_x.mni",
        fileText({"// by hand", "LevelProperties", "{", "mapname \"dm_x\"", "longmapname \"Old\"",
                  "screenshot \"mapshots/dm_x.tga\"", "gametype \"Holomatch\"", "}"}));
    Form form;
    ASSERT_TRUE(loadMapFile(*form, file));
    // The comment line is kept, so the load reports "File Opened" rather than nothing.
    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"File Opened"});
    form.messages.messages.clear();
    form->type(Ctl::longNameBox, "New");
    form->click(Ctl::makeFileButton);
    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"File Created!"});
    // The file on disk must hold exactly the form's rendering in the game's code page.
    EXPECT_EQ(readFile(file), *toWindows1252(renderMapText(mapInfoOf(*form), TextLayout::File)));
    // The folder holds only the one file, so the write replaced it instead of adding another.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).join(u',').toStdString(), "dm_x.mni");
}

// ---- The script driver -----------------------------------------------------------------------

TEST_F(LoadFile, TheScriptDriverLoadsAFileAndPrintsItsMessages) {
    // The blank in the file name checks that a load command takes the whole rest of its line as
    // the path.
    const std::string good =
        write("dm x.mni", fileText({"LevelProperties", "{", "mapname \"dm_x\"", "}"}));
    // The block is never closed, so this file is refused.
    const std::string bad = write("bad.mni", fileText({"LevelProperties", "{"}));
    std::ostringstream out, errors;
    ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
    // Loads the good file, shows the name, loads the bad one, opens the preview, loads while it is
    // open, and ends with a load that has no path.
    std::istringstream in("load " + good + "\nshow txtMapName\nload " + bad +
                          "\ntype txtLongName X\ntype txtfilename x.tga\nclick cmdviewtext\n"
                          "load " +
                          good + "\nload\n");
    EXPECT_EQ(driver.run(in), 2);
    // The good load prints nothing; the refusal prints its message with quotes and CR LF escaped;
    // the load while the preview is open prints that the form is disabled.
    EXPECT_EQ(out.str(),
              "txtMapName = \"dm_x\"\n"
              "message critical \"Error!\" \"The file " +
                  bad +
                  " is not a map information file: line 1: the block \\\"LevelProperties\\\" has "
                  "no closing \\\"}\\\"\\r\\nThe form has not been changed.\"\n"
                  "! frmmaketextfiles is disabled\n");
    // The path-less load is reported on the error stream with its script line number, which is 8.
    EXPECT_EQ(errors.str(), "plinthor-script: line 8: load needs a path\n");
}

}  // namespace
}  // namespace plinthor
