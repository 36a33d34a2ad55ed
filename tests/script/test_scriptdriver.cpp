// The script driver: its language, its output and its exit status, in process and as a program.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "consoletext.h"
#include "form/foldersystem.h"
#include "form/formreactions.h"
#include "form/loadfile.h"
#include "form/writtenentries.h"
#include "formrules.h"
#include "formtest.h"
#include "script/scriptdriver.h"
#include "scriptrun.h"
#include "specialpaths.h"

namespace plinthor {
namespace {

using testing::readFile;

using testing::runScript;
using testing::ScriptRun;

// Each kind of control prints in its own form: a check box as 0 or 1, an option as selected or
// not, text and combo boxes as quoted text, with "disabled" and "hidden" after when they apply;
// comment lines and blank lines produce no output.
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
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "chkHM = 1\n"
              "chkSPEC = 0 disabled\n"
              "optbotrange = not selected\n"
              "cmbbotnumber2 = \"16\" hidden\n"
              "txtfolderpath2 = \"\" disabled hidden\n"
              "frmTextView = \"View Code\" hidden\n"
              "Label12 = \"Plinthor, Version " PLINTHOR_PROJECT_VERSION
              "\\r\\n Created by Kestrune - "
              "https://www.example.org/kestrune - kestrune@example.org\"\n"
              "txtLongName = \"say \\\"hi\\\"\\\\there\\ttab\"\n"
              "txtMapName = \"\"\n");
}

// "state" prints one line per main-window control, its name first, in the window's own order.
TEST(ScriptDriver, StateListsTheMainWindowInWindowOrderWithBotRowsRowByRow) {
    const ScriptRun run = runScript("state\n");
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> names;
    std::istringstream lines(run.out);
    // The name is the text before the first space; a line without a space is kept whole, since
    // find then gives npos.
    for (std::string line; std::getline(lines, line);) {
        names.push_back(line.substr(0, line.find(' ')));
    }
    // One line for each control in mainWindowOrder, no more and no fewer.
    ASSERT_EQ(names.size(), mainWindowOrder().size());
    EXPECT_EQ(names.front(), "frmmaketextfiles");
    // Bot rows come row by row: all four controls of bot 1 before bot 2's check box.
    const auto row1 = std::find(names.begin(), names.end(), "chkbot1");
    ASSERT_NE(row1, names.end());
    EXPECT_EQ(std::vector<std::string>(row1, row1 + 5),
              (std::vector<std::string>{"chkbot1", "cmbbotname1", "cmbbotteam1", "cmbbotspec1",
                                        "chkbot2"}));
    // A few defaults, found anywhere in the output: the mapshot path, the bot count and bot 3's
    // disabled name box.
    EXPECT_NE(run.out.find("txtcompletepath = \"mapshots/\"\n"), std::string::npos);
    EXPECT_NE(run.out.find("lblnumberofbots = \"Number of Bots Available:- 25\"\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("cmbbotname3 = \"Jurot\" disabled\n"), std::string::npos);
}

// An action a user could not perform prints a "! name is reason" line and the run goes on with
// status 0, the control unchanged; after cmdviewtext the main window and chkTH are refused as
// disabled, yet chkTH shows no flag once frmTextView is closed.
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

// A message box prints as "message", its kind, then title and text quoted; Make File on an empty
// form gives error 101 and then the critical box, and the Other... entry gives the information box
// with its \r\n escaped.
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

// Each "show problems" prints one line per problem, severity, control and text, or "problems
// none"; "type" puts Green into the team box although "choose" only takes listed entries, and
// ticking bot 2 brings its team into the checks.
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

// A line the driver can not understand stops the run with status 2 and an error naming the
// script's line.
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
        // The bad line sits between two shows, so it is the script's second line and the show
        // after it proves that nothing more runs.
        const ScriptRun run = runScript(std::string("show chkHM\n") + c.line + "\nshow chkTH\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "chkHM = 1\n");  // nothing after the bad line runs
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    }
}

// Clicking Exit ends the run with status 0; the show after it never prints.
TEST(ScriptDriver, ExitEndsTheRun) {
    const ScriptRun run = runScript("show chkHM\nclick cmdexit\nshow chkHM\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "chkHM = 1\n");
}

// The program runs on the system's own platform: the folder is said as it was typed, with the
// system's separator added when it ends without one ('\' or '/' on Windows).
TEST(ScriptProgram, ReplaysTheExampleIntoTheGoldenFile) {
    // Each replay gets its own temporary folder, removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string qtFolder = dir.path().toStdString();
    const std::string nativeFolder = QDir::toNativeSeparators(dir.path()).toStdString();
    // Two typings of the same folder: Qt's form with a trailing '/' is said as typed; the native
    // form without a separator is said with the host's separator added.
    const std::pair<std::string, std::string> typedAndSaid[] = {
        {qtFolder + "/", qtFolder + "/"},
        {nativeFolder, nativeFolder + testing::kHostSeparator},
    };
    for (const auto& [typed, said] : typedAndSaid) {
        SCOPED_TRACE(typed);
        // Removing the file first means its presence afterwards can only come from this replay.
        QFile::remove(dir.filePath("dm_jumpstation.mni"));  // each replay writes it afresh
        ASSERT_FALSE(QFile::exists(dir.filePath("dm_jumpstation.mni")));
        // The folder line comes first, then the example script from the test data.
        const std::string script = "type txtfolderpath " + typed + "\n" +
                                   readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.script");
        QProcess process;
        // No arguments, so the program reads its script from standard input.
        process.start(PLINTHOR_SCRIPT_BIN, {});
        ASSERT_TRUE(process.waitForStarted());
        process.write(script.data(), static_cast<qint64>(script.size()));
        // Closing standard input gives the program the end of its script; without it the program
        // would keep waiting for more.
        process.closeWriteChannel();
        // At most sixty seconds for the replay to end.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << testing::consoleText(process.readAllStandardError());
        // The only output is the one File Created! box, its text quoted by the same function the
        // program uses.
        EXPECT_EQ(testing::consoleText(process.readAllStandardOutput()),
                  "message information \"File Created!\" " +
                      plinthor::quoted("The File dm_jumpstation.mni has been created, in folder " +
                                       said) +
                      "\n");
        // The written file must match the golden file byte for byte.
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
        // The file is closed when its scope ends, before the program reads it.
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

// plinthor-script and settings: none without --settings, whatever the user's own hold; with it,
// the replay starts and ends as the program would.
namespace plinthor {
namespace {

using testing::readFile;

// A home of its own for the program: HOME, XDG_CONFIG_HOME and Windows' APPDATA point into the
// test's folder.
class ScriptHome {
  public:
    // Failures while making the folders are reported but construction goes on.
    ScriptHome() {
        EXPECT_TRUE(root_.isValid());
        // home/.config, config and appdata are where settings could be looked for; out and game
        // stand for the output and game data folders.
        for (const char* folder : {"home/.config", "config", "appdata", "out", "game"}) {
            EXPECT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(folder)));
        }
    }
    // Every name is taken relative to the temporary root.
    QString path(const char* name) const { return root_.filePath(QString::fromLatin1(name)); }
    std::string text(const char* name) const { return path(name).toStdString(); }

    // Makes any missing parent folders, then writes the bytes as given; the file is closed when it
    // goes out of scope.
    void write(const char* name, const std::string& contents) const {
        const QString file = path(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(contents.data(), static_cast<qint64>(contents.size()));
    }

    // Every file below the folder with its contents.
    std::map<QString, std::string> files() const {
        // Keys are absolute paths; QDir::Hidden is in the filter so hidden entries are not passed
        // over.
        std::map<QString, std::string> found;
        QDirIterator it(root_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            found[file] = readFile(file.toStdString());
        }
        return found;
    }

    struct Run {
        int status;
        std::string out;
        std::string errors;
    };
    // Copies the system environment but points HOME, XDG_CONFIG_HOME and APPDATA into the root, so
    // the program's settings look-ups stay inside the test; the script goes to standard input,
    // which is then closed.
    Run run(const QStringList& arguments, const std::string& script) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), path("home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        // APPDATA in native separators, as Windows writes paths.
        environment.insert(QStringLiteral("APPDATA"), QDir::toNativeSeparators(path("appdata")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(PLINTHOR_SCRIPT_BIN, arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(script.data(), static_cast<qint64>(script.size()));
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        // Exit code, then standard output and standard error as console text.
        return {process.exitCode(), testing::consoleText(process.readAllStandardOutput()),
                testing::consoleText(process.readAllStandardError())};
    }

  private:
    // Removed with everything below it when the ScriptHome is destroyed.
    QTemporaryDir root_;
};

// Settings that tick the box and name both folders of the test's home.
std::string rememberedSettings(const ScriptHome& home) {
    // The start box ticked, the output folder set to out and the game data folder to game.
    return "[Start]\ninOutputFolder=true\noutputFolder=" + home.text("out") +
           "\n[GameData]\nfolder=" + home.text("game") + "\n";
}

// The output folder of a start without settings, as `show` quotes it: the home folder the program
// was given, or on Windows the root of drive C.
std::string defaultFolderShown(const ScriptHome& home) {
#ifdef _WIN32
    // The home is not needed on Windows; the cast only marks it used.
    static_cast<void>(home);
    return quoted(testing::windowsPlatform().defaultOutputFolder());
#else
    // The HOME the run was given, with a trailing '/'.
    return quoted(home.text("home") + "/");
#endif
}

// A settings file's text with its line ends read as "\n": QSettings writes Windows' own there.
std::string iniText(const std::string& path) {
    // On other systems the text is returned as read.
    std::string text = readFile(path);
#ifdef _WIN32
    // After erasing the '\r' the search resumes at the same index, which now holds the '\n', so it
    // moves on: "a\r\nb\r\n" becomes "a\nb\n".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.erase(at, 1);
    }
#endif
    return text;
}

// The three values a start sets, in the order each test expects them.
const char* const kShowStart =
    "show chkstartfolder\n"
    "show txtfolderpath\n"
    "show txtgamefolder\n";

// Fills the four fields Make File needs and clicks it; the folder is typed as given.
std::string makeFileIn(const std::string& folder) {
    return "type txtMapName dm_jumpstation\n"
           "type txtLongName Jump Station Alpha\n"
           "type txtfilename dm_jumpstation.tga\n"
           "type txtfolderpath " +
           folder +
           "\n"
           "click cmdmakefile\n";
}

// The user's settings are placed wherever the program or Qt might look, and the run changes the
// start box and the game folder, so any read or write would show.
TEST(ScriptSettings, WithoutTheOptionNoSettingsAreReadOrWritten) {
    ScriptHome home;
    // The user's own settings, wherever the program or Qt would look for them on either system,
    // ask for a start elsewhere.
    home.write("config/Kestrune/Plinthor.conf", rememberedSettings(home));
    home.write("home/.config/Kestrune/Plinthor.conf", rememberedSettings(home));
    home.write("appdata/Kestrune/Plinthor.ini", rememberedSettings(home));
    // The snapshot holds every file under the home with its contents.
    const auto before = home.files();

    const ScriptHome::Run run = home.run(
        {}, std::string(kShowStart) + "click chkstartfolder\ntype txtgamefolder " +
                home.text("game") + "\n" + makeFileIn(home.text("out")) + "click cmdexit\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    // Only the three show lines, cut before the File Created! message that follows them.
    EXPECT_EQ(run.out.substr(0, run.out.find("message")),
              "chkstartfolder = 0\ntxtfolderpath = " + defaultFolderShown(home) +
                  "\ntxtgamefolder = \"\"\n");
    auto after = home.files();
    // The map file is the only file the replay made; no settings file changed or appeared.
    EXPECT_EQ(after.erase(home.path("out/dm_jumpstation.mni")), 1U);
    EXPECT_EQ(after, before);
}

// With --settings the first run starts from the remembered values, makes the file, empties the
// game folder and exits; the show after Exit never runs.
TEST(ScriptSettings, WithTheOptionTheReplayStartsAndEndsAsTheProgram) {
    ScriptHome home;
    home.write("s/plinthor.ini", rememberedSettings(home));
    const QString settingsFile = home.path("s/plinthor.ini");

    ScriptHome::Run run = home.run({QStringLiteral("--settings"), settingsFile},
                                   std::string(kShowStart) + makeFileIn(home.text("out")) +
                                       "type txtgamefolder\nclick cmdexit\nshow txtMapName\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out.substr(0, run.out.find("message")),
              "chkstartfolder = 1\n"
              "txtfolderpath = \"" +
                  home.text("out") +
                  "\"\n"
                  "txtgamefolder = \"" +
                  home.text("game") + "\"\n");
    // A successful write prints nothing on standard error.
    EXPECT_EQ(run.errors, "");

    // Read back through the program's own settings store, not as text.
    const SettingsSession saved(iniSettingsStore(settingsFile));
    EXPECT_TRUE(saved.settings().startInOutputFolder);
    EXPECT_EQ(saved.settings().startOutputFolder, home.path("out"));
    // The emptied game folder is saved, not the remembered one.
    EXPECT_EQ(saved.settings().gameFolder, QString());
    // The made file is the one recent file.
    EXPECT_EQ(saved.recentFiles(), QStringList{home.path("out/dm_jumpstation.mni")});

    // The end of the input ends the replay as Exit does.
    run = home.run({QStringLiteral("--settings"), settingsFile}, "click chkstartfolder\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    run = home.run({QStringLiteral("--settings"), settingsFile}, kShowStart);
    EXPECT_EQ(run.out, "chkstartfolder = 0\ntxtfolderpath = " + defaultFolderShown(home) +
                           "\ntxtgamefolder = \"\"\n");
}

// A run stopped with status 2 saves nothing: the box clicked before the bad line leaves the file
// byte for byte as it was.
TEST(ScriptSettings, AReplayStoppedByABadLineLeavesTheSettingsAsTheyWere) {
    ScriptHome home;
    home.write("s/plinthor.ini", rememberedSettings(home));
    const std::string before = readFile(home.text("s/plinthor.ini"));
    const ScriptHome::Run run =
        home.run({QStringLiteral("--settings"), home.path("s/plinthor.ini")},
                 "click chkstartfolder\nfrobnicate\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(readFile(home.text("s/plinthor.ini")), before);
}

TEST(ScriptSettings, SettingsThatCanNotBeWrittenCostNothingElse) {
    ScriptHome home;
    // A plain file where the settings' folder should be.
    home.write("s", "not a folder");
    const ScriptHome::Run run =
        home.run({QStringLiteral("--settings"), home.path("s/plinthor.ini")},
                 makeFileIn(home.text("out")) + "show chkstartfolder\n");
    // The replay still succeeds and the map file is made; only an error line tells of the
    // settings.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("File Created!"), std::string::npos) << run.out;
    EXPECT_NE(run.errors.find(
                  "can not write the settings to " + home.text("s/plinthor.ini") + ": the folder " +
                  QDir::toNativeSeparators(home.path("s")).toStdString() + " can not be made"),
              std::string::npos)
        << run.errors;
    EXPECT_TRUE(QFileInfo(home.path("out/dm_jumpstation.mni")).isFile());
    // The file standing in the folder's way is left unchanged.
    EXPECT_EQ(readFile(home.text("s")), "not a folder");
}

// A settings file the program can not use, whatever it holds or is: the replay starts from the
// defaults, says why once, and leaves the file or node as it was found.
struct UnusedSettingsCase {
    // Also the test's name, through the generator and PrintTo.
    const char* name;
    testing::PathKind kind;  // what lies at the settings' path
    std::string contents;    // of a regular file; {out} and {game} stand for the home's folders
    const char* said;        // on standard error, once
};

// Tests print the case by its name rather than its fields, one of which holds over a mebibyte.
void PrintTo(const UnusedSettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusedSettings : public ::testing::TestWithParam<UnusedSettingsCase> {};

// The run with the unusable file must print exactly what a run without --settings prints, say why
// once on standard error, and leave the home unchanged.
TEST_P(UnusedSettings, StartFromTheDefaultsSayWhyOnceAndLeaveTheFileAlone) {
    const UnusedSettingsCase& c = GetParam();
    ScriptHome home;
    std::string contents = c.contents;
    for (const auto& [word, folder] :
         {std::pair<std::string, std::string>{"{out}", home.text("out")},
          {"{game}", home.text("game")}}) {
        // Each search starts again from the beginning, so every occurrence of the placeholder is
        // replaced.
        for (std::size_t at = contents.find(word); at != std::string::npos;
             at = contents.find(word)) {
            contents.replace(at, word.size(), folder);
        }
    }
    const std::string settings = home.text("s.ini");
    // makePath puts the asked kind of node at the settings path; a non-empty answer means this
    // system can not make it, and the case is skipped.
    if (const std::string skip = testing::makePath(
            c.kind, settings, QByteArray(contents.data(), qsizetype(contents.size())));
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    // Taken before both runs, so neither the run with the file nor the defaults run below may
    // leave any change.
    const auto before = testing::folderSnapshot(home.text("."));
    const std::string script = std::string(kShowStart) +
                               "click chkstartfolder\ntype txtgamefolder " + home.text("game") +
                               "\n";

    const ScriptHome::Run run =
        home.run({QStringLiteral("--settings"), home.path("s.ini")}, script);

    EXPECT_EQ(run.status, 0);
    // A run without --settings gives the defaults, as the test without the option shows.
    EXPECT_EQ(run.out, home.run({}, script).out) << "the defaults";
    const std::string said = "plinthor-script: the settings in " + settings +
                             " are not used, nor written: " + c.said + "\n";
    EXPECT_EQ(run.errors, said);
    EXPECT_EQ(testing::folderSnapshot(home.text(".")), before);
}

// The first case holds a mebibyte of ';' after its keys, so it is larger than 1048576 bytes; the
// others are no regular files at all.
const UnusedSettingsCase kUnusedSettings[] = {
    {"LargerThanOneMebibyte", testing::PathKind::RegularFile,
     "[GameData]\nfolder={game}\n" + std::string(1024 * 1024, ';'),
     "it is larger than 1 MiB (1048576 bytes)"},
    {"NamedPipe", testing::PathKind::NamedPipe, "", "it is a named pipe, not a file"},
    {"LinkToADevice", testing::PathKind::LinkToDevice, "", "it is a device, not a file"},
    {"Folder", testing::PathKind::Folder, "", "it is a folder, not a file"},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Settings, UnusedSettings, ::testing::ValuesIn(kUnusedSettings),
                         [](const ::testing::TestParamInfo<UnusedSettingsCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// A damaged file, or one holding keys of others, is used for what it holds of the program's own
// and written back holding only those; a successful write says nothing.
TEST(ScriptSettings, OnlyTheProgramsOwnKeysAreWrittenBackAndSuccessSaysNothing) {
    // startBox is what the start box must show and what must be written back for it.
    struct Case {
        const char* name;
        std::string contents;
        bool startBox;
    };
    // The damaged text is built with an explicit length of 20, so the NUL byte and the bytes after
    // it stay in the file.
    for (const Case& c :
         {Case{"damaged", std::string("\x01\xff[\x80\xfe=\n[Start\n\x7f\x00junk", 20), false},
          Case{"others' keys", "[Other]\nkey=value\n[Start]\ninOutputFolder=true\n", true}}) {
        ScriptHome home;
        home.write("s.ini", c.contents);
        const ScriptHome::Run run =
            home.run({QStringLiteral("--settings"), home.path("s.ini")},
                     "show chkstartfolder\ntype txtgamefolder " + home.text("game") + "\n");
        EXPECT_EQ(run.status, 0) << c.name;
        // The damaged file holds no readable start key, so the box is 0; the file with others'
        // keys ticks it.
        EXPECT_EQ(run.out, std::string("chkstartfolder = ") + (c.startBox ? "1" : "0") + "\n")
            << c.name;
        // Neither file is refused, and the write back prints nothing.
        EXPECT_EQ(run.errors, "") << c.name;
        const std::string written = iniText(home.text("s.ini"));
        // The typed game folder is written back under the program's own group.
        EXPECT_NE(written.find("[GameData]\nfolder=" + home.text("game") + "\n"), std::string::npos)
            << c.name << ": " << written;
        EXPECT_NE(written.find(std::string("inOutputFolder=") + (c.startBox ? "true" : "false")),
                  std::string::npos)
            << c.name << ": " << written;
        // Nothing of the damaged bytes or the others' group and key survives the write back.
        for (const char* foreign : {"junk", "Other", "key=value"}) {
            EXPECT_EQ(written.find(foreign), std::string::npos) << c.name << ": " << written;
        }
    }
}

}  // namespace
}  // namespace plinthor

// The script driver in the folder window: opening it, changing drive, opening folders, Use and
// Cancel, on the real file system.
namespace plinthor {
namespace {

// out holds the driver's output followed by its errors.
struct Replay {
    int status;
    std::string out;
};

using testing::kHostSeparator;

// A new form's output folder on the platform the tests run on.
#ifdef _WIN32
const std::string kStartFolder = "C:\\";
#else
// A new form's output folder, which Cancel and Close must leave in place.
const std::string kStartFolder = "/home/mapper/";
#endif

class ScriptFolders : public ::testing::Test {
  protected:
    // Makes maps/dm and moves the current folder into the test's folder, so relative names such as
    // "maps" and "nowhere" are looked up there.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("maps/dm")));
        before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        // Canonical, so a temporary folder reached through a link is written as the folder list
        // shows it.
        root = QDir::toNativeSeparators(QDir(folder.path()).canonicalPath()).toStdString();
    }
    // Restores the current folder so the tests that follow are unaffected.
    void TearDown() override { QDir::setCurrent(before); }

    // On the real folders, so on the platform that has them.
    Replay run(const std::string& script) {
        std::ostringstream out;
        std::ostringstream errors;
        // Real folders and the host platform, unlike runScript.
        ScriptDriver driver(out, errors, &folders, testing::hostPlatform());
        std::istringstream in(script);
        const int status = driver.run(in);
        // Both streams in one string, in that order.
        return {status, out.str() + errors.str()};
    }

    QTemporaryDir folder;
    SystemFolders folders;
    QString before;
    std::string root;  // the test's folder, as the system writes it
};

// Command4 opens the folder window at the current folder; "maps" is opened by name, then dm by
// full path, and Use puts dm with a trailing separator into the output path and hides the window.
TEST_F(ScriptFolders, OpensFoldersByNameOrPathAndUsesTheOpenedOne) {
    const std::string dm = root + kHostSeparator + "maps" + kHostSeparator + "dm";
    // Windows takes '/' as well, and shows the folder opened its own way.
    std::vector<std::string> typed{dm};
#ifdef _WIN32
    // The same path with '/' separators must be shown with Windows' own.
    typed.push_back(QDir::fromNativeSeparators(QString::fromStdString(dm)).toStdString());
#endif
    for (const std::string& path : typed) {
        const Replay result =
            run("click Command4\nshow Dir1\nopen Dir1 maps\nopen Dir1 " + path +
                "\nshow Dir1\nclick cmduse\nshow txtfolderpath\nshow frmopenfolder\n");
        EXPECT_EQ(result.status, 0) << path;
        EXPECT_EQ(result.out, "Dir1 = " + plinthor::quoted(root) +
                                  "\nDir1 = " + plinthor::quoted(dm) +
                                  "\ntxtfolderpath = " + plinthor::quoted(dm + kHostSeparator) +
                                  "\nfrmopenfolder = \"Open Folder Path\" hidden\n")
            << path;
    }
}

// A drive root already ends in its separator, so Use adds none: "/" stays "/", never "//".
TEST_F(ScriptFolders, ADriveRootIsUsedWithItsOwnSeparatorOnly) {
    const std::string drive = testing::listedDriveRoot(root);
    const Replay result = run("click Command4\nchoose Drive1 " + drive +
                              "\nshow Dir1\nclick cmduse\nshow txtfolderpath\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Dir1 = " + plinthor::quoted(drive) +
                              "\ntxtfolderpath = " + plinthor::quoted(drive) + "\n");
}

// Leaving by Cancel or by closing the window keeps the start folder and hides the window, after
// which cmduse is refused as hidden.
TEST_F(ScriptFolders, CancelAndCloseLeaveTheOutputPathAlone) {
    for (const char* leave : {"click cmdcancel", "close frmopenfolder"}) {
        const Replay result = run(std::string("click Command4\nopen Dir1 maps\n") + leave +
                                  "\nshow txtfolderpath\nshow frmopenfolder\nclick cmduse\n");
        EXPECT_EQ(result.status, 0) << leave;
        EXPECT_EQ(result.out, "txtfolderpath = " + plinthor::quoted(kStartFolder) +
                                  "\nfrmopenfolder = \"Open Folder Path\" hidden\n"
                                  "! cmduse is hidden\n")
            << leave;
    }
}

// A folder that does not exist gives a critical message, and the list stays on the folder it
// showed.
TEST_F(ScriptFolders, AFolderThatIsNotThereIsSaidAndTheListStays) {
    const Replay result =
        run("click Command4\n"
            "open Dir1 nowhere\n"
            "show Dir1\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "message critical \"Error!\" \"The folder nowhere can not be opened: the folder does "
              "not exist\"\nDir1 = " +
                  plinthor::quoted(root) + "\n");
}

}  // namespace
}  // namespace plinthor

// The script driver asks the questions a user would be asked and takes the answers given before.
namespace plinthor {
namespace {

using testing::runScript;
using testing::ScriptRun;

// A saved file from the test data, opened over a form that already has typed entries.
const std::string kOpened = std::string(PLINTHOR_TEST_DATA) + "/dm_fullhouse.mni";

// The question prints whatever the answer; with no answer or "no" the typed name stays, and "yes"
// replaces it with the opened file's.
TEST(ScriptQuestion, PrintsTheQuestionAndTakesTheAnswerGivenBefore) {
    const std::string question =
        "question \"Open MNI File\" \"Replace the entries of dm_typed, which are not written "
        "yet?\"\n";
    struct Case {
        const char* answerLine;
        const char* mapNameAfter;
    };
    for (const Case& c : {Case{"", "dm_typed"}, Case{"answer no\n", "dm_typed"},
                          Case{"answer yes\n", "dm_fullhouse"}}) {
        const ScriptRun run = runScript("type txtMapName dm_typed\n" + std::string(c.answerLine) +
                                        "load " + kOpened + "\nshow txtMapName\n");
        EXPECT_EQ(run.status, 0);
        // Both streams are compared together, question first.
        EXPECT_EQ(run.out + run.errors, question + "txtMapName = \"" + c.mapNameAfter + "\"\n")
            << c.answerLine;
    }
    // An unknown answer word is the script's first line and stops the run with status 2.
    const ScriptRun bad = runScript("answer maybe\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out + bad.errors,
              "plinthor-script: line 1: answer takes yes, no, write, discard or cancel\n");
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

using testing::runScript;
using testing::ScriptRun;

// The driver prints the question asked before the window closes and answers it with the answer
// given before; without one it cancels, as a box closed without a choice.
TEST(ScriptQuestion, ClosingWithUnwrittenEntriesIsAnsweredWriteDiscardOrCancel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string fill =
        "type txtMapName dm_typed\ntype txtLongName Typed\n"
        "type txtfilename dm_typed.tga\ntype txtfolderpath " +
        folder.path().toStdString() + "/\n";
    const std::string question =
        "question \"Kestrune's Plinthor\" \"Write the map information file before closing?\"\n";
    struct Case {
        const char* answerLine;
        bool stays;  // the next line still runs
        bool written;
    };
    // With no answer or "cancel" the window stays open and the show after Exit runs; "discard"
    // closes without writing, "write" writes the file and then closes.
    for (const Case& c :
         {Case{"", true, false}, Case{"answer cancel\n", true, false},
          Case{"answer discard\n", false, false}, Case{"answer write\n", false, true}}) {
        SCOPED_TRACE(c.answerLine);
        const std::string file = folder.path().toStdString() + "/dm_typed.mni";
        // The file is removed first, so its presence shows this run wrote it.
        QFile::remove(QString::fromStdString(file));
        const ScriptRun run = runScript(fill + c.answerLine + "click cmdexit\nshow txtMapName\n");
        EXPECT_EQ(run.status, 0) << run.errors;
        // rfind with position 0 tests only whether the output begins with the question.
        EXPECT_EQ(run.out.rfind(question, 0), 0u) << run.out;
        // The show line appears only if the run went on after Exit.
        EXPECT_EQ(run.out.find("txtMapName = ") != std::string::npos, c.stays) << run.out;
        EXPECT_EQ(QFile::exists(QString::fromStdString(file)), c.written) << run.out;
    }
}

// Reset Fields asks as closing does when entries are not written yet, and the same answers
// answer it; a form unchanged since the start, or since a file was opened, is reset unasked.
TEST(ScriptQuestion, ResetFieldsWithUnwrittenEntriesIsAnsweredWriteDiscardOrCancel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string fill =
        "type txtMapName dm_typed\ntype txtLongName Typed\n"
        "type txtfilename dm_typed.tga\ntype txtfolderpath " +
        folder.path().toStdString() + "/\n";
    const std::string question =
        "question \"Kestrune's Plinthor\" \"Write the map information "
        "file before resetting the fields?\"\n";
    struct Case {
        const char* answerLine;
        const char* mapNameAfter;
        bool written;
    };
    // "no" resets the fields without writing, just as "discard" does.
    for (const Case& c : {Case{"", "dm_typed", false}, Case{"answer cancel\n", "dm_typed", false},
                          Case{"answer no\n", "", false}, Case{"answer discard\n", "", false},
                          Case{"answer write\n", "", true}}) {
        SCOPED_TRACE(c.answerLine);
        const std::string file = folder.path().toStdString() + "/dm_typed.mni";
        QFile::remove(QString::fromStdString(file));
        const ScriptRun run = runScript(fill + c.answerLine + "click cmdreset\nshow txtMapName\n");
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.out.rfind(question, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("txtMapName = \"" + std::string(c.mapNameAfter) + "\"\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(QFile::exists(QString::fromStdString(file)), c.written) << run.out;
    }
    // A form unchanged since the start, or since a file was opened, is reset without a question.
    for (const std::string& before : {std::string(), "load " + kOpened + "\n"}) {
        SCOPED_TRACE(before);
        const ScriptRun unchanged = runScript(before + "click cmdreset\nshow txtMapName\n");
        EXPECT_EQ(unchanged.status, 0) << unchanged.errors;
        EXPECT_EQ(unchanged.out.find("question"), std::string::npos) << unchanged.out;
        EXPECT_NE(unchanged.out.find("txtMapName = \"\"\n"), std::string::npos) << unchanged.out;
    }
}

// Make File over a file the script's form never saw prints the question; "answer yes" replaces.
TEST(ScriptQuestion, ReplacingAnUnknownFileIsAsked) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("dm_typed.mni"));
    // Once without an answer, which leaves the other file as it was, and once with "yes", which
    // replaces it.
    for (const bool yes : {false, true}) {
        {
            QFile existing(file);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            // The file is closed when this scope ends, before the run looks at it.
            existing.write("// another map's file\r\n");
        }
        const ScriptRun run = runScript(
            "type txtMapName dm_typed\ntype txtLongName Typed\ntype txtfilename dm_typed.tga\n"
            "type txtfolderpath " +
            folder.path().toStdString() + "/\n" + (yes ? "answer yes\n" : "") +
            "click cmdmakefile\n");
        EXPECT_EQ(run.out.rfind("question \"Make MNI File\" \"dm_typed.mni already exists in " +
                                    folder.path().toStdString() + "/. Replace it?\"\n",
                                0),
                  0u)
            << run.out;
        EXPECT_EQ(run.out.find("File Created!") != std::string::npos, yes) << run.out;
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Only the unanswered run keeps the other file's first line.
        EXPECT_EQ(written.readAll().startsWith("// another map's file"), !yes);
    }
}

}  // namespace
}  // namespace plinthor
