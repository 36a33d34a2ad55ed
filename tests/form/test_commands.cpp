// The commands of the command band: the entry checks that guard Make MNI File and View Code, and
// Reset Fields.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "form/commands.h"
#include "form/formmapping.h"
#include "form/problems.h"
#include "formtest.h"
#include "mapfile/appidentity.h"

namespace plinthor {
namespace {

using testing::fillRequiredEntries;
using testing::Form;

// Appended, after a CRLF, to every numbered error shown with the Critical icon. The two
// Information errors, 101 and 102, end without it.
const std::string kHint = "\r\nPlease correct this and try again!";
// Text of the general Error! message that follows every numbered error.
const std::string kAborted = "There was an error creating the file. File Creation Aborted!";

// Builds Error 107 for a field and its first offending character. Control characters are named by
// code point, as in U+0009 for a tab. Printable ones such as a quote, U+0100 or an emoji are shown
// as themselves.
std::string cannotHold(const std::string& field, const std::string& character) {
    return "Error 107:- The " + field +
           " contains a character that a map information file can not hold: " + character + kHint;
}

using Arrange = std::function<void(FormState&, const std::string& folder)>;

// One refused entry. setup arranges the form, given the output folder with its trailing slash. The
// other three fields give the expected error, the icon of the first message and that message's
// full text.
struct FailingCase {
    const char* name;
    Arrange setup;
    EntryError error;
    MessageIcon icon;
    std::string text;
};

// Each case starts from a form whose every required entry is filled, unless it says otherwise.
Arrange filled(std::function<void(FormState&)> change) {
    // The change runs after the fill, so it can empty or overwrite any required entry the fill
    // set.
    return [change](FormState& form, const std::string& folder) {
        fillRequiredEntries(form, folder);
        change(form);
    };
}

// Picks entry 4 of the mapshot folder list, the choice under which an empty custom folder box
// gives Error 103, then types the folder. The quote case below shows that this text is checked as
// part of the Complete Path.
void chooseOtherFolder(FormState& form, const std::string& customFolder) {
    form.choose(Ctl::mapshotFolderList, 4);
    form.type(Ctl::customFolderBox, customFolder);
}

// Built once and kept for the whole run. The cases prove the check order: 101 map name, 102 long
// name, 103 custom folder, 104 file name, 105 output folder, then 107 for characters. 104 and 105
// are also reported ahead of a map name that would fail 106. In each several-gap case only the
// earliest failing check is reported.
const std::vector<FailingCase>& failingCases() {
    static const std::vector<FailingCase> cases = {
        {"everything empty",
         [](FormState& form, const std::string&) {
             // On a fresh form only the custom folder choice and the output folder are changed.
             // The empty map name alone decides the result, shown with the Information icon.
             chooseOtherFolder(form, "");
             form.type(Ctl::outputFolderBox, "");
         },
         EntryError::NoMapName, MessageIcon::Information,
         "Error 101:- No Map Name Provided! Aborting Procedure!"},
        {"map name only",
         [](FormState& form, const std::string&) { form.type(Ctl::mapNameBox, "dm_x"); },
         EntryError::NoLongName, MessageIcon::Information,
         "Error 102:- No Long Map Name Provided! Aborting Procedure!"},
        // Several gaps at once: the first in check order is named.
        {"long name, custom folder, file name and output folder all missing",
         [](FormState& form, const std::string&) {
             // Long name, custom folder, file name and output folder are all missing, yet 102 is
             // the only one reported.
             form.type(Ctl::mapNameBox, "dm_x");
             chooseOtherFolder(form, "");
             form.type(Ctl::outputFolderBox, "");
         },
         EntryError::NoLongName, MessageIcon::Information,
         "Error 102:- No Long Map Name Provided! Aborting Procedure!"},
        {"custom folder, file name and output folder all missing",
         [](FormState& form, const std::string&) {
             form.type(Ctl::mapNameBox, "dm_x");
             form.type(Ctl::longNameBox, "X");
             chooseOtherFolder(form, "");
             form.type(Ctl::outputFolderBox, "");
         },
         EntryError::NoCustomFolder, MessageIcon::Critical,
         "Error 103:- You have specified that a custom folder be used for the mapshot, yet you "
         "have not provided the folder location." +
             kHint},
        {"file name and output folder both missing", filled([](FormState& f) {
             f.type(Ctl::mapshotFileBox, "");
             f.type(Ctl::outputFolderBox, "");
         }),
         EntryError::NoMapshotFile, MessageIcon::Critical,
         "Error 104:- You have Not specified a Mapshot filename." + kHint},
        {"custom folder and file name both empty",
         [](FormState& form, const std::string& folder) {
             // Both the custom folder and the file name are empty, and 103 comes before 104.
             fillRequiredEntries(form, folder);
             form.type(Ctl::mapshotFileBox, "");
             chooseOtherFolder(form, "");
         },
         EntryError::NoCustomFolder, MessageIcon::Critical,
         "Error 103:- You have specified that a custom folder be used for the mapshot, yet you "
         "have not provided the folder location." +
             kHint},
        {"no file name", filled([](FormState& f) { f.type(Ctl::mapshotFileBox, ""); }),
         EntryError::NoMapshotFile, MessageIcon::Critical,
         "Error 104:- You have Not specified a Mapshot filename." + kHint},
        {"no file name before a bad map name", filled([](FormState& f) {
             // The slash in the map name would give 106, but the missing file name is reported
             // first.
             f.type(Ctl::mapshotFileBox, "");
             f.type(Ctl::mapNameBox, "a/b");
         }),
         EntryError::NoMapshotFile, MessageIcon::Critical,
         "Error 104:- You have Not specified a Mapshot filename." + kHint},
        {"no output folder", filled([](FormState& f) { f.type(Ctl::outputFolderBox, ""); }),
         EntryError::NoOutputFolder, MessageIcon::Critical,
         "Error 105:- The Folder path is empty please provide a path!" + kHint},
        {"no output folder before a bad map name", filled([](FormState& f) {
             // Likewise the missing output folder, 105, outranks the quote that would make the map
             // name fail 106.
             f.type(Ctl::outputFolderBox, "");
             f.type(Ctl::mapNameBox, "a\"b");
         }),
         EntryError::NoOutputFolder, MessageIcon::Critical,
         "Error 105:- The Folder path is empty please provide a path!" + kHint},
        {"quote in the long name",
         filled([](FormState& f) { f.type(Ctl::longNameBox, "Jump \"Alpha\""); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Long Name", "\"")},
        {"tab in the long name", filled([](FormState& f) { f.type(Ctl::longNameBox, "a\tb"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Long Name", "U+0009")},
        {"line feed in the long name",
         filled([](FormState& f) { f.type(Ctl::longNameBox, "two\nlines"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Long Name", "U+000A")},
        {"delete in the long name", filled([](FormState& f) { f.type(Ctl::longNameBox, "a\x7f"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Long Name", "U+007F")},
        {"C1 control in the long name",
         filled([](FormState& f) { f.type(Ctl::longNameBox, "a\u0085"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Long Name", "U+0085")},
        {"map name outside the code page",
         filled([](FormState& f) { f.type(Ctl::mapNameBox, "dm_\u0100"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Map Name", "\u0100")},
        {"emoji typed into the complete path",
         filled([](FormState& f) { f.type(Ctl::mapshotPathBox, "shots/\U0001F600.tga"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Complete Path", "\U0001F600")},
        {"quote in the custom folder", filled([](FormState& f) { chooseOtherFolder(f, "a\"b/"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Complete Path", "\"")},
        {"typed player count", filled([](FormState& f) { f.type(Ctl::playerCountList, "1\"6"); }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Recommended Players", "\"")},
        {"second count of a range", filled([](FormState& f) {
             // The second count is only checked once the range option is picked; the passing case
             // with Number selected shows it is ignored otherwise.
             f.click(Ctl::playerRangeOption);
             f.type(Ctl::lastPlayerCountList, "2\t0");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Recommended Players", "U+0009")},
        {"bot name", filled([](FormState& f) {
             // The bot name is checked only because row 3 is turned on first.
             f.click(botCheckBox(3));
             f.type(botNameBox(3), "Jur\u0100t");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Bot Name 3", "\u0100")},
        {"team", filled([](FormState& f) {
             // A team is checked only under a team mode with its row on.
             f.click(Ctl::teamHolomatchCheckBox);
             f.click(botCheckBox(2));
             f.type(botTeamBox(2), "Re\"d");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical, cannotHold("Team 2", "\"")},
        {"speciality", filled([](FormState& f) {
             // A speciality needs a team mode, the Specialities box and its row. U+0001 is a
             // control character, so it is named by code point.
             f.click(Ctl::captureTheFlagCheckBox);
             f.click(Ctl::specialitiesCheckBox);
             f.click(botCheckBox(4));
             f.type(botSpecialityBox(4), "Med\x01ic");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Speciality 4", "U+0001")},
        // Of several offenders the first in file order is named.
        {"map name before long name", filled([](FormState& f) {
             // The euro sign passes because the code page holds it, so the first offender named is
             // U+0101. The map name is reported before the long name's quote, even though the long
             // name was typed first.
             f.type(Ctl::longNameBox, "\"");
             f.type(Ctl::mapNameBox, "dm_\u20ac\u0101");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Map Name", "\u0101")},
        {"complete path before player count", filled([](FormState& f) {
             // The tab in the file name surfaces in the Complete Path, which is checked before the
             // Recommended Players field.
             f.type(Ctl::playerCountList, "\t");
             f.type(Ctl::mapshotFileBox, "x\ty.tga");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Complete Path", "U+0009")},
        {"long name before a bot", filled([](FormState& f) {
             // The bot's quote is typed first, but the long name comes before any bot in file
             // order.
             f.click(Ctl::botCheckBox1);
             f.type(Ctl::botNameBox1, "\"");
             f.type(Ctl::longNameBox, "a\nb");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Long Name", "U+000A")},
        {"earlier row before later row", filled([](FormState& f) {
             // Row 5's name is typed first, yet row 2's team is named: rows go in order, before
             // the kind of field counts.
             f.click(Ctl::bombDiffusionCheckBox);
             f.click(botCheckBox(2));
             f.click(botCheckBox(5));
             f.type(botNameBox(5), "\"");
             f.type(botTeamBox(2), "\t");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Team 2", "U+0009")},
        {"name before team before speciality", filled([](FormState& f) {
             // Within row 6 the team is checked before the speciality, whatever the typing order.
             f.click(Ctl::bombDiffusionCheckBox);
             f.click(Ctl::specialitiesCheckBox);
             f.click(botCheckBox(6));
             f.type(botSpecialityBox(6), "\"");
             f.type(botTeamBox(6), "\u0100");
         }),
         EntryError::CharacterTheFileCanNotHold, MessageIcon::Critical,
         cannotHold("Team 6", "\u0100")},
    };
    return cases;
}

// A map name that must fail check 106, with a label for the trace.
struct BadMapName {
    const char* label;
    std::string name;
};

// Holds the characters reserved in Windows file names, control characters, and the names . and ..
// on their own. The nul entry is built with an explicit length of 4 so the embedded zero byte
// stays in the string.
const std::vector<BadMapName>& badMapNames() {
    static const std::vector<BadMapName> names = {
        {"slash", "maps/dm"},  {"backslash", "maps\\dm"},        {"colon", "c:dm"},
        {"star", "dm*"},       {"question mark", "dm?"},         {"quote", "dm\"x"},
        {"less than", "dm<x"}, {"greater than", "dm>x"},         {"bar", "dm|x"},
        {"tab", "dm\tx"},      {"nul", std::string("dm\0x", 4)}, {"line feed", "dm\n"},
        {"delete", "dm\x7f"},  {"C1 control", "dm\u0085"},       {"dot", "."},
        {"two dots", ".."},
    };
    return names;
}

// Snapshot of what a failed check must leave alone.
std::vector<Control> mainWindowState(const FormState& form) {
    // Copies each Control in main window order, so its fields can be compared after the command
    // has run.
    std::vector<Control> state;
    for (Ctl c : mainWindowOrder()) {
        state.push_back(form.control(c));
    }
    return state;
}

// Gives each test an empty temporary output folder. folder_ is its path with a trailing slash,
// handed to fillRequiredEntries as the output folder.
class Checks : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without a temporary folder the empty-folder checks would mean nothing, so the test stops
        // here.
        ASSERT_TRUE(output_.isValid());
        folder_ = output_.path().toStdString() + "/";
    }

    // Runs the command and expects the numbered error, the general one, and nothing else.
    void expectRefused(const Arrange& setup, EntryError error, MessageIcon icon,
                       const std::string& text) {
        // Both commands must refuse in the same way. Each gets a fresh form set up anew, so the
        // first run leaves nothing behind for the second.
        for (Ctl cmd : {Ctl::makeFileButton, Ctl::viewCodeButton}) {
            SCOPED_TRACE(std::string(controlName(cmd)));
            Form form;
            setup(*form, folder_);
            // Clearing after the setup means only the command's own messages are counted.
            form.messages.messages.clear();
            const auto before = mainWindowState(*form);

            ASSERT_EQ(form->click(cmd), UserAction::Done);
            const auto& messages = form.messages.messages;
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[0].icon, icon);
            // The title carries only the number, so NoMapshotFile gives Error:- 104 above a text
            // that begins with Error 104.
            EXPECT_EQ(messages[0].title, "Error:- " + std::to_string(numberOf(error)));
            EXPECT_EQ(messages[0].text, text);
            EXPECT_EQ(messages[1].icon, MessageIcon::Critical);
            EXPECT_EQ(messages[1].title, "Error!");
            EXPECT_EQ(messages[1].text, kAborted);
            // A refusal opens no preview, leaves the main window usable and writes no file into
            // the output folder.
            EXPECT_FALSE(form->windowOpen(Ctl::previewWindow));
            EXPECT_TRUE(form->enabled(Ctl::mainWindow));
            EXPECT_TRUE(QDir(output_.path()).isEmpty());

            // The text, value and enabled state of each main window control must match the
            // snapshot taken before the click.
            const auto after = mainWindowState(*form);
            for (std::size_t i = 0; i < after.size(); ++i) {
                SCOPED_TRACE(std::string(controlName(mainWindowOrder()[i])));
                EXPECT_EQ(after[i].text, before[i].text);
                EXPECT_EQ(after[i].value, before[i].value);
                EXPECT_EQ(after[i].enabled, before[i].enabled);
            }
        }
    }

    QTemporaryDir output_;
    std::string folder_;
};

TEST_F(Checks, EachFailureShowsItsErrorThenTheGeneralMessage) {
    for (const FailingCase& c : failingCases()) {
        SCOPED_TRACE(c.name);
        expectRefused(c.setup, c.error, c.icon, c.text);
    }
}

TEST_F(Checks, MapNameThatCanNotNameAFileIsError106) {
    const std::string text = "Error 106:- The Map Name can not be used as a file name." + kHint;
    for (const BadMapName& bad : badMapNames()) {
        SCOPED_TRACE(bad.label);
        // Each bad name goes into an otherwise filled form. Its copy is captured by value, so the
        // arranging function owns it.
        const std::string name = bad.name;
        expectRefused(filled([name](FormState& f) { f.type(Ctl::mapNameBox, name); }),
                      EntryError::MapNameNotAFileName, MessageIcon::Critical, text);
    }
}

struct PassingCase {
    const char* name;
    std::function<void(FormState&)> change;
};

// Each case must pass every check: Make MNI File shows exactly one message, titled File Created!,
// and the file exists at the output path.
TEST_F(Checks, ValuesTheFileCanHoldPass) {
    const PassingCase cases[] = {
        {"required entries only", [](FormState&) {}},
        {"long name of spaces", [](FormState& f) { f.type(Ctl::longNameBox, "   "); }},
        {"dots inside the map name", [](FormState& f) { f.type(Ctl::mapNameBox, "dm.jump"); }},
        {"three dots", [](FormState& f) { f.type(Ctl::mapNameBox, "..."); }},
        {"code page letters",
         [](FormState& f) { f.type(Ctl::longNameBox, "Caf\u00e9 \u20ac\u0153\u0178 \u00ff"); }},
        {"custom folder", [](FormState& f) { chooseOtherFolder(f, "level/pictures/"); }},
        // Values the file does not receive are not looked at.
        {"bad name in an unchecked row", [](FormState& f) { f.setText(botNameBox(2), "\""); }},
        {"bad team while no team mode is on",
         [](FormState& f) {
             // Row 1 is on, but with no team mode its team box is not written, so the tab is never
             // checked.
             f.click(Ctl::botCheckBox1);
             f.setText(Ctl::botTeamBox1, "\t");
         }},
        {"bad speciality while Specialities is off",
         [](FormState& f) {
             // Likewise the speciality is not written while Specialities is off, so U+0100 goes
             // unchecked.
             f.click(Ctl::botCheckBox1);
             f.setText(Ctl::botSpecialityBox1, "\u0100");
         }},
        {"bad second count while Number is selected",
         [](FormState& f) { f.setText(Ctl::lastPlayerCountList, "\""); }},
    };
    for (const PassingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        fillRequiredEntries(*form, folder_);
        c.change(*form);
        form.messages.messages.clear();
        ASSERT_EQ(form->click(Ctl::makeFileButton), UserAction::Done);
        ASSERT_EQ(form.messages.messages.size(), 1u);
        EXPECT_EQ(form.messages.messages[0].title, "File Created!");
        EXPECT_TRUE(QFile::exists(QString::fromStdString(outputPathOf(*form))));
        // Removing the file means the next case's existence check can only pass on that case's own
        // write.
        QFile::remove(QString::fromStdString(outputPathOf(*form)));
    }
}

// firstEntryError is false on a fresh form (no map name), true once the required entries are
// filled, and false again when the file name is emptied. Each failure shows only its numbered
// error; neither the general message nor a success message appears.
TEST_F(Checks, VerdictFollowsTheEntriesOfEachRun) {
    Form form;
    EXPECT_FALSE(firstEntryError(*form));
    fillRequiredEntries(*form, folder_);
    EXPECT_TRUE(firstEntryError(*form));
    form->type(Ctl::mapshotFileBox, "");
    EXPECT_FALSE(firstEntryError(*form));
    // The check itself writes nothing and reports no success.
    EXPECT_TRUE(QDir(output_.path()).isEmpty());
    EXPECT_EQ(form.messages.titles(), (std::vector<std::string>{"Error:- 101", "Error:- 104"}));
}

}  // namespace
}  // namespace plinthor

// Reset Fields returns the form to the state after start.
namespace plinthor {
namespace {

using testing::Form;

// Leaves hardly an entry at its default; with Holomatch off every modifier ends disabled,
// otherwise the four extra modifiers end checked.
void disturbEverything(FormState& form, bool holomatchOff) {
    form.type(Ctl::mapNameBox, "dm_x");
    form.type(Ctl::longNameBox, "X");
    form.type(Ctl::mapshotFileBox, "x.tga");
    form.choose(Ctl::mapshotFolderList, 4);
    form.type(Ctl::customFolderBox, "custom/");
    form.type(Ctl::outputFolderBox, "/tmp/elsewhere");
    form.click(Ctl::playerRangeOption);
    form.choose(Ctl::playerCountList, 3);
    form.choose(Ctl::lastPlayerCountList, 20);
    form.click(Ctl::teamHolomatchCheckBox);
    form.click(Ctl::captureTheFlagCheckBox);
    form.click(Ctl::bombDiffusionCheckBox);
    for (Ctl m : {Ctl::controlPointsCheckBox, Ctl::powerStruggleCheckBox, Ctl::oneFlagCheckBox,
                  Ctl::specialitiesCheckBox, Ctl::disintegrationCheckBox, Ctl::weaponScoreCheckBox,
                  Ctl::actionHeroCheckBox, Ctl::handicapCheckBox, Ctl::eliminationCheckBox}) {
        form.click(m);
    }
    // Each row is checked and given name entry k, team entry 1 and a speciality typed off the
    // list. The randomiser then runs, raising its count.
    for (int k = 1; k <= kBotRows; ++k) {
        form.click(botCheckBox(k));
        form.choose(botNameBox(k), k);
        form.choose(botTeamBox(k), 1);
        form.type(botSpecialityBox(k), "Cook");
    }
    form.click(Ctl::randomiseBotsButton);
    // Holomatch is clicked last, after every modifier is already on.
    if (holomatchOff) {
        form.click(Ctl::holomatchCheckBox);
    }
}

// Compares every control of the main window with a fresh form, except those listed.
void expectLikeFresh(const FormState& form, const Platform& platform,
                     const std::vector<Ctl>& except) {
    // The fresh form uses the same platform because defaults such as the output folder differ
    // between platforms.
    Form fresh(platform);
    for (Ctl c : mainWindowOrder()) {
        // The listed controls are ones the caller knows to differ from a fresh form.
        if (std::find(except.begin(), except.end(), c) != except.end()) {
            continue;
        }
        SCOPED_TRACE(std::string(controlName(c)));
        const Control& now = form.control(c);
        const Control& start = fresh->control(c);
        // Text, value, selected entry, enabled state and visible state must all match.
        EXPECT_EQ(now.text, start.text);
        EXPECT_EQ(now.value, start.value);
        EXPECT_EQ(now.selected, start.selected);
        EXPECT_EQ(now.enabled, start.enabled);
        EXPECT_EQ(now.visible, start.visible);
    }
}

TEST(ResetFields, ReturnsEveryEntryToItsStartState) {
    // Four runs: each platform, with Holomatch left on and with it turned off.
    for (const Platform& platform : {testing::unixPlatform(), testing::windowsPlatform()}) {
        for (bool holomatchOff : {false, true}) {
            SCOPED_TRACE(std::string(platform.windows ? "Windows" : "elsewhere") +
                         (holomatchOff ? ", Holomatch off" : ", Holomatch on"));
            Form form(platform);
            disturbEverything(*form, holomatchOff);
            const std::string randomised = form->text(Ctl::randomisedNote);
            // The note must have moved from its start value; otherwise keeping it across the reset
            // would prove nothing.
            ASSERT_NE(randomised, "Randomised 0 times");
            form.messages.messages.clear();

            ASSERT_EQ(form->click(Ctl::resetFieldsButton), UserAction::Done);
            // The reset shows no message box.
            EXPECT_TRUE(form.messages.messages.empty());
            // The hidden second count gets "5", unlike at start, and the randomiser's count stays.
            expectLikeFresh(*form, platform, {Ctl::lastPlayerCountList, Ctl::randomisedNote});
            EXPECT_EQ(form->text(Ctl::lastPlayerCountList), "5");
            EXPECT_FALSE(form->visible(Ctl::lastPlayerCountList));
            EXPECT_EQ(form->text(Ctl::randomisedNote), randomised);
            EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/");
            EXPECT_EQ(form->text(Ctl::outputFolderBox),
                      platform.windows ? "C:\\" : "/home/mapper/");
        }
    }
}

// Under the RPG lock, Reset Fields resets the rest but keeps RPG checked and enabled. It leaves
// every row box unchecked and disabled, unlike a fresh form, hence the exceptions.
TEST(ResetFields, DuringTheLockKeepsTheLockAndTheBotBoxesDisabled) {
    Form form;
    disturbEverything(*form, false);
    form->click(Ctl::rpgCheckBox);
    ASSERT_EQ(form->click(Ctl::resetFieldsButton), UserAction::Done);

    std::vector<Ctl> except = {Ctl::lastPlayerCountList, Ctl::randomisedNote, Ctl::rpgCheckBox};
    for (int k = 1; k <= kBotRows; ++k) {
        except.push_back(botCheckBox(k));
    }
    expectLikeFresh(*form, testing::unixPlatform(), except);
    EXPECT_EQ(form->value(Ctl::rpgCheckBox), 1);
    EXPECT_TRUE(form->enabled(Ctl::rpgCheckBox));
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form->value(botCheckBox(k)), 0);
        EXPECT_FALSE(form->enabled(botCheckBox(k)));
    }
}

// Reset Fields drops nothing unasked: entries not written yet are written, dropped or kept as the
// user answers the question closing asks; written or untouched entries are reset at once.
TEST(ResetFields, AsksBeforeDroppingUnwrittenEntries) {
    // typed says whether the required entries are filled in. requiredFilled false empties the long
    // name, so a write would fail its check. answer replies to the question, and the last three
    // fields are the expected outcomes.
    struct Case {
        const char* name;
        bool typed;
        bool requiredFilled;
        CloseChoice answer;
        bool asked;
        bool reset;
        bool written;
    };
    // An untouched form resets without asking. Cancel keeps everything, Discard resets without a
    // file, and Write writes and then resets. A write refused by the check (no long name) neither
    // writes nor resets.
    const Case cases[] = {
        {"untouched", false, true, CloseChoice::Cancel, false, true, false},
        {"cancelled", true, true, CloseChoice::Cancel, true, false, false},
        {"discarded", true, true, CloseChoice::Discard, true, true, false},
        {"written", true, true, CloseChoice::Write, true, true, true},
        {"written but refused by the check", true, false, CloseChoice::Write, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        Form form;
        if (c.typed) {
            fillRequiredEntries(*form, folder.path().toStdString() + "/");
            if (!c.requiredFilled) {
                form->type(Ctl::longNameBox, "");
            }
        }
        // The queued answer replies to the question the reset may ask.
        form.messages.closeAnswers = {c.answer};
        ASSERT_EQ(form->click(Ctl::resetFieldsButton), UserAction::Done);
        if (c.asked) {
            ASSERT_EQ(form.messages.questions.size(), 1u);
            EXPECT_EQ(form.messages.questions.front().title, "Kestrune's Plinthor");
            EXPECT_EQ(form.messages.questions.front().text,
                      "Write the map information file before resetting the fields?");
        } else {
            EXPECT_TRUE(form.messages.questions.empty());
        }
        // The map name that fillRequiredEntries types, dm_jumpstation, stays only when the reset
        // did not happen.
        EXPECT_EQ(form->text(Ctl::mapNameBox), c.reset || !c.typed ? "" : "dm_jumpstation");
        // The written file is named from the map name plus .mni, in the folder passed as the
        // output folder.
        EXPECT_EQ(QDir(folder.path()).exists(QStringLiteral("dm_jumpstation.mni")), c.written);
        if (c.reset) {
            expectLikeFresh(*form, testing::unixPlatform(),
                            {Ctl::lastPlayerCountList, Ctl::randomisedNote});
        }
    }
}

}  // namespace
}  // namespace plinthor
