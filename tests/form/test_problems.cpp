// Every problem of the form at once: the entry errors Make MNI File reports one at a time, and the
// warnings on what the game would not take.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/commands.h"
#include "form/gamefolder.h"
#include "form/problems.h"
#include "formtest.h"

namespace plinthor {
namespace {

using testing::fillRequiredEntries;
using testing::Form;

// One expected problem: whether it is an error or a warning, the box it is reported in, and its
// text.
struct Expected {
    ProblemKind kind;
    Ctl control;
    std::string text;
};

// Turns problems into one line each, so a mismatch prints both lists whole. Order counts, since
// each line is compared in turn.
std::string describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems) {
        out += std::string(p.kind == ProblemKind::Error ? "error " : "warning ") +
               std::string(controlName(p.control)) + " " + p.text + "\n";
    }
    return out;
}

std::string describe(const std::vector<Expected>& expected) {
    std::string out;
    for (const Expected& e : expected) {
        out += std::string(e.kind == ProblemKind::Error ? "error " : "warning ") +
               std::string(controlName(e.control)) + " " + e.text + "\n";
    }
    return out;
}

// Short names that keep the table's rows on few lines.
constexpr ProblemKind E = ProblemKind::Error;
constexpr ProblemKind W = ProblemKind::Warning;

// What the game-folder look-ups leave in the notes, as their answer would.
void note(FormState& form, GameFile file, GameFileNote said) {
    const Ctl name = file == GameFile::Map ? Ctl::mapNameBox : Ctl::mapshotPathBox;
    applyGameFileNote(form,
                      {file, form.text(Ctl::gameFolderBox), form.text(name), std::move(said)});
}

void teamBot(FormState& form, int row) {
    // Clicking toggles the box, so it is clicked only when it is not already ticked.
    if (form.value(Ctl::teamHolomatchCheckBox) != 1) {
        form.click(Ctl::teamHolomatchCheckBox);
    }
    form.click(botCheckBox(row));
}

// `change` is applied to the form, filled or fresh, and `expected` lists every problem in the
// order `problemsOf` gives them.
struct Case {
    const char* name;
    bool filled;  // starts from a form whose required entries are filled
    std::function<void(FormState&)> change;
    std::vector<Expected> expected;
};

// Built once on the first call and shared by both table tests.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"a filled form has none", true, [](FormState&) {}, {}},
        {"a fresh form lacks the names and the mapshot file",
         false,
         [](FormState&) {},
         {{E, Ctl::mapNameBox, "Error 101:- No Map Name Provided! Aborting Procedure!"},
          {E, Ctl::longNameBox, "Error 102:- No Long Map Name Provided! Aborting Procedure!"},
          {E, Ctl::mapshotFileBox, "Error 104:- You have Not specified a Mapshot filename."}}},
        {"every entry error at once, in the check's order",
         false,
         [](FormState& form) {
             // The choice at index 4 asks for a custom folder, which is left empty, giving error
             // 103. Emptying the output folder gives 105.
             form.choose(Ctl::mapshotFolderList, 4);
             form.type(Ctl::outputFolderBox, "");
         },
         {{E, Ctl::mapNameBox, "Error 101:- No Map Name Provided! Aborting Procedure!"},
          {E, Ctl::longNameBox, "Error 102:- No Long Map Name Provided! Aborting Procedure!"},
          {E, Ctl::customFolderBox,
           "Error 103:- You have specified that a custom folder be used for the mapshot, yet you "
           "have not provided the folder location."},
          {E, Ctl::mapshotFileBox, "Error 104:- You have Not specified a Mapshot filename."},
          {E, Ctl::outputFolderBox,
           "Error 105:- The Folder path is empty please provide a path!"}}},
        {"a map name that can be no file name, and characters the file can not hold",
         true,
         [](FormState& form) {
             form.type(Ctl::mapNameBox, "dm:one");
             form.type(Ctl::longNameBox, "Jump \xE2\x98\x85");
             // A bot row counts only when ticked, so its name is checked only after this click.
             form.click(botCheckBox(2));
             form.type(botNameBox(2), "Bot\"2");
         },
         {{E, Ctl::mapNameBox, "Error 106:- The Map Name can not be used as a file name."},
          {E, Ctl::longNameBox,
           "Error 107:- The Long Name contains a character that a map information file can not "
           "hold: \xE2\x98\x85"},
          {E, botNameBox(2),
           "Error 107:- The Bot Name 2 contains a character that a map information file can not "
           "hold: \""}}},
        {"a character the file can not hold in the range's end names that count",
         true,
         [](FormState& form) {
             form.click(Ctl::playerRangeOption);
             // One value can give both an error and a warning: a character the file can not hold,
             // and an end that is no whole number.
             form.type(Ctl::lastPlayerCountList, "1\xE2\x98\x85");
         },
         {{E, Ctl::lastPlayerCountList,
           "Error 107:- The Recommended Players contains a character that a map information file "
           "can not hold: \xE2\x98\x85"},
          {W, Ctl::lastPlayerCountList,
           "The end of the Recommended Players range is not a whole number of players."}}},
        {"a map name with a space and one with a character beyond ASCII",
         true,
         [](FormState& form) { form.type(Ctl::mapNameBox, "dm jump\xC3\xA9"); },
         {{W, Ctl::mapNameBox, "The Map Name has a space: the game can not load a map by it."},
          {W, Ctl::mapNameBox,
           "The Map Name has a character the game can not load a map by: \xC3\xA9"}}},
        {"a map name with a space, a semicolon and a character beyond ASCII names each",
         true,
         [](FormState& form) { form.type(Ctl::mapNameBox, "dm hand;\xC3\xBC"); },
         {{W, Ctl::mapNameBox, "The Map Name has a space: the game can not load a map by it."},
          {W, Ctl::mapNameBox, "The Map Name has a character the game can not load a map by: ;"},
          {W, Ctl::mapNameBox,
           "The Map Name has a character the game can not load a map by: \xC3\xBC"}}},
        {"characters beyond ASCII are named together, each once",
         true,
         [](FormState& form) { form.type(Ctl::mapNameBox, "dm_\xC3\xA4\xC3\xB6\xC3\xA4;;"); },
         {{W, Ctl::mapNameBox, "The Map Name has a character the game can not load a map by: ;"},
          {W, Ctl::mapNameBox,
           "The Map Name has characters the game can not load a map by: \xC3\xA4 \xC3\xB6"}}},
        {"no game type ticked: the file gets no gametype line",
         true,
         [](FormState& form) { form.click(Ctl::holomatchCheckBox); },
         {{W, Ctl::holomatchCheckBox, "No Game Type is ticked: the file gets no gametype line."}}},
        {"values whose Windows-1252 bytes read back as UTF-8, as the whole file's do",
         true,
         [](FormState& form) {
             form.type(Ctl::longNameBox, "Caf\xC3\x83\xC2\xA9");
             // The bot's name is checked only once its row is ticked.
             form.click(Ctl::botCheckBox1);
             form.type(Ctl::botNameBox1, "\xC3\x83\xC2\xA9mile");
         },
         {{W, Ctl::longNameBox,
           "The Long Name would come back as \"Caf\xC3\xA9\" when the file is opened again: "
           "written in Windows-1252, its bytes read as UTF-8."},
          {W, Ctl::botNameBox1,
           "The Bot Name 1 would come back as \"\xC3\xA9mile\" when the file is opened again: "
           "written in Windows-1252, its bytes read as UTF-8."}}},
        {"none when another value's bytes make the file no UTF-8",
         true,
         [](FormState& form) {
             form.type(Ctl::longNameBox, "Caf\xC3\x83\xC2\xA9");
             form.click(Ctl::botCheckBox1);
             // This value's bytes keep the whole file from reading as UTF-8, so neither value
             // would be misread and there is no warning for either.
             form.type(Ctl::botNameBox1, "\xC3\xA9mile");
         },
         {}},
        {"the game types' warning stands between the players' and the bots'",
         true,
         [](FormState& form) {
             form.click(Ctl::botCheckBox1);
             form.type(Ctl::botNameBox1, "\xC3\x83\xC2\xA9mile");
             form.click(Ctl::holomatchCheckBox);
             // Three bands of warnings at once, to fix their order: players, then game types, then
             // bots.
             form.type(Ctl::playerCountList, "lots");
         },
         {{W, Ctl::playerCountList, "The Recommended Players is not a whole number of players."},
          {W, Ctl::holomatchCheckBox, "No Game Type is ticked: the file gets no gametype line."},
          {W, Ctl::botNameBox1,
           "The Bot Name 1 would come back as \"\xC3\xA9mile\" when the file is opened again: "
           "written in Windows-1252, its bytes read as UTF-8."}}},
        {"a semicolon splits the game's command",
         true,
         [](FormState& form) { form.type(Ctl::mapNameBox, "dm;quit"); },
         {{W, Ctl::mapNameBox, "The Map Name has a character the game can not load a map by: ;"}}},
        {"a player count that is no whole number",
         true,
         [](FormState& form) { form.type(Ctl::playerCountList, "about 8"); },
         {{W, Ctl::playerCountList, "The Recommended Players is not a whole number of players."}}},
        {"no players at all is no count either",
         true,
         [](FormState& form) { form.type(Ctl::playerCountList, "0"); },
         {{W, Ctl::playerCountList, "The Recommended Players is not a whole number of players."}}},
        {"a range that runs backwards",
         true,
         [](FormState& form) {
             form.click(Ctl::playerRangeOption);
             // The filled form's player count is 16, so 8 as the end runs backwards.
             form.type(Ctl::lastPlayerCountList, "8");
         },
         {{W, Ctl::lastPlayerCountList,
           "The Recommended Players range runs backwards: from 16 down to 8."}}},
        {"a range compared as numbers, not as text, however long",
         true,
         [](FormState& form) {
             form.click(Ctl::playerRangeOption);
             form.type(Ctl::playerCountList, "9");
             // Twenty-three digits with the value 10. As numbers 9 ≤ 10 and there is no warning,
             // though as text "0…" sorts before "9".
             form.type(Ctl::lastPlayerCountList, "00000000000000000000010");
         },
         {}},
        {"the hidden end of a range counts only for a range",
         true,
         [](FormState& form) { form.type(Ctl::lastPlayerCountList, "x"); },
         {}},
        {"a team other than Red or Blue, in a team game",
         true,
         [](FormState& form) {
             teamBot(form, 3);
             form.type(botTeamBox(3), "Green");
             teamBot(form, 4);
             // Only Green warns. A lowercase "blue" is taken as Blue.
             form.type(botTeamBox(4), "blue");
         },
         {{W, botTeamBox(3),
           "Bot 3's Team is neither Red nor Blue: the game knows only those two."}}},
        {"a team the file does not get, or of an unticked row, is none",
         true,
         [](FormState& form) {
             teamBot(form, 1);
             form.type(Ctl::botTeamBox1, "Green");
             teamBot(form, 2);
             form.type(botTeamBox(2), "Green");
             // Row 2 is unticked again, and unticking the team game below leaves row 1's Green
             // unwritten too.
             form.click(botCheckBox(2));
             form.click(Ctl::teamHolomatchCheckBox);
         },
         {}},
        {"a speciality the game does not know",
         true,
         [](FormState& form) {
             form.click(Ctl::captureTheFlagCheckBox);
             // A bot's speciality counts only with Capture the Flag and Specialities both ticked.
             form.click(Ctl::specialitiesCheckBox);
             form.click(botCheckBox(7));
             form.type(botSpecialityBox(7), "Cook");
         },
         {{W, botSpecialityBox(7), "Bot 7's Speciality is not one the game knows."}}},
        {"the map and the mapshot not in the game data folder, as the notes say",
         true,
         [](FormState& form) {
             note(form, GameFile::Map, {GameFileState::Missing, "", {"broken.pk3"}, {}});
             note(form, GameFile::Mapshot, {GameFileState::Missing, "", {}, {}});
         },
         {{W, Ctl::mapNameBox,
           "maps/dm_jumpstation.bsp is not in the game data folder; broken.pk3 could not be "
           "read."},
          {W, Ctl::mapshotPathBox,
           "The mapshot mapshots/dm_jumpstation.tga is not in the game data folder."}}},
        {"a mapshot found that can not be read, as its note says",
         true,
         [](FormState& form) {
             note(form, GameFile::Mapshot,
                  {GameFileState::Unreadable, "", {}, "the picture ends early"});
         },
         {{W, Ctl::mapshotPathBox,
           "The mapshot mapshots/dm_jumpstation.tga is in the game data folder, but can not be "
           "read: the picture ends early"}}},
        {"a note names every archive that could not be read; one that found the file is none",
         true,
         [](FormState& form) {
             note(form, GameFile::Map, {GameFileState::Found, "", {"a.pk3", "b.pk3"}, {}});
             // The map's note is Found, so its unread archives give no warning. The Missing
             // mapshot's note names both archives.
             note(form, GameFile::Mapshot, {GameFileState::Missing, "", {"a.pk3", "b.pk3"}, {}});
         },
         {{W, Ctl::mapshotPathBox,
           "The mapshot mapshots/dm_jumpstation.tga is not in the game data folder; 2 archives "
           "could not be read: a.pk3, b.pk3."}}},
        {"notes that found the files, or are still looking, are none",
         true,
         [](FormState& form) {
             note(form, GameFile::Map, {GameFileState::Found, "pak3.pk3", {}, {}});
             // Found and Looking notes give no problem.
             note(form, GameFile::Mapshot, {GameFileState::Looking, "", {}, {}});
         },
         {}},
        {"errors come first, then warnings band by band",
         false,
         [](FormState& form) {
             form.type(Ctl::mapshotFileBox, "shot.tga");
             form.type(Ctl::longNameBox, "Long");
             teamBot(form, 1);
             form.type(Ctl::botTeamBox1, "Green");
             // A fresh form lacks only the map name now, so one error comes first, then the
             // players' warning, then the bots'.
             form.type(Ctl::playerCountList, "lots");
         },
         {{E, Ctl::mapNameBox, "Error 101:- No Map Name Provided! Aborting Procedure!"},
          {W, Ctl::playerCountList, "The Recommended Players is not a whole number of players."},
          {W, Ctl::botTeamBox1,
           "Bot 1's Team is neither Red nor Blue: the game knows only those two."}}},
    };
    return all;
}

TEST(Problems, TableOfFormsAndTheirProblems) {
    for (const Case& c : cases()) {
        // A new form for each case, so no case's changes carry into the next.
        Form form;
        if (c.filled) {
            fillRequiredEntries(*form, "/tmp/out");
        }
        c.change(*form);
        EXPECT_EQ(describe(problemsOf(*form)), describe(c.expected)) << c.name;
    }
}

// Make MNI File reports exactly the first entry error, in its box, and no warning ever stops it.
TEST(Problems, TheCheckReportsTheFirstEntryErrorAndNoWarning) {
    for (const Case& c : cases()) {
        Form form;
        if (c.filled) {
            fillRequiredEntries(*form, "/tmp/out");
        }
        c.change(*form);
        const std::vector<Problem> errors = entryErrors(*form);
        // What the changes said is dropped here, such as the custom folder's hint.
        form.messages.messages.clear();  // what the changes said, such as the custom folder's hint
        // Returns true when the form passes, with nothing reported.
        const bool passed = firstEntryError(*form);
        EXPECT_EQ(passed, errors.empty()) << c.name;
        if (errors.empty()) {
            EXPECT_TRUE(form.messages.messages.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(form.messages.messages.size(), 1U) << c.name;
        const testing::Message& shown = form.messages.messages.front();
        EXPECT_EQ(shown.icon, errors.front().icon) << c.name;
        // The title is "Error:- " followed by the error's number, for example "Error:- 105".
        EXPECT_EQ(shown.title, "Error:- " + std::to_string(numberOf(errors.front().error)))
            << c.name;
        EXPECT_EQ(shown.text, errorMessage(errors.front())) << c.name;
    }
}

TEST(Problems, ErrorsCarryTheirNumberIconAndHintAsTheCheckShowsThem) {
    Form form;
    // An empty output folder, plus the map name emptied below, leaves exactly two errors, 101 and
    // 105.
    fillRequiredEntries(*form, "");
    form->type(Ctl::mapNameBox, "");
    const std::vector<Problem> errors = entryErrors(*form);
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_EQ(errors[0].error, EntryError::NoMapName);
    // Error 101 carries the Information icon, while error 105 below is Critical and its message
    // adds a second line asking to correct and try again.
    EXPECT_EQ(errors[0].icon, MessageIcon::Information);
    EXPECT_EQ(errorMessage(errors[0]), "Error 101:- No Map Name Provided! Aborting Procedure!");
    EXPECT_EQ(errors[1].error, EntryError::NoOutputFolder);
    EXPECT_EQ(errors[1].icon, MessageIcon::Critical);
    EXPECT_EQ(errorTitle(errors[1]), "Error:- 105");
    EXPECT_EQ(errorMessage(errors[1]),
              "Error 105:- The Folder path is empty please provide a path!\r\n"
              "Please correct this and try again!");
}

}  // namespace
}  // namespace plinthor
