// The pack window through the script driver, over the game data folder of the release archive's
// tests: `click cmdpack`, `show pack`, the status list, and "Pack" with its questions answered by
// `answer`.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include "formtest.h"
#include "packfixtures.h"
#include "script/scriptdriver.h"

namespace plinthor {
namespace {

// Each test gets its own temporary folder holding game, out and packed; the game folder is filled
// with the pack fixture files before any script runs.
class PackScript : public ::testing::Test {
  protected:
    void SetUp() override {
        // QTemporaryDir makes its folder when it is constructed and reports through isValid
        // whether that worked; an ASSERT in SetUp stops the test before the folders are made.
        ASSERT_TRUE(temp_.isValid());
        for (const char* folder : {"game", "out", "packed"}) {
            ASSERT_TRUE(QDir(temp_.path()).mkpath(QString::fromLatin1(folder)));
        }
        // The game folder goes to the driver as an absolute path under the temporary folder, so
        // what a test reads never depends on the working folder.
        testing::writePackGameFolder(QString::fromStdString(path("game")));
    }

    // Only joins the text with "/"; it neither checks nor makes what it names.
    std::string path(const std::string& relative) const {
        return temp_.path().toStdString() + "/" + relative;
    }

    // The lines a script prints, the script given after the map's entries are typed in and
    // written.
    std::vector<std::string> run(const std::string& map, const std::string& script) {
        // The driver prints what scripts show into out and its own errors into errors, kept apart
        // so a test can require the error text to be empty.
        std::ostringstream out;
        std::ostringstream errors;
        ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
        // Before the test's own script the form is filled in: game folder, map name, a long name,
        // a file name of the map's name plus ".jpg", and the out folder with a trailing slash;
        // clicking cmdmakefile then writes the map information file, so every test starts from a
        // written map.
        std::istringstream in("type txtgamefolder " + path("game") + "\ntype txtMapName " + map +
                              "\ntype txtLongName Full House\ntype txtfilename " + map +
                              ".jpg\ntype txtfolderpath " + path("out") + "/\nclick cmdmakefile\n" +
                              script);
        // A non-zero result from run fails the test and shows what went to the error stream.
        EXPECT_EQ(driver.run(in), 0) << errors.str();
        EXPECT_EQ(errors.str(), "");
        std::vector<std::string> lines;
        std::istringstream printed(out.str());
        // getline splits the printed text at each newline, so each element is one printed line
        // with no newline left in it.
        for (std::string line; std::getline(printed, line);) {
            lines.push_back(line);
        }
        // The message of the map file written before the script proper.
        EXPECT_FALSE(lines.empty());
        if (!lines.empty()) {
            // rfind with a start of 0 looks only at position 0, so the result is 0 exactly when
            // the line starts with the given text.
            EXPECT_EQ(lines.front().rfind("message information \"File Created!\"", 0), 0u);
            // The line is dropped so each test indexes from the first line its own script printed.
            lines.erase(lines.begin());
        }
        return lines;
    }

  private:
    QTemporaryDir temp_;
};

// Traced: "show pack" before "click cmdpack" prints "pack = closed"; once open, the two missing
// rows come first and then the packed ones, marked "-" and "loose"; choosing Missing in
// cmbpackshow leaves just the missing rows; with files missing, cmdpackwrite is disabled.
TEST_F(PackScript, ShowPackPrintsARowALineMissingOnesFirstAsTheStatusListChooses) {
    const std::vector<std::string> expected = {
        "pack = closed",
        "missing mapshots/dm_gone.jpg -",
        "missing textures/gone/away.tga -",
        "pack maps/dm_gone.bsp loose",
        "pack maps/dm_gone.mni loose",
        "pack textures/full/wall.tga loose",
        "missing mapshots/dm_gone.jpg -",
        "missing textures/gone/away.tga -",
        "cmdpackwrite = \"&Pack\" disabled",
    };
    const std::vector<std::string> lines = run("dm_gone",
                                               "show pack\n"
                                               "click cmdpack\n"
                                               "show pack\n"
                                               "choose cmbpackshow Missing\n"
                                               "show pack\n"
                                               "show cmdpackwrite\n");
    EXPECT_EQ(lines, expected);
}

// Traced: the first click writes the archive and prints "Map Packed"; the second finds it there
// and asks, and with no answer queued the archive is kept; "answer yes" queues the answer to the
// next question, so the third click asks again and writes.
TEST_F(PackScript, PackWritesTheArchiveAndAsksBeforeReplacingIt) {
    const std::string archive = path("packed/dm_full.pk3");
    const std::vector<std::string> lines = run("dm_full",
                                               "click cmdpack\n"
                                               "type txtpackfolder " +
                                                   path("packed") +
                                                   "\n"
                                                   "click cmdpackwrite\n"
                                                   "show lblpacksummary\n"
                                                   // Again: the archive is there now; No keeps it.
                                                   "click cmdpackwrite\n"
                                                   "answer yes\n"
                                                   "click cmdpackwrite\n"
                                                   "show prgpack\n");
    // Six lines: the first message, the summary, the question twice, the second message, and the
    // progress bar.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind(
                  "message information \"Map Packed\" \"" + archive + " has been written: ", 0),
              0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("lblpacksummary = \"Packed into " + archive + " (", 0), 0u)
        << lines[1];
    const std::string question = "question \"Pack Map\" \"dm_full.pk3 already exists in " +
                                 path("packed") + "/. Replace it?\"";
    EXPECT_EQ(lines[2], question);
    EXPECT_EQ(lines[3], question);
    EXPECT_EQ(lines[4].rfind("message information \"Map Packed\"", 0), 0u) << lines[4];
    // Once the packing is over the progress bar is back at 0 and hidden.
    EXPECT_EQ(lines[5], "prgpack = 0 hidden");
    QFile written(QString::fromStdString(archive));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // "PK" is how every zip local header starts, so the file holds an archive and not the earlier
    // text.
    EXPECT_EQ(written.read(2), QByteArray("PK"));
}

// Changing the long name after the map file was written leaves the form with entries not yet
// written; the queued yes answers the question Pack asks, so the information file is written again
// before the archive.
TEST_F(PackScript, EntriesNotWrittenAreWrittenFirstWhenTheAnswerIsYes) {
    const std::vector<std::string> lines = run("dm_full",
                                               "type txtLongName Changed\n"
                                               "click cmdpack\n"
                                               "type txtpackfolder " +
                                                   path("packed") +
                                                   "\n"
                                                   "answer yes\n"
                                                   "click cmdpackwrite\n");
    // Three lines: the question, "File Created!" from writing the information file, then "Map
    // Packed".
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0],
              "question \"Pack Map\" \"The form holds entries not written yet. Write the map "
              "information file first?\\r\\nThe archive holds maps/dm_full.mni as the form has it "
              "now either way.\"");
    EXPECT_EQ(lines[1].rfind("message information \"File Created!\"", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("message information \"Map Packed\"", 0), 0u) << lines[2];
    // The written information file now holds the changed long name.
    EXPECT_NE(testing::readFile(path("out/dm_full.mni")).find("\"Changed\""), std::string::npos);
}

// With dm_nowhere the map is not in the game folder, so clicking cmdpack is refused with a "!"
// line and the button shows as disabled; typing dm_full makes the same click open frmpack, and
// closing it shows the pack window closed again.
TEST_F(PackScript, PackMapIsOfferedOnceTheMapIsFound) {
    const std::vector<std::string> lines = run("dm_nowhere",
                                               "click cmdpack\n"
                                               "show cmdpack\n"
                                               "type txtMapName dm_full\n"
                                               "click cmdpack\n"
                                               "show frmpack\n"
                                               "close frmpack\n"
                                               "show pack\n");
    const std::vector<std::string> expected = {
        "! cmdpack is disabled",
        "cmdpack = \"Pack Map...\" disabled",
        "frmpack = \"Pack Map\"",
        "pack = closed",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace plinthor
