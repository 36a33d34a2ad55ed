// Reading a map information file: the writer's own files, hand-edited ones, and files refused.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>

#include "mapfile/encoding.h"
#include "mapfile/mapreader.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "samplemaps.h"

namespace plinthor {
namespace {

using testing::exampleMap;
using testing::fullMap;
using testing::mapInfoOfContents;

// The test data folder comes in as a string literal, joined to the file name at compile time.
const std::string kGolden = PLINTHOR_TEST_DATA "/dm_jumpstation.mni";

// Comparing field by field lets a failure name the field. The bot count is asserted before the
// loop indexes both lists, and the trace numbers bots from 1.
void expectSameMap(const MapInfo& read, const MapInfo& written) {
    EXPECT_EQ(read.mapName, written.mapName);
    EXPECT_EQ(read.longName, written.longName);
    EXPECT_EQ(read.screenshot, written.screenshot);
    EXPECT_EQ(read.gametypes, written.gametypes);
    EXPECT_EQ(read.modifiers, written.modifiers);
    EXPECT_EQ(read.specialties, written.specialties);
    EXPECT_EQ(read.recommendedPlayers, written.recommendedPlayers);
    ASSERT_EQ(read.bots.size(), written.bots.size());
    for (std::size_t i = 0; i < read.bots.size(); ++i) {
        SCOPED_TRACE("bot " + std::to_string(i + 1));
        EXPECT_EQ(read.bots[i].row, written.bots[i].row);
        EXPECT_EQ(read.bots[i].name, written.bots[i].name);
        EXPECT_EQ(read.bots[i].team, written.bots[i].team);
        EXPECT_EQ(read.bots[i].speciality, written.bots[i].speciality);
    }
}

// Every value with its line, one a line, so that a table can say what a file must read as.
std::string dump(const MapFileContents& contents) {
    // Fields are written in a fixed order, not the file's, so expected strings follow this order
    // whatever order the file used. value() ends no line, which lets a bot's name, team and
    // specialty share one output line. Absent optional values print nothing.
    std::ostringstream out;
    const auto value = [&](const char* keyword, const Located<std::string>& located) {
        out << keyword << ' ' << located.line << " \"" << located.value << "\"";
    };
    const auto single = [&](const char* keyword,
                            const std::optional<Located<std::string>>& located) {
        if (located) {
            value(keyword, *located);
            out << '\n';
        }
    };
    out << "LevelProperties " << contents.levelPropertiesLine << '\n';
    single("mapname", contents.mapName);
    single("longmapname", contents.longName);
    single("screenshot", contents.screenshot);
    for (const auto& gametype : contents.gametypes) {
        value("gametype", gametype);
        out << '\n';
    }
    for (const auto& modifier : contents.modifiers) {
        value("modifier", modifier);
        out << '\n';
    }
    if (contents.specialtiesLine) {
        out << "specialties " << *contents.specialtiesLine << '\n';
    }
    single("recommendedplayers", contents.recommendedPlayers);
    for (const ReadBot& bot : contents.bots) {
        out << "bot " << bot.line << ": ";
        value("name", bot.name);
        if (bot.team) {
            value(", team", *bot.team);
        }
        if (bot.speciality) {
            value(", specialty", *bot.speciality);
        }
        out << '\n';
    }
    for (const SkippedLine& skipped : contents.skipped) {
        out << "skipped " << skipped.line << " \"" << skipped.text << "\": " << skipped.reason
            << '\n';
    }
    return out.str();
}

// The golden file must give the example map and also the line of each value. It has no specialties
// line, no specialty for either bot and no skipped lines.
TEST(MapReaderRoundTrip, TheGoldenFileReadsBackAsTheExample) {
    const ReadOutcome outcome = readMapFile(kGolden);
    // readFault is built only when the assertion fails, to show why the file was refused.
    ASSERT_TRUE(outcome.contents) << readFault(outcome);
    EXPECT_EQ(outcome.failure, ReadFailure::None);
    expectSameMap(mapInfoOfContents(*outcome.contents), exampleMap());
    EXPECT_EQ(dump(*outcome.contents),
              "LevelProperties 5\n"
              "mapname 7 \"dm_jumpstation\"\n"
              "longmapname 8 \"Jump Station Alpha\"\n"
              "screenshot 9 \"mapshots/dm_jumpstation.tga\"\n"
              "gametype 10 \"Holomatch\"\n"
              "gametype 11 \"TeamHolomatch\"\n"
              "modifier 13 \"instantkill\"\n"
              "modifier 14 \"weaponscore\"\n"
              "modifier 15 \"controlpoints\"\n"
              "modifier 16 \"actionhero\"\n"
              "modifier 17 \"handicap\"\n"
              "modifier 18 \"elimination\"\n"
              "recommendedplayers 20 \"16\"\n"
              "bot 22: name 24 \"Jurot\", team 25 \"Red\"\n"
              "bot 27: name 29 \"Munro\", team 30 \"Blue\"\n");
}

TEST(MapReaderRoundTrip, EveryFileTheWriterMakesReadsBackToTheSameValues) {
    MapInfo nothingTicked;
    // A bot in row 1 with an empty name and no team or specialty.
    nothingTicked.bots = {{1, "", std::nullopt, std::nullopt}};
    // Four maps: the example, the fullest one, an empty MapInfo and the one with nothing ticked.
    for (const MapInfo& info : {exampleMap(), fullMap(), MapInfo{}, nothingTicked}) {
        for (TextLayout layout : {TextLayout::File, TextLayout::Preview}) {
            const std::string utf8 = renderMapText(info, layout);
            const std::optional<std::string> windows1252 = toWindows1252(utf8);
            // Everything the writer renders must fit the code page, or there is no Windows-1252
            // copy to read.
            ASSERT_TRUE(windows1252);
            // Plain ASCII is read as the program writes, in Windows-1252; a file in UTF-8 says so
            // by its byte order mark, or by bytes that are UTF-8 and no ASCII.
            for (const std::string& bytes : {*windows1252, "\xEF\xBB\xBF" + utf8}) {
                SCOPED_TRACE(bytes);
                const ReadOutcome outcome = readMapText(bytes);
                ASSERT_TRUE(outcome.contents) << readFault(outcome);
                expectSameMap(mapInfoOfContents(*outcome.contents), info);
                // Nothing the writer makes is a line the reader passes over.
                EXPECT_TRUE(outcome.contents->skipped.empty());
            }
        }
    }
}

TEST(MapReaderRoundTrip, TheFullMapKeepsTheLineOfEveryValue) {
    const ReadOutcome outcome =
        readMapText(*toWindows1252(renderMapText(fullMap(), TextLayout::File)));
    ASSERT_TRUE(outcome.contents) << readFault(outcome);
    const MapFileContents& contents = *outcome.contents;
    // The File layout encoded to Windows-1252 must be read back as Windows-1252, not as UTF-8.
    EXPECT_EQ(contents.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(contents.gametypes.back().line, 13);
    EXPECT_EQ(contents.modifiers.front().line, 15);
    EXPECT_EQ(contents.specialtiesLine, 23);
    EXPECT_EQ(contents.recommendedPlayers->line, 25);
    // A bot in every row, each block six lines from line 27 on: with seven rows the last is on
    // line 63.
    ASSERT_EQ(contents.bots.size(), std::size_t{kBotRows});
    EXPECT_EQ(contents.bots.front().line, 27);
    const ReadBot& last = contents.bots.back();
    EXPECT_EQ(last.line, 27 + 6 * (kBotRows - 1));
    // Inside a block the "{" takes the line after BotAssignment, so the name stands two lines
    // below it and the team and specialty follow. The "}" on the sixth line ends the six-line
    // block.
    EXPECT_EQ(last.name.line, last.line + 2);
    EXPECT_EQ(last.team->line, last.line + 3);
    EXPECT_EQ(last.speciality->line, last.line + 4);
}

// One hand-written file, the encoding the reader must find in it and the dump() it must read as.
struct Variant {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    const char* expected;  // dump() of what the file must read as
};

TEST(MapReaderVariants, HandMadeFilesReadAsExpected) {
    const std::string eightBots = [] {
        std::string text = "LevelProperties\n{\n";
        for (int k = 1; k <= 8; ++k) {
            text += "BotAssignment\n{\nname \"bot" + std::to_string(k) + "\"\n}\n";
        }
        return text + "}\n";
    }();
    const Variant variants[] = {
        {"LF line ends", "LevelProperties\n{\nmapname \"dm\"\n}\n", TextEncoding::Windows1252,
         "LevelProperties 1\nmapname 3 \"dm\"\n"},
        {"CR LF, the last line without an end", "LevelProperties\r\n{\r\nmapname \"dm\"\r\n}",
         TextEncoding::Windows1252, "LevelProperties 1\nmapname 3 \"dm\"\n"},
        {"lone CR line ends, mixed with the others", "LevelProperties\r{\r\n\rmapname \"dm\"\n}\r",
         TextEncoding::Windows1252, "LevelProperties 1\nmapname 4 \"dm\"\n"},
        {"tabs and runs of blanks around keywords and values",
         "\t LevelProperties \t\n\t{\n\tmapname\t\t\"dm\"  \t\n  gametype \t  \"Holomatch\"\n"
         "\tspecialties\t\n  }  \n",
         TextEncoding::Windows1252,
         "LevelProperties 1\nmapname 3 \"dm\"\ngametype 4 \"Holomatch\"\nspecialties 5\n"},
        {"no blank between a keyword and its value",
         "LevelProperties\n{\nmapname\"dm\"\nBotAssignment{\nname\"Jurot\"\n}\n}\n",
         TextEncoding::Windows1252,
         "LevelProperties 1\nmapname 3 \"dm\"\nbot 4: name 5 \"Jurot\"\n"},
        {"comments on their own lines and after values and braces",
         "// written by hand\n"
         "LevelProperties // the block\n"
         "{ // opens\n"
         "  // mapname \"old\"\n"
         "mapname \"dm\" // the short name, \"dm\"\n"
         "specialties// on\n"
         "    BotAssignment\n"
         "    {\n"
         "        name \"Jurot\"    // red\n"
         "    } // bot\n"
         "}  // end\n"
         "// after the block\n",
         TextEncoding::Windows1252,
         "LevelProperties 2\nmapname 5 \"dm\"\nspecialties 6\nbot 7: name 9 \"Jurot\"\n"},
        {"keywords in any letter case",
         "LEVELPROPERTIES\n{\nMapName \"dm\"\nLONGMAPNAME \"Long\"\nScreenShot \"a.tga\"\n"
         "GameType \"holomatch\"\nMODIFIER \"InstantKill\"\nSpecialties\n"
         "RecommendedPlayers \"4\"\nbotassignment\n{\nNAME \"Jurot\"\nTeam \"red\"\n"
         "SPECIALTY \"Sniper\"\n}\n}\n",
         TextEncoding::Windows1252,
         "LevelProperties 1\nmapname 3 \"dm\"\nlongmapname 4 \"Long\"\nscreenshot 5 \"a.tga\"\n"
         "gametype 6 \"holomatch\"\nmodifier 7 \"InstantKill\"\nspecialties 8\n"
         "recommendedplayers 9 \"4\"\n"
         "bot 10: name 12 \"Jurot\", team 13 \"red\", specialty 14 \"Sniper\"\n"},
        {"no header, braces on the keywords' lines",
         "LevelProperties {\nmapname \"dm\"\nBotAssignment {\nname \"Jurot\"\n}\n}\n",
         TextEncoding::Windows1252,
         "LevelProperties 1\nmapname 2 \"dm\"\nbot 3: name 4 \"Jurot\"\n"},
        {"bot lines in any order",
         "LevelProperties\n{\nBotAssignment\n{\nspecialty \"Medic\"\nteam \"Blue\"\nname "
         "\"Munro\"\n}\nBotAssignment\n{\nteam \"Red\"\nname \"Jurot\"\n}\n}\n",
         TextEncoding::Windows1252,
         "LevelProperties 1\nbot 3: name 7 \"Munro\", team 6 \"Blue\", specialty 5 \"Medic\"\n"
         "bot 9: name 12 \"Jurot\", team 11 \"Red\"\n"},
        {"a range of players", "LevelProperties\n{\nrecommendedplayers \"8-16\"\n}\n",
         TextEncoding::Windows1252, "LevelProperties 1\nrecommendedplayers 3 \"8-16\"\n"},
        {"values are raw: blanks, slashes, double quotes, nothing",
         "LevelProperties\n{\nmapname \"  dm  \"\nlongmapname \"Say \"hi\" now\" // a "
         "comment\nscreenshot \"maps//a.tga\"\nrecommendedplayers \"\"\n}\n",
         TextEncoding::Windows1252,
         "LevelProperties 1\nmapname 3 \"  dm  \"\nlongmapname 4 \"Say \"hi\" now\"\n"
         "screenshot 5 \"maps//a.tga\"\nrecommendedplayers 6 \"\"\n"},
        {"Windows-1252: e acute, the euro sign and an undefined byte",
         "LevelProperties\n{\nlongmapname \"Caf\xE9 \x80\x81\"\n}\n", TextEncoding::Windows1252,
         "LevelProperties 1\nlongmapname 3 \"Caf\xC3\xA9 \xE2\x82\xAC\xC2\x81\"\n"},
        {"UTF-8 without a byte order mark",
         "// caf\xC3\xA9\nLevelProperties\n{\nlongmapname \"Caf\xC3\xA9 \xE2\x82\xAC\"\n}\n",
         TextEncoding::Utf8, "LevelProperties 2\nlongmapname 4 \"Caf\xC3\xA9 \xE2\x82\xAC\"\n"},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBFLevelProperties\n{\nlongmapname \"Caf\xC3\xA9\"\n}\n",
         TextEncoding::Utf8WithByteOrderMark, "LevelProperties 1\nlongmapname 3 \"Caf\xC3\xA9\"\n"},
        {"a byte order mark before plain ASCII",
         "\xEF\xBB\xBF// header\r\nLevelProperties\r\n{\r\nmapname \"dm\"\r\n}\r\n",
         TextEncoding::Utf8WithByteOrderMark, "LevelProperties 2\nmapname 4 \"dm\"\n"},
        {"this program's header, the file saved again by an editor in UTF-8",
         "// dm.mni Created By Kestrune's EF2 Plinthor.\r\n// Created with Kestrune's Plinthor, "
         "Version 1.0.3\r\n\r\n\r\nLevelProperties\r\n{\r\nlongmapname \"Caf\xC3\xA9\"\r\n}\r\n",
         TextEncoding::Utf8, "LevelProperties 5\nlongmapname 7 \"Caf\xC3\xA9\"\n"},
        {"this program's header, an e acute in Windows-1252 as the program writes it",
         "// dm.mni Created By Kestrune's EF2 Plinthor.\r\n// Created with Kestrune's Plinthor, "
         "Version 1.0.3\r\n\r\n\r\nLevelProperties\r\n{\r\nlongmapname \"Caf\xE9\"\r\n}\r\n",
         TextEncoding::Windows1252, "LevelProperties 5\nlongmapname 7 \"Caf\xC3\xA9\"\n"},
        {"bytes that are not UTF-8 are Windows-1252 (an e acute in a comment)",
         "// caf\xE9\nLevelProperties\n{\nlongmapname \"Caf\xC3\xA9\"\n}\n",
         TextEncoding::Windows1252, "LevelProperties 2\nlongmapname 4 \"Caf\xC3\x83\xC2\xA9\"\n"},
        {"unknown lines and blocks are passed over",
         "Map file, version 2\n"
         "Tools\n{\n  editor \"x {\"\n}\n"
         "LevelProperties\n{\n"
         "author \"Kestrune\"\n"
         "oldflag\n"
         "mapname \"dm\"\n"
         "Extras\n{\n  Nested {\n  }\n  }\n"
         "BotAssignment\n{\nname \"Jurot\"\nskill \"3\"\nmood\n}\n"
         "weather rain\n"
         "}\n",
         TextEncoding::Windows1252,
         "LevelProperties 6\nmapname 10 \"dm\"\nbot 16: name 18 \"Jurot\"\n"
         "skipped 1 \"Map file, version 2\": text before the LevelProperties block\n"
         "skipped 2 \"Tools\": an unknown block \"Tools\", lines 2 to 5\n"
         "skipped 8 \"author \"Kestrune\"\": unknown keyword \"author\"\n"
         "skipped 9 \"oldflag\": unknown keyword \"oldflag\"\n"
         "skipped 11 \"Extras\": an unknown block \"Extras\", lines 11 to 15\n"
         "skipped 19 \"skill \"3\"\": unknown keyword \"skill\"\n"
         "skipped 20 \"mood\": unknown keyword \"mood\"\n"
         "skipped 22 \"weather rain\": unknown keyword \"weather\"\n"},
        {"a keyword given twice: the first counts, repeated game types all stay",
         "LevelProperties\n{\nmapname \"dm\"\nMapName \"dm2\"\ngametype \"Holomatch\"\n"
         "gametype \"Holomatch\"\nspecialties\nspecialties\nrecommendedplayers \"8\"\n"
         "recommendedplayers \"9\"\nBotAssignment\n{\nname \"Jurot\"\nteam \"Red\"\n"
         "team \"Blue\"\n}\n}\n",
         TextEncoding::Windows1252,
         "LevelProperties 1\nmapname 3 \"dm\"\ngametype 5 \"Holomatch\"\n"
         "gametype 6 \"Holomatch\"\nspecialties 7\nrecommendedplayers 9 \"8\"\n"
         "bot 11: name 13 \"Jurot\", team 14 \"Red\"\n"
         "skipped 4 \"MapName \"dm2\"\": \"MapName\" was already given on line 3\n"
         "skipped 8 \"specialties\": \"specialties\" was already given on line 7\n"
         "skipped 10 \"recommendedplayers \"9\"\": \"recommendedplayers\" was already given on "
         "line 9\n"
         "skipped 15 \"team \"Blue\"\": \"team\" was already given on line 14\n"},
        {"a bot block without a name is passed over",
         "LevelProperties\n{\nBotAssignment\n{\nteam \"Red\"\n}\nBotAssignment\n{\n}\n}\n",
         TextEncoding::Windows1252,
         "LevelProperties 1\n"
         "skipped 3 \"BotAssignment\": a BotAssignment block without a name, lines 3 to 6\n"
         "skipped 7 \"BotAssignment\": a BotAssignment block without a name, lines 7 to 9\n"},
        {"eight bots are all kept", eightBots, TextEncoding::Windows1252,
         "LevelProperties 1\nbot 3: name 5 \"bot1\"\nbot 7: name 9 \"bot2\"\n"
         "bot 11: name 13 \"bot3\"\nbot 15: name 17 \"bot4\"\nbot 19: name 21 \"bot5\"\n"
         "bot 23: name 25 \"bot6\"\nbot 27: name 29 \"bot7\"\nbot 31: name 33 \"bot8\"\n"},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.what);
        const ReadOutcome outcome = readMapText(variant.bytes);
        // readFault is shown only on failure, so a refused variant names its cause.
        ASSERT_TRUE(outcome.contents) << readFault(outcome);
        // The encoding is checked apart from the dump, since plain ASCII dumps alike in either
        // encoding.
        EXPECT_EQ(outcome.contents->encoding, variant.encoding);
        EXPECT_EQ(dump(*outcome.contents), variant.expected);
    }
}

// nameLine and versionLine are 0 and version is null when the file has no header of the program's
// own.
struct HeaderCase {
    const char* what;
    std::string bytes;
    int nameLine;  // 0 when the file has no header of this program's
    int versionLine;
    const char* version;
};

// The program's two header lines are its own, written anew, wherever an editor left them before
// LevelProperties: the reader places them, and every other line stays a line of the file's own.
TEST(MapReaderHeader, IsFoundWithCommentsAndBlankLinesBetweenItsLines) {
    const std::string name = "// dm.mni Created By Kestrune's EF2 Plinthor.";
    const std::string version = "// Created with Kestrune's Plinthor, Version 1.0.2";
    const std::string level = "LevelProperties\n{\nmapname \"dm\"\n}\n";
    const HeaderCase cases[] = {
        {"as the program writes it", name + "\n" + version + "\n\n\n" + level, 1, 2, "1.0.2"},
        {"a comment between its lines", name + "\n// edited\n" + version + "\n" + level, 1, 3,
         "1.0.2"},
        {"comments and blank lines between its lines",
         "// mine\n" + name + "\n\n  // edited\n\t\n" + version + "\n" + level, 2, 6, "1.0.2"},
        {"two name lines: the one nearer the version's",
         name + "\n// Created By hand\n// x.mni Created By Kestrune's EF2 Plinthor.\n" + version +
             "\n" + level,
         3, 4, "1.0.2"},
        {"a keyword between its lines: no header",
         name + "\nauthor \"me\"\n" + version + "\n" + level, 0, 0, nullptr},
        {"after LevelProperties: no header", level + name + "\n" + version + "\n", 0, 0, nullptr},
        {"the version line before the name line: no header", version + "\n" + name + "\n" + level,
         0, 0, nullptr},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadOutcome outcome = readMapText(c.bytes);
        ASSERT_TRUE(outcome.contents) << readFault(outcome);
        const MapFileContents& contents = *outcome.contents;
        // A version is read exactly when the table names one.
        EXPECT_EQ(contents.headerVersion.has_value(), c.version != nullptr);
        if (c.version != nullptr) {
            EXPECT_EQ(*contents.headerVersion, c.version);
        }
        // A line is checked when the reader placed it as a header line or when the table says it
        // is one. A header line the reader missed fails, and so does a name placed as the version
        // or the other way round.
        for (std::size_t i = 0; i < contents.lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const FileLine& line = contents.lines[i];
            const bool header = number == c.nameLine || number == c.versionLine;
            if (line.place == LinePlace::HeaderName || line.place == LinePlace::HeaderVersion ||
                header) {
                EXPECT_EQ(line.role, LineRole::Placed) << "line " << number;
                EXPECT_EQ(line.place,
                          number == c.nameLine ? LinePlace::HeaderName : LinePlace::HeaderVersion)
                    << "line " << number;
            }
        }
    }
}

// One refused file: the line the fault is reported on, 0 for none, and its exact message.
struct Broken {
    const char* what;
    std::string bytes;
    int line;
    const char* error;
};

TEST(MapReaderRefusals, EachBrokenFileNamesTheLineAndTheFault) {
    const std::string level = "LevelProperties\n{\n";
    const Broken broken[] = {
        {"an empty file", "", 0, "there is no LevelProperties block"},
        {"only comments", "// dm.mni\r\n\r\n// nothing else\r\n", 0,
         "there is no LevelProperties block"},
        {"a value without its closing quote", level + "mapname \"dm\n}\n", 3,
         "the value of \"mapname\" has no closing double quote"},
        {"a value without quotes", level + "\nlongmapname Jump Station\n}\n", 4,
         "the value of \"longmapname\" is not between double quotes"},
        {"a keyword without its value", level + "screenshot\n}\n", 3,
         "\"screenshot\" has no value"},
        {"a value keyword opening a block", level + "gametype {\n}\n}\n", 3,
         "\"gametype\" has no value"},
        {"text after a value", level + "mapname \"dm\" \"dm2\"x\n}\n", 3,
         "there is text after the value of \"mapname\""},
        {"a value without a keyword", level + "  \"dm\"\n}\n", 3,
         "a value in double quotes has no keyword before it"},
        {"a lone double quote", level + "\"\n}\n", 3, "a double quote is not closed"},
        {"specialties with a value", level + "specialties \"1\"\n}\n", 3,
         "\"specialties\" takes no value"},
        {"specialties with text after it", level + "Specialties on\n}\n", 3,
         "there is text after \"Specialties\""},
        {"LevelProperties not closed", level + "mapname \"dm\"\n", 1,
         "the block \"LevelProperties\" has no closing \"}\""},
        {"a bot block not closed", level + "BotAssignment\n{\nname \"Jurot\"\n", 3,
         "the block \"BotAssignment\" has no closing \"}\""},
        {"an unknown block not closed", level + "Extras {\n", 3,
         "the block \"Extras\" has no closing \"}\""},
        {"a closing brace too many", level + "}\n}\n", 4,
         "there is text after the \"}\" that closes LevelProperties"},
        {"a closing brace first", "}\nLevelProperties\n{\n}\n", 1, "\"}\" closes no block"},
        {"a value after the closing brace", level + "}\n\nmapname \"dm\"\n", 5,
         "there is text after the \"}\" that closes LevelProperties"},
        {"a second LevelProperties block", level + "}\nLevelProperties\n{\n}\n", 4,
         "there is text after the \"}\" that closes LevelProperties"},
        {"LevelProperties without its brace", "// x\nLevelProperties\nmapname \"dm\"\n}\n", 2,
         "\"LevelProperties\" is not followed by \"{\""},
        {"LevelProperties at the end of the file", "LevelProperties  // no block\n", 1,
         "\"LevelProperties\" is not followed by \"{\""},
        {"LevelProperties with a value", "LevelProperties \"dm\"\n{\n}\n", 1,
         "\"LevelProperties\" is followed by text other than \"{\""},
        {"a BotAssignment without its brace", level + "BotAssignment\nname \"Jurot\"\n}\n}\n", 3,
         "\"BotAssignment\" is not followed by \"{\""},
        {"text after an opening brace", "LevelProperties\n{ mapname \"dm\"\n}\n", 2,
         "there is text after \"{\""},
        {"text after a closing brace", level + "BotAssignment\n{\nname \"a\"\n} }\n}\n", 6,
         "there is text after \"}\""},
        {"a block without a name", level + "mapname \"dm\"\n{\n}\n}\n", 4,
         "\"{\" opens a block that has no name"},
        {"a value before LevelProperties", "mapname \"dm\"\nLevelProperties\n{\n}\n", 1,
         "\"mapname\" stands outside the LevelProperties block"},
        {"specialties before LevelProperties", "specialties\nLevelProperties\n{\n}\n", 1,
         "\"specialties\" stands outside the LevelProperties block"},
        {"a bot keyword outside a bot block", level + "name \"Jurot\"\n}\n", 3,
         "\"name\" stands outside a BotAssignment block"},
        {"a bot keyword before LevelProperties", "Team \"Red\"\nLevelProperties\n{\n}\n", 1,
         "\"Team\" stands outside a BotAssignment block"},
        {"a bot block outside LevelProperties", "BotAssignment\n{\n}\nLevelProperties\n{\n}\n", 1,
         "\"BotAssignment\" stands outside the LevelProperties block"},
        {"a bot block inside another",
         level + "BotAssignment\n{\nname \"a\"\nBotAssignment\n{\nname \"b\"\n}\n}\n", 6,
         "\"BotAssignment\" stands inside the BotAssignment block of line 3, whose \"}\" may be "
         "missing"},
        {"a map value inside a bot block", level + "BotAssignment\n{\nmapname \"dm\"\n}\n}\n", 5,
         "\"mapname\" stands inside the BotAssignment block of line 3"},
        {"LevelProperties inside itself", level + "LevelProperties\n{\n}\n}\n", 3,
         "\"LevelProperties\" stands inside the LevelProperties block"},
        {"a NUL byte", level + "mapname \"d" + std::string(1, '\0') + "m\"\n}\n", 3,
         "the byte 0x00 is a control character, not text"},
        {"an escape byte on a comment line", "// \x1B[1m\n" + level + "}\n", 1,
         "the byte 0x1B is a control character, not text"},
        {"a form feed", level + "\f\n}\n", 3, "the byte 0x0C is a control character, not text"},
        {"a DEL byte", level + "}\n\x7F", 4, "the byte 0x7F is a control character, not text"},
        {"a byte order mark before bytes that are not UTF-8",
         "\xEF\xBB\xBFLevelProperties\n{\n\nlongmapname \"Caf\xE9\"\n}\n", 4,
         "the file begins with a UTF-8 byte order mark, but this line is not UTF-8"},
        {"line numbers count CR LF, LF and lone CR alike",
         "LevelProperties\r\n{\r\r\nmapname dm\r\n}\r\n", 4,
         "the value of \"mapname\" is not between double quotes"},
        {"a long keyword is cut in the message",
         level + std::string(50, 'k') + "\xC3\xA9 \"open\n}\n", 3,
         "the value of \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" has no closing double "
         "quote"},
        {"a keyword cut inside a UTF-8 character",
         level + std::string(39, 'k') + "\xC3\xA9\xC3\xA9 \"open\n}\n", 3,
         "the value of \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" has no closing double "
         "quote"},
        {"a file larger than 1 MiB", level + "}\n" + std::string(kMaxMapFileBytes, '/'), 0,
         "it is larger than 1 MiB (1048576 bytes)"},
    };
    for (const Broken& file : broken) {
        SCOPED_TRACE(file.what);
        const ReadOutcome outcome = readMapText(file.bytes);
        EXPECT_FALSE(outcome.contents);
        // Every fault in the table counts as a file that is no map file, not as one that could not
        // be read.
        EXPECT_EQ(outcome.failure, ReadFailure::NotAMapFile);
        EXPECT_EQ(outcome.errorLine, file.line);
        EXPECT_EQ(outcome.error, file.error);
    }
}

// With a fault line the message adds "line N: ". With errorLine 0 the fault follows the file's
// name directly.
TEST(MapReaderRefusals, TheMessageNamesTheFileTheLineAndTheFault) {
    const ReadOutcome onALine = readMapText("LevelProperties\n{\nmapname \"dm\n}\n");
    EXPECT_EQ(readFailureMessage("/maps/dm.mni", onALine),
              "The file /maps/dm.mni is not a map information file: line 3: the value of "
              "\"mapname\" has no closing double quote");
    const ReadOutcome onNoLine = readMapText("// nothing\n");
    EXPECT_EQ(readFailureMessage("/maps/dm.mni", onNoLine),
              "The file /maps/dm.mni is not a map information file: there is no LevelProperties "
              "block");
}

// All 256 bytes are tried. Each must decode to exactly one code point, and every defined byte must
// encode back to itself.
TEST(MapReaderWindows1252, EveryByteDecodesAndTheDefinedOnesEncodeBack) {
    EXPECT_EQ(fromWindows1252("Caf\xE9 \x80\x93\x9F\xFF"),
              "Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C\xC5\xB8\xC3\xBF");
    for (int byte = 0; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::string one(1, static_cast<char>(byte));
        const std::string decoded = fromWindows1252(one);
        const std::u32string codePoints = decodeUtf8(decoded);
        ASSERT_EQ(codePoints.size(), 1u);
        // These five bytes have no character in the code page. The decoder keeps them as the code
        // point of the same number, which toWindows1252 refuses, so they are not encoded back.
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        if (undefined) {
            EXPECT_EQ(codePoints[0], static_cast<char32_t>(byte));
        } else {
            EXPECT_EQ(toWindows1252(decoded), one);
        }
    }
}

// Each test gets its own temporary folder; path() names a file inside it.
class MapReaderFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    std::string path(const char* name) const { return folder_.filePath(name).toStdString(); }

    QTemporaryDir folder_;
};

TEST_F(MapReaderFiles, AFileOfOneMebibyteIsReadAndOneByteMoreIsRefused) {
    const std::string file = "LevelProperties\r\n{\r\nmapname \"dm\"\r\n}\r\n";
    const std::string padding = "// ";
    std::string largest =
        padding + std::string(kMaxMapFileBytes - file.size() - 5, 'x') + "\r\n" + file;
    ASSERT_EQ(largest.size(), kMaxMapFileBytes);
    const std::string largestPath = path("largest.mni");
    ASSERT_TRUE(writeFileAtomically(largestPath, largest).ok);
    const ReadOutcome read = readMapFile(largestPath);
    ASSERT_TRUE(read.contents) << readFault(read);
    EXPECT_EQ(read.contents->mapName->value, "dm");
    EXPECT_EQ(read.contents->mapName->line, 4);

    const std::string tooLargePath = path("too-large.mni");
    // The extra "/" turns the first line into "///", still a comment, so only the size, one byte
    // over, can make this file fail.
    ASSERT_TRUE(writeFileAtomically(tooLargePath, "/" + largest).ok);
    const ReadOutcome refused = readMapFile(tooLargePath);
    EXPECT_FALSE(refused.contents);
    EXPECT_EQ(readFailureMessage(tooLargePath, refused),
              "The file " + tooLargePath +
                  " is not a map information file: it is larger than 1 MiB (1048576 bytes)");
}

TEST_F(MapReaderFiles, AHugeFileOrAnEndlessDeviceIsRefusedWithoutReadingItAll) {
    const std::string hugePath = path("huge.mni");
    QFile huge(QString::fromStdString(hugePath));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing writes no data, so the test asks for a gibibyte without filling the disk. The
    // refusal must come from the size alone.
    ASSERT_TRUE(huge.resize(qint64(1) << 30));  // sparse: a gibibyte that takes no disk
    huge.close();
    const ReadOutcome outcome = readMapFile(hugePath);
    EXPECT_EQ(outcome.failure, ReadFailure::NotAMapFile);
    EXPECT_EQ(outcome.error, "it is larger than 1 MiB (1048576 bytes)");
    // A device is no file at all: refused before a byte of it is read.
    if (QFile::exists(QStringLiteral("/dev/zero"))) {
        const ReadOutcome endless = readMapFile("/dev/zero");
        EXPECT_EQ(endless.failure, ReadFailure::Unreadable);
        EXPECT_EQ(endless.error, "it is a device, not a file");
    }
}

TEST_F(MapReaderFiles, AMissingFileOrAFolderCanNotBeRead) {
    const std::string missing = path("missing.mni");
    const ReadOutcome outcome = readMapFile(missing);
    EXPECT_EQ(outcome.failure, ReadFailure::Unreadable);
    EXPECT_FALSE(outcome.contents);
    // The system's text for a missing file follows the prefix.
    EXPECT_EQ(readFailureMessage(missing, outcome),
              "The file " + missing + " can not be read: No such file or directory");

    const std::string folder = folder_.path().toStdString();
    const ReadOutcome ofFolder = readMapFile(folder);
    EXPECT_EQ(ofFolder.failure, ReadFailure::Unreadable);
    EXPECT_FALSE(ofFolder.error.empty());
    // The system's text for a folder varies, so only the message's start is checked; rfind at
    // position 0 returns 0 exactly when the string begins with it.
    EXPECT_EQ(
        readFailureMessage(folder, ofFolder).rfind("The file " + folder + " can not be read: ", 0),
        0u);
}

}  // namespace
}  // namespace plinthor
