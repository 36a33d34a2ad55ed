// The map information file the form writes: its text, the file written, and the form read back.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "form/commands.h"
#include "form/formmapping.h"
#include "form/loadfile.h"
#include "form/optionboxes.h"
#include "form/startvalues.h"
#include "formtest.h"
#include "mapfile/appidentity.h"
#include "mapfile/encoding.h"
#include "mapfile/mapreader.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "samplemaps.h"
#include "script/actionline.h"

namespace plinthor {
namespace {

using testing::exampleMap;
using testing::Form;
using testing::readFile;

const std::string kGolden = PLINTHOR_TEST_DATA "/dm_jumpstation.mni";

TEST(MapText, ExampleMatchesTheGoldenFileByteForByte) {
    EXPECT_EQ(renderMapText(exampleMap(), TextLayout::File), readFile(kGolden));
}

TEST(MapText, PreviewDiffersByExactlyOneEmptyLineAfterTheHeader) {
    std::string file = renderMapText(exampleMap(), TextLayout::File);
    const std::string preview = renderMapText(exampleMap(), TextLayout::Preview);
    const std::string header = "Version " PLINTHOR_PROJECT_VERSION "\r\n\r\n";
    const auto at = file.find(header);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(file.substr(at + header.size(), 2), "\r\n");
    file.erase(at + header.size(), 2);
    EXPECT_EQ(preview, file);
}

TEST(MapText, EmptyFormKeepsEveryFixedLine) {
    const std::string text = renderMapText(MapInfo{}, TextLayout::File);
    EXPECT_EQ(text,
              "// .mni Created By Kestrune's EF2 Plinthor.\r\n"
              "// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION
              "\r\n\r\n"
              "\r\n"
              "LevelProperties\r\n"
              "{\r\n"
              "mapname          \"\"\r\n"
              "longmapname          \"\"\r\n"
              "screenshot          \"\"\r\n"
              "\r\n"
              "\r\n"
              "\r\n"
              "}\r\n");
}

TEST(MapText, BotBlocksCarryOnlyTheLinesTheyHave) {
    MapInfo info;
    info.specialties = true;
    info.bots = {{1, "Alaw", std::nullopt, std::nullopt},
                 {3, "Tuvok", std::string("Blue"), std::string("Sniper")}};
    const std::string text = renderMapText(info, TextLayout::File);
    EXPECT_NE(text.find("\r\nspecialties\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("    BotAssignment\r\n"
                        "    {\r\n"
                        "        name            \"Alaw\"\r\n"
                        "    }\r\n"
                        "    BotAssignment\r\n"
                        "    {\r\n"
                        "        name            \"Tuvok\"\r\n"
                        "        team            \"Blue\"\r\n"
                        "        specialty            \"Sniper\"\r\n"
                        "    }\r\n"
                        "}\r\n"),
              std::string::npos);
}

TEST(MapFileWriting, WritesWindows1252AndReplacesAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("dm.mni").toStdString();
    ASSERT_TRUE(writeFileAtomically(path, std::string(5000, 'x')).ok);

    MapInfo info = exampleMap();
    info.longName = "Caf\xC3\xA9";
    const WriteResult result = writeMapFile(path, info);
    ASSERT_TRUE(result.ok) << result.error;
    const std::string written = readFile(path);
    EXPECT_NE(written.find("longmapname          \"Caf\xE9\"\r\n"), std::string::npos);
    EXPECT_EQ(written.size(), renderMapText(info, TextLayout::File).size() - 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(MapFileWriting, TheFormWritesTheExampleIntoAFolderTypedWithoutSeparator) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Form form;
    testing::fillExampleMap(*form, dir.path().toStdString());  // no trailing "/"
    form->click(Ctl::makeFileButton);

    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(form.messages.messages[0].text,
              "The File dm_jumpstation.mni has been created, in folder " +
                  dir.path().toStdString() + "/");
    EXPECT_EQ(readFile(dir.filePath("dm_jumpstation.mni").toStdString()), readFile(kGolden));
}

// Every game type, every modifier, Specialities, a range and seven bots with team and speciality,
// entered as a user would: the file must match one written out by hand, byte for byte, so every
// keyword and its place in the file is checked.
TEST(MapFileWriting, EveryBoxAndBotThroughTheFormMatchesTheHandWrittenFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Form form;
    form->type(Ctl::mapNameBox, "dm_fullhouse");
    form->type(Ctl::longNameBox, "Full House Arena");
    form->choose(Ctl::mapshotFolderList, 1);  // "levelshots/"
    form->type(Ctl::mapshotFileBox, "dm_fullhouse.jpg");
    form->type(Ctl::outputFolderBox, dir.path().toStdString());
    for (Ctl box :
         {Ctl::teamHolomatchCheckBox, Ctl::captureTheFlagCheckBox, Ctl::bombDiffusionCheckBox,
          Ctl::controlPointsCheckBox, Ctl::powerStruggleCheckBox, Ctl::oneFlagCheckBox,
          Ctl::specialitiesCheckBox, Ctl::playerRangeOption}) {
        ASSERT_EQ(form->click(box), UserAction::Done) << controlName(box);
    }
    form->choose(Ctl::playerCountList, 7);       // "8"
    form->choose(Ctl::lastPlayerCountList, 15);  // "16"
    struct Bot {
        int name, team, speciality;
    };
    // The hand-written file's seven bots, in the first rows.
    const Bot bots[] = {{2, 0, 3},  {3, 1, 0},  {8, 0, 4}, {9, 1, 5},
                        {23, 0, 2}, {24, 1, 1}, {15, 1, 4}};
    static_assert(sizeof(bots) / sizeof(bots[0]) <= std::size_t{kBotRows});
    for (int k = 1; k <= static_cast<int>(std::size(bots)); ++k) {
        const Bot& bot = bots[k - 1];
        ASSERT_EQ(form->click(botCheckBox(k)), UserAction::Done);
        form->choose(botNameBox(k), bot.name);
        form->choose(botTeamBox(k), bot.team);
        form->choose(botSpecialityBox(k), bot.speciality);
    }
    for (Ctl box : kModifiers) {
        ASSERT_EQ(form->value(box), 1) << controlName(box);
    }

    form->click(Ctl::makeFileButton);
    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(readFile((dir.path() + "/dm_fullhouse.mni").toStdString()),
              readFile(PLINTHOR_TEST_DATA "/dm_fullhouse.mni"));
}

TEST(DefaultOutputFolder, IsTheHomeFolderOutsideWindowsAndCDriveOnWindows) {
    EXPECT_EQ(Form(testing::unixPlatform())->text(Ctl::outputFolderBox), "/home/mapper/");
    EXPECT_EQ(Form(testing::windowsPlatform())->text(Ctl::outputFolderBox), "C:\\");
    Platform rootHome = testing::unixPlatform();
    rootHome.homeFolder = "/";
    EXPECT_EQ(Form(rootHome)->text(Ctl::outputFolderBox), "/");
}

}  // namespace
}  // namespace plinthor

// Every form the user can fill in and write opens back into the same form, and writes the same
// bytes again: tried on many random forms, each filled in by user actions over every control and
// with the texts the boxes accept. A failure is shrunk to the fewest actions that still fail.
namespace plinthor {
namespace {

using testing::Form;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kForms = 2000;  // ten times slower under the sanitizers; the plain run has 10000
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kForms = 2000;
#else
constexpr int kForms = 10000;
#endif
#else
constexpr int kForms = 10000;
#endif

// Texts every box that goes into the file accepts and a file can hold: the lists' own entries are
// chosen instead. Among them are those the reader once took for something else: a team of one's
// own, counts that are words or hold hyphens, comment marks, braces and blanks at either end.
const std::vector<std::string> kTypedTexts = {
    "",
    " ",
    "Green",
    "blue",
    "RED",
    "a few",
    "1-2",
    "-",
    "8 - 16",
    "007",
    "99",
    "x//y",
    "// no",
    "{",
    "}",
    "  padded  ",
    "a\\b",
    "Other...",
    "Caf\xC3\xA9 \xE2\x82\xAC",
    "\xC3\x86r\xC3\xB8",
    "it's",
    "BotAssignment",
    "#1",
    "\xC2\xA0",
    // As long as a box takes, in characters of one byte and of two.
    std::string(kLongestValue, 'w'),
    [] {
        std::string text;
        for (std::size_t i = 0; i < kLongestValue; ++i) {
            text += "\xC3\xA9";
        }
        return text;
    }(),
};
// Names a file may be called by, never empty: the checks ask for one.
const std::vector<std::string> kNames = {"dm_x", "ctf caf\xC3\xA9", "a b", "x-y", "{", "~"};
const std::vector<std::string> kFolders = {"levels/", "a\\b\\", "x", "//", ""};

std::string name(Ctl c) {
    return std::string(controlName(c));
}

// One random form as the user's actions from a fresh window, every control reached.
std::vector<std::string> randomForm(std::mt19937& rng) {
    auto pick = [&rng](const auto& list) -> const auto& {
        return list[rng() % list.size()];
    };
    auto chance = [&rng](int percent) { return static_cast<int>(rng() % 100) < percent; };
    std::vector<std::string> actions;
    actions.push_back("type txtMapName " + pick(kNames));
    const std::string& longName = pick(kTypedTexts);
    actions.push_back("type txtLongName " + (longName.empty() ? std::string("Long") : longName));
    static const std::vector<Control> design = controlsAtStart(testing::unixPlatform());
    actions.push_back("choose cmbscreenlist " +
                      pick(design[indexOf(Ctl::mapshotFolderList)].entries));
    if (actions.back() == "choose cmbscreenlist Other...") {
        actions.push_back("type txtfolderpath2 " + std::string(chance(80) ? "custom/" : "c"));
    } else if (chance(10)) {
        actions.push_back("type cmbscreenlist " + pick(kFolders));
    }
    actions.push_back("type txtfilename " + std::string(chance(50) ? "shot.tga" : pick(kNames)));
    if (chance(15)) {
        actions.push_back("type txtcompletepath " + pick(kTypedTexts));
    }
    for (Ctl box : {Ctl::holomatchCheckBox, Ctl::teamHolomatchCheckBox, Ctl::captureTheFlagCheckBox,
                    Ctl::bombDiffusionCheckBox}) {
        if (chance(40)) {
            actions.push_back("click " + name(box));
        }
    }
    for (Ctl box :
         {Ctl::disintegrationCheckBox, Ctl::weaponScoreCheckBox, Ctl::controlPointsCheckBox,
          Ctl::powerStruggleCheckBox, Ctl::oneFlagCheckBox, Ctl::actionHeroCheckBox,
          Ctl::handicapCheckBox, Ctl::eliminationCheckBox, Ctl::specialitiesCheckBox}) {
        if (chance(40)) {
            actions.push_back("click " + name(box));
        }
    }
    if (chance(50)) {
        actions.push_back("click optbotrange");
    }
    for (Ctl count : {Ctl::playerCountList, Ctl::lastPlayerCountList}) {
        if (chance(50)) {
            actions.push_back("choose " + name(count) + " " + std::to_string(1 + rng() % 40));
        } else if (chance(50)) {
            actions.push_back("type " + name(count) + " " + pick(kTypedTexts));
        }
    }
    for (int k = 1; k <= kBotRows; ++k) {
        if (!chance(40)) {
            continue;
        }
        actions.push_back("click " + name(botCheckBox(k)));
        for (Ctl list : {botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            if (chance(40)) {
                actions.push_back("type " + name(list) + " " + pick(kTypedTexts));
            } else if (chance(50)) {
                actions.push_back("choose " + name(list) + " " +
                                  pick(design[indexOf(list)].entries));
            }
        }
    }
    if (chance(10)) {
        actions.push_back("click cmdrnd");
    }
    if (chance(5)) {
        actions.push_back("click chkrpg");
    }
    return actions;
}

// What the file says of the form, and the controls that say it, one line each. Left aside is
// only what no file records: which rows the bots were in (they fill the rows from the first),
// how a typed mapshot path splits into folder and name, the RPG lock (its values remain), a
// range's end while a number is chosen, and whether a count holding a hyphen was one count or
// a range: both are the same text in the file.
std::string carried(const FormState& form, bool withCountMode) {
    std::ostringstream out;
    for (Ctl c : {Ctl::mapNameBox, Ctl::longNameBox, Ctl::mapshotPathBox}) {
        out << controlName(c) << " = " << form.text(c) << '\n';
    }
    for (const OptionBox& row : kOptionBoxes) {
        if (row.box != Ctl::rpgCheckBox) {
            out << controlName(row.box) << " = " << form.value(row.box) << '\n';
        }
    }
    const bool range = form.value(Ctl::playerRangeOption) == 1;
    const std::string& first = form.text(Ctl::playerCountList);
    out << "players = " << first << (range ? "-" + form.text(Ctl::lastPlayerCountList) : "")
        << '\n';
    if (withCountMode) {
        out << "range = " << range << '\n';
    }
    int row = 0;
    for (int k = 1; k <= kBotRows; ++k) {
        if (form.value(botCheckBox(k)) != 1) {
            continue;
        }
        out << "bot " << ++row << " = " << form.text(botNameBox(k));
        for (Ctl list : {botTeamBox(k), botSpecialityBox(k)}) {
            out << " | " << (form.enabled(list) ? form.text(list) : "(off)");
        }
        out << '\n';
    }
    return out.str();
}

struct Trial {
    std::string failure;   // empty when the form came back
    bool checked = false;  // whether the form passed the checks at all
};

// Fills a form in, writes it, opens the bytes into a fresh form and writes that again. version
// names another version for the header, as an earlier Plinthor wrote it.
Trial tryForm(const std::vector<std::string>& actions, const std::string& version) {
    Trial trial;
    Form first;
    first->type(Ctl::outputFolderBox, "/maps/");
    for (const std::string& action : actions) {
        if (const ActionResult result = performAction(*first, parseActionLine(action));
            !result.error.empty()) {
            trial.failure = action + ": " + result.error;
            return trial;
        }
    }
    if (!firstEntryError(*first)) {
        return trial;
    }
    trial.checked = true;
    EncodedFile written = encodeMapFile(mapInfoOf(*first));
    if (!written.error.empty()) {
        trial.failure = "not written: " + written.error;
        return trial;
    }
    if (!version.empty()) {
        const std::string current = "Version " + versionText() + "\r\n";
        const std::size_t at = written.bytes.find(current);
        written.bytes.replace(at, current.size(), "Version " + version + "\r\n");
    }
    const ReadOutcome outcome = readMapText(written.bytes);
    if (!outcome.contents) {
        trial.failure = "refused: " + readFault(outcome) + "\n" + written.bytes;
        return trial;
    }
    Form second;
    const std::vector<LeftOutLine> leftOut =
        loadMapContents(*second, *outcome.contents, "/maps/" + first->text(Ctl::mapNameBox));
    if (!leftOut.empty()) {
        trial.failure = "line " + std::to_string(leftOut[0].line) +
                        " left out: " + leftOut[0].reason + "\n" + written.bytes;
        return trial;
    }
    if (!second->openedFile().kept.empty()) {
        trial.failure = "kept \"" + second->openedFile().kept[0].text + "\"\n" + written.bytes;
        return trial;
    }
    const EncodedFile again = encodeMapFile(mapInfoOf(*second));
    if (again.bytes != written.bytes) {
        trial.failure =
            "written again differently:\n" + again.bytes + "\nagainst\n" + written.bytes;
        return trial;
    }
    // A path composed from a folder of the list splits back into the same two parts.
    const std::string& listed = first->text(Ctl::mapshotFolderList);
    const std::string& fileName = first->text(Ctl::mapshotFileBox);
    if (first->control(Ctl::mapshotFolderList).selected >= 0 && listed != kOtherFolder &&
        first->text(Ctl::mapshotPathBox) == listed + fileName &&
        fileName.find_first_of("/\\") == std::string::npos &&
        (second->text(Ctl::mapshotFolderList) != listed ||
         second->text(Ctl::mapshotFileBox) != fileName)) {
        trial.failure = "the mapshot path splits into \"" + second->text(Ctl::mapshotFolderList) +
                        "\" and \"" + second->text(Ctl::mapshotFileBox) + "\"";
        return trial;
    }
    const bool countMode = first->text(Ctl::playerCountList).find('-') == std::string::npos;
    if (carried(*second, countMode) != carried(*first, countMode)) {
        trial.failure = "opened into another form:\n" + carried(*second, countMode) + "against\n" +
                        carried(*first, countMode);
    }
    return trial;
}

// The fewest of the actions that still fail, taken away one at a time from the end.
std::vector<std::string> shrink(std::vector<std::string> actions, const std::string& version) {
    for (bool smaller = true; smaller;) {
        smaller = false;
        for (std::size_t i = actions.size(); i-- > 0;) {
            std::vector<std::string> fewer = actions;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            if (!tryForm(fewer, version).failure.empty()) {
                actions = std::move(fewer);
                smaller = true;
            }
        }
    }
    return actions;
}

std::string joined(const std::vector<std::string>& actions) {
    std::string text;
    for (const std::string& action : actions) {
        text += "  " + action + "\n";
    }
    return text;
}

TEST(RoundTrip, EveryRandomFormOpensBackToTheSameFormAndWritesTheSameBytes) {
    std::mt19937 rng(20261213);
    const std::vector<std::string> versions = {"", "", "", "1.0.2", "1.0.0", "0.9 beta"};
    int checked = 0;
    for (int i = 0; i < kForms; ++i) {
        const std::vector<std::string> actions = randomForm(rng);
        const std::string& version = versions[rng() % versions.size()];
        const Trial trial = tryForm(actions, version);
        checked += trial.checked ? 1 : 0;
        if (!trial.failure.empty()) {
            const std::vector<std::string> smallest = shrink(actions, version);
            FAIL() << "form " << i << (version.empty() ? "" : ", header of version " + version)
                   << ": " << tryForm(smallest, version).failure << "\nsmallest form:\n"
                   << joined(smallest);
        }
    }
    // Nearly every form passes the checks: only those are written, so only those prove anything.
    EXPECT_GE(checked, kForms * 9 / 10);
}

// The window's boxes, the script and the reader hold a value to the same length: typing more
// keeps as many characters as the box takes, and a file's longer value is cut there and listed.
TEST(RoundTrip, OneLengthLimitForTypingAndReading) {
    std::string tooLong;
    for (std::size_t i = 0; i <= kLongestValue; ++i) {
        tooLong += "\xC3\xA9";
    }
    const std::string longest = tooLong.substr(2);
    Form form;
    for (Ctl c : {Ctl::mapNameBox, Ctl::longNameBox, Ctl::playerCountList, Ctl::mapshotFileBox}) {
        form->type(c, tooLong);
        EXPECT_EQ(form->text(c), longest) << controlName(c);
    }
    form->type(Ctl::mapshotPathBox, tooLong + tooLong);
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), tooLong + tooLong.substr(4));
    form->type(Ctl::outputFolderBox, tooLong);  // a folder on disk, not a value of the file
    EXPECT_EQ(form->text(Ctl::outputFolderBox), tooLong);

    const std::string file = "LevelProperties\r\n{\r\nmapname \"" + longest +
                             "\"\r\nlongmapname \"" + tooLong + "\"\r\n}\r\n";
    const ReadOutcome outcome = readMapText(file);
    ASSERT_TRUE(outcome.contents) << readFault(outcome);
    Form opened;
    const std::vector<LeftOutLine> leftOut =
        loadMapContents(*opened, *outcome.contents, "/maps/x.mni");
    EXPECT_EQ(opened->text(Ctl::mapNameBox), longest);
    EXPECT_EQ(opened->text(Ctl::longNameBox), longest);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].line, 4);
    EXPECT_NE(leftOut[0].reason.find("longer than the 1024 characters the form holds"),
              std::string::npos)
        << leftOut[0].reason;
}

}  // namespace
}  // namespace plinthor
