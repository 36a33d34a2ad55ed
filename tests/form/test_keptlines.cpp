// Lines of an opened file that the form has no control for stay in the file: each is written
// again after the line it followed, and a file written twice is the same file.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "form/formmapping.h"
#include "form/loadfile.h"
#include "formrules.h"
#include "formtest.h"
#include "mapfile/mapwriter.h"
#include "script/scriptdriver.h"

namespace plinthor {
namespace {

using testing::Form;

// The header line the program writes first. Several files below place it among other lines to test
// where it is kept.
const std::string kHeader = "// dm_x.mni Created By Kestrune's EF2 Plinthor.";

// Splits only at CRLF, and text after the last CRLF is dropped. For example, "a\r\nb\r\nc" gives
// {"a", "b"}, and a lone CR or LF stays inside a line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each search starts just past the previous CRLF, so end - start is the line's length without
    // the pair.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Each run is a line the form writes followed by the lines that must come right after it; "^"
// stands for the start of the file. The runs stand in the file in their order.
void expectRuns(const std::string& written, const std::vector<std::vector<std::string>>& runs) {
    const std::vector<std::string> lines = linesOf(written);
    // from is the first line the next run may use, so runs must stand in order and must not
    // overlap.
    std::size_t from = 0;
    for (const std::vector<std::string>& run : runs) {
        std::size_t at = from;
        std::size_t first = 0;
        if (run.front() == "^") {
            ASSERT_EQ(from, 0u) << "the start comes first";
            first = 1;
        } else {
            // Otherwise the run's first line is searched for from where the last run ended, so a
            // run found only earlier in the file fails.
            while (at < lines.size() && lines[at] != run.front()) {
                ++at;
            }
            ASSERT_LT(at, lines.size()) << "\"" << run.front() << "\" missing or out of order in\n"
                                        << written;
            ++at;
            first = 1;
        }
        // The lines after the anchor must follow it directly. For example, {kMapName, "// short"}
        // needs "// short" right after the first map-name line at or past from.
        for (std::size_t i = first; i < run.size(); ++i, ++at) {
            ASSERT_LT(at, lines.size()) << written;
            EXPECT_EQ(lines[at], run[i]) << "after \"" << run[i - 1] << "\" in\n" << written;
        }
        from = at;
    }
}

// Gives each test a temporary directory for the files it writes and then opens.
class KeptLines : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Writes the bytes unchanged in binary mode, so line ends reach the reader exactly as given.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is used.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Opens the bytes as a file and returns what Make File would write.
    std::string openAndWrite(Form& form, const std::string& bytes) const {
        // A failed load is only an EXPECT, so the encoding step still runs and reports its own
        // mismatches.
        EXPECT_TRUE(loadMapFile(*form, write("dm_x.mni", bytes)));
        const EncodedFile encoded = encodeMapFile(mapInfoOf(*form));
        // An empty error string means the encoding succeeded.
        EXPECT_EQ(encoded.error, "");
        return encoded.bytes;
    }

    QTemporaryDir dir_;
};

// One hand-written file: its bytes, the number of lines the form keeps for lack of a control, and
// the runs the written file must contain.
struct HandEditedFile {
    const char* name;
    std::string bytes;
    std::size_t kept;
    std::vector<std::vector<std::string>> runs;
};

// The form writes its own lines with the padding these constants match, while kept lines keep the
// file's single space.
const std::string kMapName = "mapname          \"dm_x\"";
const std::string kHolomatch = "gametype          \"Holomatch\"";
const std::string kJurot = "        name            \"Jurot\"";

const std::vector<HandEditedFile>& handEditedFiles() {
    // Static, so the vector is built once and the returned reference stays valid.
    static const std::vector<HandEditedFile> files = {
        {"comments at the top, before and after the header",
         "// My map\r\n// by me\r\n" + kHeader +
             "\r\n// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION
             "\r\n// edited by hand\r\n"
             "LevelProperties\r\n{\r\nmapname \"dm_x\"\r\n}\r\n",
         3,
         {{"^", "// My map", "// by me", kHeader},
          {"// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION,
           "// edited by hand"}}},
        {"an unknown keyword and block above the header, which is still the header",
         "author \"me\"\r\nNotes {\r\n}\r\n" + kHeader +
             "\r\n// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION
             "\r\n\r\n\r\n"
             "LevelProperties\r\n{\r\nmapname \"dm_x\"\r\n}\r\n",
         3,
         {{"^", "author \"me\"", "Notes {", "}", kHeader,
           "// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION, "", "",
           "LevelProperties"}}},
        {"a character the game's code page lacks, in the name of an unknown block (UTF-8)",
         "LevelProperties\n{\nmapname \"dm_x\"\nBlock\xE2\x86\x92 {\n  a \"1\"\n}\n}\n",
         3,
         {{kMapName, "Block? {", "  a \"1\"", "}"}}},
        {"a keyword given again before the line the form writes for the first",
         "LevelProperties\n{\nmapname \"dm_x\"\nscreenshot \"a.tga\"\nlongmapname \"L\"\n"
         "screenshot \"b.tga\"\n}\n",
         1,
         {{"screenshot          \"a.tga\"", "screenshot \"b.tga\""}}},
        {"a byte Windows-1252 leaves undefined, in the header's version",
         kHeader + "\r\n// Created with Kestrune's Plinthor, Version 1.0\x8D\r\nLevelProperties\r\n"
                   "{\r\nmapname \"dm_x\"\r\n}\r\n",
         0,
         {{kHeader, "// Created with Kestrune's Plinthor, Version 1.0?", "", "",
           "LevelProperties"}}},
        {"a byte Windows-1252 leaves undefined, in a comment",
         "// caf\x81\nLevelProperties\n{\nmapname \"dm_x\"\n}\n",
         1,
         {{"^", "// caf?", kHeader}}},
        {"comments between blocks and inside one, with a comment after a value",
         "LevelProperties\n{\nmapname \"dm_x\"   // short\ngametype \"TeamHolomatch\"\n"
         "BotAssignment\n{\nname \"Jurot\"\n// the fast one\nteam \"Red\"\n}\n"
         "// the blue side\nBotAssignment\n{\nname \"Munro\"\n}\n}\n",
         3,
         {{kMapName, "// short"},
          {kJurot, "// the fast one", "        team            \"Red\""},
          {"    }", "// the blue side", "    BotAssignment"}}},
        {"unknown keywords and blocks, in LevelProperties and in a bot",
         "LevelProperties\r\n{\r\nmapname \"dm_x\"\r\nauthor \"me\"\r\ngametype \"Holomatch\"\r\n"
         "Lights\r\n{\r\n  sun \"1\"\r\n}\r\nBotAssignment { \r\nname \"Jurot\"\r\n"
         "skill \"5\"\r\n}\r\n}\r\n",
         6,
         {{kMapName, "author \"me\""},
          {kHolomatch, "Lights", "{", "  sun \"1\"", "}", ""},
          {kJurot, "skill \"5\"", "    }"}}},
        {"blank lines beyond the form's own, with LF line ends",
         "\n\nLevelProperties\n{\nmapname \"dm_x\"\n\ngametype \"Holomatch\"\n\n\n\n"
         "modifier \"handicap\"\n}\n\n",
         6,
         {{"^", "", "", kHeader},
          {kMapName, "", "longmapname          \"\""},
          {kHolomatch, "", "", "", "modifier          \"handicap\""},
          {"}", ""}}},
        {"no line end after the last line, and lone CRs",
         "LevelProperties\r{\rmapname \"dm_x\"\r// no end\r}\r// the end",
         2,
         {{kMapName, "// no end"}, {"}", "// the end"}}},
        {"game types and modifiers the form does not know or offer, and a team without a team "
         "mode",
         "LevelProperties\r\n{\r\ngametype \"Holomatch\"\r\ngametype \"Assault\"\r\n"
         "gametype \"holomatch\"\r\nmodifier \"oneflag\"\r\nmodifier \"lowgravity\"\r\n"
         "BotAssignment\r\n{\r\nname \"Jurot\"\r\nteam \"Blue\"\r\n}\r\n}\r\n",
         5,
         {{kHolomatch, "gametype \"Assault\"", "gametype \"holomatch\"", "modifier \"oneflag\"",
           "modifier \"lowgravity\"", ""},
          {kJurot, "team \"Blue\"", "    }"}}},
        {"a line of a tab where the form writes an empty line stands in its place, with its tab",
         kHeader + "\r\n// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION
                   "\r\n\t\r\n"
                   "LevelProperties\r\n{\r\nmapname \"dm_x\"\r\n}\r\n",
         1,
         {{"^", kHeader, "// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION,
           "\t", "", "LevelProperties"}}},
        {"a comment between the header's two lines: still the header, written once",
         kHeader + "\r\n// edited by hand\r\n\r\n// Created with Kestrune's Plinthor, "
                   "Version " PLINTHOR_PROJECT_VERSION
                   "\r\n\r\n\r\nLevelProperties\r\n{\r\nmapname \"dm_x\"\r\n}\r\n",
         2,
         {{"^", kHeader, "// edited by hand", "",
           "// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION, "", "",
           "LevelProperties"}}},
        {"a bot past the seventh, before the map's names in the file, stays after the seventh",
         "LevelProperties\n{\nBotAssignment\n{\nname \"b1\"\n}\nBotAssignment\n{\nname \"b2\"\n}\n"
         "BotAssignment\n{\nname \"b3\"\n}\nBotAssignment\n{\nname \"b4\"\n}\n"
         "BotAssignment\n{\nname \"b5\"\n}\nBotAssignment\n{\nname \"b6\"\n}\n"
         "BotAssignment\n{\nname \"b7\"\n}\nmapname \"dm_x\"\nBotAssignment\n{\nname \"b8\"\n"
         "// the eighth\n}\n}\n",
         5,
         {{"        name            \"b7\"", "    }", "BotAssignment", "{", "name \"b8\"",
           "// the eighth", "}", "}"}}},
    };
    return files;
}

TEST_F(KeptLines, EveryKeptLineIsWrittenAfterItsNeighbourAndTwiceTheSame) {
    for (const HandEditedFile& file : handEditedFiles()) {
        SCOPED_TRACE(file.name);
        Form form;
        const std::string written = openAndWrite(form, file.bytes);
        // kept counts the opened file's lines that have no control.
        EXPECT_EQ(form->openedFile().kept.size(), file.kept);
        expectRuns(written, file.runs);
        Form again;
        // Opening the written output and writing it again must give the same bytes, so kept lines
        // neither drift nor double with each save.
        EXPECT_EQ(openAndWrite(again, written), written);
        // What the first opening listed is gone from the file written: only kept lines remain.
        EXPECT_EQ(again.messages.titles(), file.kept == 0
                                               ? std::vector<std::string>{}
                                               : std::vector<std::string>{"File Opened"});
    }
}

TEST_F(KeptLines, AKeptLineWhoseNeighbourIsGoneGoesToTheEndOfItsBlock) {
    Form form;
    openAndWrite(form,
                 "LevelProperties\n{\nmapname \"dm_x\"\ngametype \"Holomatch\"\n// after HM\n"
                 "gametype \"TeamHolomatch\"\nBotAssignment\n{\nname \"Jurot\"\nteam \"Red\"\n"
                 "// after the team\nskill \"5\"\n}\nBotAssignment\n{\nname \"Munro\"\n"
                 "// Munro's\nskill \"1\"\n}\n}\n");
    // Unchecking these boxes removes the lines that the comment and the unknown keyword followed.
    form->click(Ctl::holomatchCheckBox);      // Holomatch is no longer written
    form->click(Ctl::teamHolomatchCheckBox);  // nor any team
    // Unchecking row 2 drops the second bot from the output, together with its unknown keyword.
    form->click(botCheckBox(2));
    const std::string written = encodeMapFile(mapInfoOf(*form)).bytes;
    // The team's comment and the unknown keyword stay at the end of Jurot's block; Munro's
    // unknown keyword goes with Munro, his comment to the end of the file.
    expectRuns(written, {{kJurot, "// after the team", "skill \"5\"", "    }", "// after HM", "}",
                          "// Munro's"}});
    // The second bot's unknown keyword is written nowhere.
    EXPECT_EQ(written.find("skill \"1\""), std::string::npos) << written;
    // The comment whose neighbour is gone ends up as the file's last line.
    EXPECT_EQ(linesOf(written).back(), "// Munro's");
    Form again;
    EXPECT_EQ(openAndWrite(again, written), written);
}

// The last row's bot block keeps its neighbours as every other does: with every row filled, the
// lines inside and after the last bot's block, a bot past the rows among them, come back in place.
TEST_F(KeptLines, LinesAfterTheLastBotStayAfterIt) {
    // Builds kBotRows + 1 bot blocks, so one bot lies beyond the form's rows.
    std::string bytes = "LevelProperties\n{\nmapname \"dm_x\"\ngametype \"TeamHolomatch\"\n";
    for (int k = 1; k <= kBotRows + 1; ++k) {
        bytes += "BotAssignment\n{\nname \"Bot" + std::to_string(k) + "\"\n";
        // Only the last row's block gets a comment, another team, an unknown keyword, and two
        // lines after its closing brace.
        if (k == kBotRows) {
            bytes +=
                "// the last row's\nteam \"Blue\"\nskill \"5\"\n}\n// after the last row\n"
                "author \"me\"\n";
        } else {
            bytes += "team \"Red\"\n}\n";
        }
    }
    bytes += "}\n// the end\n";
    // The last row's name is written by the form with padding. The bot past the rows is a kept
    // line and keeps the file's spacing.
    const std::string last = "        name            \"Bot" + std::to_string(kBotRows) + "\"";
    const std::string past = "name \"Bot" + std::to_string(kBotRows + 1) + "\"";

    Form form;
    const std::string written = openAndWrite(form, bytes);
    EXPECT_EQ(form->text(botNameBox(kBotRows)), "Bot" + std::to_string(kBotRows));
    // The ten kept lines are: the last row's comment, its skill line, the comment and author lines
    // after it, the five lines of the extra bot's block, and the closing comment.
    EXPECT_EQ(form->openedFile().kept.size(), 10u);
    expectRuns(written, {{last, "// the last row's", "        team            \"Blue\"",
                          "skill \"5\"", "    }", "// after the last row", "author \"me\"",
                          "BotAssignment", "{", past, "team \"Red\"", "}", "}", "// the end"}});
    Form again;
    EXPECT_EQ(openAndWrite(again, written), written);
}

TEST_F(KeptLines, ThePreviewAndTheScriptShowThemAndResetOrAnotherFileForgetsThem) {
    const std::string bytes = "// by hand\nLevelProperties\n{\nmapname \"dm_x\"\n}\n";
    Form form;
    openAndWrite(form, bytes);
    // Fills the required entries so that View Code can build a preview.
    testing::fillRequiredEntries(*form, dir_.path().toStdString() + "/");
    form->click(Ctl::viewCodeButton);
    ASSERT_TRUE(form->windowOpen(Ctl::previewWindow));
    // Twelve characters cover the ten of the kept comment plus CRLF. The preview writes that line
    // with CRLF although the file used LF.
    EXPECT_EQ(form->text(Ctl::previewTextBox).substr(0, 12), "// by hand\r\n");
    form->closeWindow(Ctl::previewWindow);

    // Reset forgets the kept lines, and the output no longer carries them.
    form->click(Ctl::resetFieldsButton);
    EXPECT_TRUE(form->openedFile().kept.empty());
    EXPECT_EQ(encodeMapFile(mapInfoOf(*form)).bytes.find("by hand"), std::string::npos);

    openAndWrite(form, bytes);
    EXPECT_EQ(form->openedFile().kept.size(), 1u);
    // Opening a file without kept lines replaces the list instead of adding to it.
    openAndWrite(form, "LevelProperties\n{\nmapname \"dm_y\"\n}\n");
    EXPECT_TRUE(form->openedFile().kept.empty());

    const std::string path = write("dm_x.mni", bytes);
    std::ostringstream out, errors;
    ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
    // The script loads the file, prints the state, resets, and prints the state again.
    std::istringstream in("load " + path + "\nstate\nclick cmdreset\nstate\n");
    EXPECT_EQ(driver.run(in), 0);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("q = \"\\\"\" hidden\nkept = \"// by hand\"\n"), std::string::npos)
        << printed;
    // find and rfind agree, so the kept line appears only in the first state listing and the
    // listing after reset has none.
    EXPECT_EQ(printed.find("kept = "), printed.rfind("kept = ")) << "listed once, before Reset";
}

TEST_F(KeptLines, AFileWrittenByAnEarlierVersionIsWrittenAgainWithItsHeaderUntilItChanges) {
    const std::string bytes = kHeader +
                              "\r\n// Created with Kestrune's Plinthor, Version 1.0.1\r\n\r\n\r\n"
                              "LevelProperties\r\n{\r\nmapname          \"dm_x\"\r\n"
                              "longmapname          \"Caf\xE9\"\r\n}\r\n";
    Form form;
    const std::string written = openAndWrite(form, bytes);
    // The long name reaches the text box as different bytes from those in the file, so the reader
    // converts the file's encoding.
    EXPECT_EQ(form->text(Ctl::longNameBox), "Caf\xC3\xA9");
    EXPECT_TRUE(form->openedFile().kept.empty());
    // An unchanged form writes the earlier version's header line back unchanged.
    EXPECT_NE(written.find("Version 1.0.1\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("longmapname          \"Caf\xE9\"\r\n"), std::string::npos) << written;
    // Any change to the form makes the next write carry the current version in the header.
    form->type(Ctl::longNameBox, "Cafe");
    const std::string changed = encodeMapFile(mapInfoOf(*form)).bytes;
    EXPECT_NE(changed.find("Version " PLINTHOR_PROJECT_VERSION "\r\n"), std::string::npos)
        << changed;
    // Replacing the version does not add a second header.
    EXPECT_EQ(changed.find(kHeader), changed.rfind(kHeader)) << "the header is written once";
}

// A file this program wrote, saved again by an editor in UTF-8: its header does not make it
// Windows-1252, and it is written back in Windows-1252, as the program writes.
TEST_F(KeptLines, AFileWithTheHeaderSavedInUtf8ReadsAsUtf8) {
    const std::string header =
        kHeader + "\r\n// Created with Kestrune's Plinthor, Version " PLINTHOR_PROJECT_VERSION
                  "\r\n\r\n\r\n";
    const std::string bytes = header +
                              "LevelProperties\r\n{\r\nmapname          \"dm_x\"\r\n"
                              "longmapname          \"Caf\xC3\xA9\"\r\n}\r\n";
    Form form;
    const std::string written = openAndWrite(form, bytes);
    EXPECT_EQ(form->text(Ctl::longNameBox), "Caf\xC3\xA9");
    // No messages were shown: nothing was kept or left out.
    EXPECT_TRUE(form.messages.messages.empty());
    // The name is written back in the program's single-byte encoding, not in the file's UTF-8
    // bytes.
    EXPECT_NE(written.find("longmapname          \"Caf\xE9\"\r\n"), std::string::npos) << written;
    Form again;
    EXPECT_EQ(openAndWrite(again, written), written);
    EXPECT_EQ(again->text(Ctl::longNameBox), "Caf\xC3\xA9");
}

// Lines of spaces or tabs where the program writes its empty lines: each stands in for its empty
// line, so the file comes back byte for byte, with no empty line added.
TEST_F(KeptLines, BlankLinesInTheFormsEmptyLinesPlacesComeBackAsTheyWere) {
    std::string bytes;
    const char* const blanks[] = {" ", "\t", "    ", " \t ", "  "};
    std::size_t next = 0;
    for (const std::string& line :
         linesOf(testing::readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"))) {
        // Cycles through five kinds of blank line. next counts the empty lines replaced, and the
        // assertion below requires exactly five.
        bytes += (line.empty() ? blanks[next++ % 5] : line) + "\r\n";
    }
    ASSERT_EQ(next, 5u) << "the example has an empty line in each of the five places";
    Form form;
    const std::string written = openAndWrite(form, bytes);
    // Each blank line stands in for the empty line the form writes there, so the written bytes
    // equal the input.
    EXPECT_EQ(written, bytes);
    Form again;
    EXPECT_EQ(openAndWrite(again, written), written);
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, which each
// caller rejects with ASSERT_FALSE.
std::string dataFile(const std::string& name) {
    std::ifstream in(std::string(PLINTHOR_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Files as map makers write them, and as this program wrote them (one by an earlier version):
// opened and written, then opened and written again, they give the same file and the same form;
// the program's own are written back byte for byte.
TEST_F(KeptLines, RealFilesComeBackWhole) {
    const struct {
        const char* name;
        bool ownFile;
        std::size_t kept;
    } files[] = {
        {"dm_jumpstation.mni", true, 0}, {"dm_fullhouse.mni", true, 0},
        {"dm_oldversion.mni", true, 0},  {"ctf_harbour.mni", false, 10},
        {"dm_quarry.mni", false, 7},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::string bytes = dataFile(file.name);
        ASSERT_FALSE(bytes.empty());
        Form form;
        const std::string written = openAndWrite(form, bytes);
        EXPECT_EQ(form->openedFile().kept.size(), file.kept);
        // The program's own files must come back byte for byte with no message. The others have
        // kept lines and announce "File Opened".
        if (file.ownFile) {
            EXPECT_EQ(written, bytes);
            EXPECT_TRUE(form.messages.messages.empty());
        } else {
            EXPECT_EQ(form.messages.titles(), std::vector<std::string>{"File Opened"});
        }
        Form again;
        EXPECT_EQ(openAndWrite(again, written), written);
        // An empty list of differences across the main window's controls means the second opening
        // fills the form exactly as the first did.
        EXPECT_EQ(
            testing::controlDifferences(testing::controlsOf(*again), testing::controlsOf(*form),
                                        [](Ctl c) { return windowOf(c) == Ctl::mainWindow; }),
            std::vector<std::string>{});
        EXPECT_EQ(again->openedFile().kept.size(), file.kept);
    }
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

// Files the reader's fuzzer found (in fuzz/reader-corpus/), whose loaded form once wrote a file
// that did not load whole again, or loaded to another file: opened and written, then opened
// again, each loads whole and is written the same.
TEST_F(KeptLines, FilesTheReadersFuzzerFoundComeBackWhole) {
    // Each name is a file in the reader corpus directory, read as raw bytes.
    const char* const files[] = {
        "a-line-of-tabs-where-the-form-writes-an-empty-one",
        "an-eighth-bot-after-the-map-names",
        "bots-past-the-seventh-one-named-with-a-double-quote-before-the-map-name",
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        const std::string bytes =
            testing::readFile(std::string(PLINTHOR_READER_CORPUS) + "/" + name);
        ASSERT_FALSE(bytes.empty());
        Form form;
        const std::string written = openAndWrite(form, bytes);
        Form again;
        EXPECT_EQ(openAndWrite(again, written), written);
        const std::vector<std::string> titles = again.messages.titles();
        // No "Some Lines Left Out!" box may appear. The streamed text is evaluated only when the
        // count is nonzero, so messages is never empty when front() is called.
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Some Lines Left Out!"), 0)
            << again.messages.messages.front().text;
    }
}

}  // namespace
}  // namespace plinthor
