// The script driver: its language, its output and its exit status, in process and as a program.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include "consoletext.h"
#include "formtest.h"
#include "script/scriptdriver.h"
#include "scriptrun.h"

namespace plinthor {
namespace {

using testing::readFile;

using testing::runScript;
using testing::ScriptRun;

TEST(ScriptDriver, ShowsEveryKindOfControlInItsOwnForm) {
    const ScriptRun run = runScript(
        "# comments and blank lines are skipped\n"
        "\n"
        "show chkHM\n"
        "show chkSPEC\n"
        "show optbotrange\n"
        "show cmbbotnumber2\n"
        "show txtfolderpath2\n"
        "show frmTextView\n"
        "show Label12\n"
        "type txtLongName say \"hi\"\\there\ttab\n"
        "show txtLongName\n"
        "type txtMapName\n"
        "show txtMapName\n");
    // A script that runs to its end gives status 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "chkHM = 1\n"
              "chkSPEC = 0 disabled\n"
              "optbotrange = not selected\n"
              "cmbbotnumber2 = \"16\" hidden\n"
              "txtfolderpath2 = \"\" disabled hidden\n"
              "frmTextView = \"View Code\" hidden\n"
              "Label12 = \"Plinthor, Version 1.0.3\\r\\n Created by Kestrune - "
              "https://www.example.org/kestrune - kestrune@example.org\"\n"
              "txtLongName = \"say \\\"hi\\\"\\\\there\\ttab\"\n"
              "txtMapName = \"\"\n");
}

// state prints one line per main-window control with the name first, so the first word of each
// line gives the order.
TEST(ScriptDriver, StateListsTheMainWindowInWindowOrderWithBotRowsRowByRow) {
    const ScriptRun run = runScript("state\n");
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> names;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        names.push_back(line.substr(0, line.find(' ')));
    }
    // One line for each control in mainWindowOrder.
    ASSERT_EQ(names.size(), mainWindowOrder().size());
    EXPECT_EQ(names.front(), "frmmaketextfiles");
    const auto row1 = std::find(names.begin(), names.end(), "chkbot1");
    ASSERT_NE(row1, names.end());
    // Each bot row's four controls are listed together, before the next row's check box.
    EXPECT_EQ(std::vector<std::string>(row1, row1 + 5),
              (std::vector<std::string>{"chkbot1", "cmbbotname1", "cmbbotteam1", "cmbbotspec1",
                                        "chkbot2"}));
    EXPECT_NE(run.out.find("txtcompletepath = \"mapshots/\"\n"), std::string::npos);
    EXPECT_NE(run.out.find("lblnumberofbots = \"Number of Bots Available:- 25\"\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("cmbbotname3 = \"Jurot\" disabled\n"), std::string::npos);
}

// Each refused action prints a line starting with "!" and the reason, and the run still ends with
// status 0. After cmdviewtext, the main window reports disabled and the text view's output box is
// read-only. The final shows confirm the refused controls kept their values.
TEST(ScriptDriver, RefusesWhatAUserCouldNotReach) {
    const ScriptRun run = runScript(
        "choose cmbbotname1 Munro\n"
        "type txtfolderpath2 levels/\n"
        "click cmdReturn\n"
        "type txtMapName dm_x\n"
        "type txtLongName X\n"
        "type txtfilename x.tga\n"
        "click cmdviewtext\n"
        "click chkTH\n"
        "close frmmaketextfiles\n"
        "type txtoutput changed\n"
        "close frmTextView\n"
        "show cmbbotname1\n"
        "show chkTH\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out,
              "! cmbbotname1 is disabled\n"
              "! txtfolderpath2 is hidden\n"
              "! cmdReturn is hidden\n"
              "! chkTH is disabled\n"
              "! frmmaketextfiles is disabled\n"
              "! txtoutput is read-only\n"
              "cmbbotname1 = \"Jurot\" disabled\n"
              "chkTH = 0\n");
}

// A message line gives the kind, then the quoted title and text, with \r\n escaped. Making a file
// without a map name raises two boxes in this order: error 101, then the critical creation
// failure.
TEST(ScriptDriver, PrintsMessageBoxesWithEscapedTexts) {
    const ScriptRun run = runScript("click cmdmakefile\nchoose cmbscreenlist Other...\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "message information \"Error:- 101\" \"Error 101:- No Map Name Provided! Aborting "
              "Procedure!\"\n"
              "message critical \"Error!\" \"There was an error creating the file. File Creation "
              "Aborted!\"\n"
              "message information \"Info!\" \"Please enter into the text box next to this "
              "one,\\r\\nthe folder path of the image file\\r\\nthat will be used as the mapshot "
              "for the level.\\r\\nPlease remember that all back slashes should be forward "
              "slashes\\r\\nand dont forget the ending forward slash.\\r\\nFor Example "
              "'level/pictures/'\"\n");
}

// Errors are listed before warnings, each naming its control, and "problems none" is printed when
// nothing is found. "dm jump" clears error 101 but draws the space warning. Typing "Green" into a
// team list is accepted but warned, and choosing "Blue" clears it.
TEST(ScriptDriver, ShowProblemsPrintsEachProblemOrNoneAndChangesNothing) {
    const ScriptRun run = runScript(
        "show problems\n"
        "type txtMapName dm jump\n"
        "type txtLongName Jump\n"
        "type txtfilename jump.tga\n"
        "click chkTH\n"
        "click chkbot2\n"
        "type cmbbotteam2 Green\n"
        "show problems\n"
        "type txtMapName dm_jump\n"
        "choose cmbbotteam2 Blue\n"
        "show problems\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out,
              "problem error txtMapName Error 101:- No Map Name Provided! Aborting Procedure!\n"
              "problem error txtLongName Error 102:- No Long Map Name Provided! Aborting "
              "Procedure!\n"
              "problem error txtfilename Error 104:- You have Not specified a Mapshot filename.\n"
              "problem warning txtMapName The Map Name has a space: the game can not load a map "
              "by it.\n"
              "problem warning cmbbotteam2 Bot 2's Team is neither Red nor Blue: the game knows "
              "only those two.\n"
              "problems none\n");
}

TEST(ScriptDriver, StopsWithStatusTwoAtALineItCanNotUnderstand) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"jump chkHM", "line 2: unknown action \"jump\""},
        {"click chkXX", "line 2: unknown control \"chkXX\""},
        {"choose cmbbotteam1 Green", "line 2: no entry \"Green\" in cmbbotteam1"},
        {"type chkHM 1", "line 2: can not type into chkHM"},
        {"close txtMapName", "line 2: txtMapName is not a window"},
        {"click", "line 2: click needs a name"},
        {"show problems now", "line 2: show problems takes nothing more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptRun run = runScript(std::string("show chkHM\n") + c.line + "\nshow chkTH\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "chkHM = 1\n");  // nothing after the bad line runs
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    }
}

// cmdexit stops the run with status 0, so the later show never prints.
TEST(ScriptDriver, ExitEndsTheRun) {
    const ScriptRun run = runScript("show chkHM\nclick cmdexit\nshow chkHM\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "chkHM = 1\n");
}

// The program runs on the system's own platform: the folder is said as it was typed, with the
// system's separator added when it ends without one ('\' or '/' on Windows).
TEST(ScriptProgram, ReplaysTheExampleIntoTheGoldenFile) {
    // One temporary folder is typed two ways: Qt's form ending in "/", and the native form without
    // a trailing separator.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string qtFolder = dir.path().toStdString();
    const std::string nativeFolder = QDir::toNativeSeparators(dir.path()).toStdString();
    const std::pair<std::string, std::string> typedAndSaid[] = {
        {qtFolder + "/", qtFolder + "/"},
        {nativeFolder, nativeFolder + testing::kHostSeparator},
    };
    for (const auto& [typed, said] : typedAndSaid) {
        SCOPED_TRACE(typed);
        QFile::remove(dir.filePath("dm_jumpstation.mni"));  // each replay writes it afresh
        ASSERT_FALSE(QFile::exists(dir.filePath("dm_jumpstation.mni")));
        // The typed output folder comes first, then the example script from the test data.
        const std::string script = "type txtfolderpath " + typed + "\n" +
                                   readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.script");
        QProcess process;
        process.start(PLINTHOR_SCRIPT_BIN, {});
        ASSERT_TRUE(process.waitForStarted());
        // The script goes in on standard input. Closing the write channel gives the program its
        // end of input.
        process.write(script.data(), static_cast<qint64>(script.size()));
        process.closeWriteChannel();
        // Waits at most 60000 ms for the program to finish.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << testing::consoleText(process.readAllStandardError());
        EXPECT_EQ(testing::consoleText(process.readAllStandardOutput()),
                  "message information \"File Created!\" " +
                      plinthor::quoted("The File dm_jumpstation.mni has been created, in folder " +
                                       said) +
                      "\n");
        // The written map file must equal the golden file exactly.
        EXPECT_EQ(readFile(dir.filePath("dm_jumpstation.mni").toStdString()),
                  readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
    }
}

TEST(ScriptProgram, ReadsAFileAndReportsItsLineNumber) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bad.script");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("show chkHM\r\n\r\nfrobnicate\r\n");
    }
    QProcess process;
    process.start(PLINTHOR_SCRIPT_BIN, {path});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(testing::consoleText(process.readAllStandardOutput()), "chkHM = 1\n");
    EXPECT_NE(testing::consoleText(process.readAllStandardError()).find("line 3"),
              std::string::npos);
}

}  // namespace
}  // namespace plinthor
