// The text of the map information file, its encoding and the output path.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "formtest.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/optionboxes.h"
#include "mapfile/encoding.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "samplemaps.h"

namespace plinthor {
namespace {

using testing::exampleMap;
using testing::Form;
using testing::readFile;

// PLINTHOR_TEST_DATA is a string literal, so the path is built by literal concatenation.
const std::string kGolden = PLINTHOR_TEST_DATA "/dm_jumpstation.mni";

TEST(MapText, ExampleMatchesTheGoldenFileByteForByte) {
    EXPECT_EQ(renderMapText(exampleMap(), TextLayout::File), readFile(kGolden));
}

// Preview text drops one CRLF right after the header. The test finds the header, checks that the
// next two bytes are CRLF, erases them, and then needs the rest to be equal.
TEST(MapText, PreviewDiffersByExactlyOneEmptyLineAfterTheHeader) {
    std::string file = renderMapText(exampleMap(), TextLayout::File);
    const std::string preview = renderMapText(exampleMap(), TextLayout::Preview);
    const std::string header = "Version 1.0.3\r\n\r\n";
    const auto at = file.find(header);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(file.substr(at + header.size(), 2), "\r\n");
    file.erase(at + header.size(), 2);
    EXPECT_EQ(preview, file);
}

// An empty MapInfo still writes every fixed line, with empty quoted values and the blank lines of
// sections that hold nothing.
TEST(MapText, EmptyFormKeepsEveryFixedLine) {
    const std::string text = renderMapText(MapInfo{}, TextLayout::File);
    EXPECT_EQ(text,
              "// .mni Created By Kestrune's EF2 Plinthor.\r\n"
              "// Created with Kestrune's Plinthor, Version 1.0.3\r\n\r\n"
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

// Team and specialty are optional, so the first bot's block holds only its name. The specialties
// flag writes its own keyword line.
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

struct JoinCase {
    const char* folder;
    bool windows;
    const char* expected;
};

// On Windows both backslash and slash count as a separator. Elsewhere only slash counts, so
// "maps\\" gains a slash.
TEST(OutputPath, AddsTheSeparatorOnlyWhenTheFolderLacksOne) {
    const JoinCase cases[] = {
        {"C:\\", true, "C:\\dm.mni"},
        {"C:\\maps", true, "C:\\maps\\dm.mni"},
        {"C:/maps/", true, "C:/maps/dm.mni"},
        {"/home/mapper/", false, "/home/mapper/dm.mni"},
        {"/home/mapper", false, "/home/mapper/dm.mni"},
        {"maps\\", false, "maps\\/dm.mni"},  // a backslash is no separator outside Windows
        {"/", false, "/dm.mni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(joinOutputPath(c.folder, "dm.mni", c.windows), c.expected);
    }
}

// With a second argument, toWindows1252 reports the first code point it cannot encode; malformed
// input is reported as 0xFFFD.
TEST(Windows1252, EncodesItsCharactersAndRefusesTheRest) {
    EXPECT_EQ(toWindows1252("Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C"),
              std::string("Caf\xE9 \x80\x93"));
    EXPECT_EQ(toWindows1252("\xC5\xB8\xC3\xBF"), std::string("\x9F\xFF"));  // Ÿ and ÿ

    struct Refused {
        const char* utf8;
        char32_t bad;
    };
    const Refused refused[] = {
        {"a\xC5\x81z", 0x0141},         // Ł is not in the code page
        {"\xE6\x97\xA5", 0x65E5},       // CJK
        {"\xC2\x81", 0x0081},           // a C1 control has no byte
        {"ab\xFF", 0xFFFD},             // malformed UTF-8
        {"\xF0\x9F\x98\x80", 0x1F600},  // outside the BMP
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.utf8);
        // bad starts at 0, so a match proves the function wrote the refused code point.
        char32_t bad = 0;
        EXPECT_FALSE(toWindows1252(r.utf8, &bad).has_value());
        EXPECT_EQ(bad, r.bad);
    }
}

// Double quotes and control characters, including 0x7F and a C1 code point, are refused. So are
// code points the code page lacks. Backslash and apostrophe are allowed.
TEST(Windows1252, QuotedValuesRefuseQuotesAndControlCharacters) {
    for (char32_t cp :
         {U'"', U'\n', U'\r', U'\t', char32_t(0x7F), char32_t(0x9D), char32_t(0x141)}) {
        EXPECT_FALSE(fitsQuotedValue(cp)) << static_cast<unsigned>(cp);
    }
    for (char32_t cp : {U'a', U'\\', U'\'', U' ', char32_t(0xE9), char32_t(0x20AC)}) {
        EXPECT_TRUE(fitsQuotedValue(cp)) << static_cast<unsigned>(cp);
    }
}

TEST(MapFileWriting, WritesWindows1252AndReplacesAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("dm.mni").toStdString();
    // A 5000-byte file that is longer than the map text, so a partial overwrite would leave
    // trailing bytes and fail the size check.
    ASSERT_TRUE(writeFileAtomically(path, std::string(5000, 'x')).ok);

    MapInfo info = exampleMap();
    info.longName = "Caf\xC3\xA9";
    const WriteResult result = writeMapFile(path, info);
    ASSERT_TRUE(result.ok) << result.error;
    const std::string written = readFile(path);
    EXPECT_NE(written.find("longmapname          \"Caf\xE9\"\r\n"), std::string::npos);
    // The two UTF-8 bytes of the long name's last character become one byte in the code page, so
    // the file is exactly one byte shorter than the rendered text.
    EXPECT_EQ(written.size(), renderMapText(info, TextLayout::File).size() - 1);
    // Only one file is left in the folder: writing leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(MapFileWriting, TheFormWritesTheExampleIntoAFolderTypedWithoutSeparator) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Form form;
    // The folder is typed without a separator; the form adds "/" before the file name, and the
    // message shows it.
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
    // Each number is an index into the bot's name, team or speciality list; there are exactly
    // kBotRows rows, and every one is turned on.
    const Bot bots[kBotRows] = {{2, 0, 3},  {3, 1, 0},  {8, 0, 4}, {9, 1, 5},
                                {23, 0, 2}, {24, 1, 1}, {15, 1, 4}};
    for (int k = 1; k <= kBotRows; ++k) {
        const Bot& bot = bots[k - 1];
        ASSERT_EQ(form->click(botCheckBox(k)), UserAction::Done);
        form->choose(botNameBox(k), bot.name);
        form->choose(botTeamBox(k), bot.team);
        form->choose(botSpecialityBox(k), bot.speciality);
    }
    // After the clicks above, every modifier must be set, so the file shows each one's keyword.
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
    // A home of "/" is used as it is, without a doubled separator.
    rootHome.homeFolder = "/";
    EXPECT_EQ(Form(rootHome)->text(Ctl::outputFolderBox), "/");
}

}  // namespace
}  // namespace plinthor
