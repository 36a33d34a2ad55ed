// plinthor-cli check: the problems the window would list, one a line with the line of the file
// each comes from, and the exit status that sums them up.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "clirun.h"

namespace plinthor {
namespace {

using testing::runCliHere;

// Each test gets its own fixture, and so its own fresh temporary folder, which QTemporaryDir
// removes again when the test ends.
class CheckCommand : public ::testing::Test {
  protected:
    // ASSERT stops the test here if no temporary folder could be made, since every path the test
    // uses lies inside it.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Writes the map information file; its path.
    QString write(const char* name, const std::string& text) {
        // The file goes straight into the folder under the name given, and the text is written as
        // raw bytes, so its CRLF line ends stay as they are.
        const QString path = folder_.path() + QLatin1Char('/') + QString::fromUtf8(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return path;
    }
    // The same path that write gives, but nothing is written: for a file written earlier, or for
    // one never written, such as dm_gone.mni.
    QString path(const char* name) const {
        return folder_.path() + QLatin1Char('/') + QString::fromUtf8(name);
    }

    QTemporaryDir folder_;
};

const char* const kWellFormed =
    "LevelProperties\r\n{\r\nmapname \"dm_good\"\r\nlongmapname \"Good\"\r\n"
    "screenshot \"mapshots/dm_good.tga\"\r\ngametype \"Holomatch\"\r\n"
    "recommendedplayers \"8\"\r\n}\r\n";

// A bot of a team the game does not know: a warning on the line of its team.
const char* const kGreenTeam =
    "LevelProperties\r\n{\r\nmapname \"dm_green\"\r\nlongmapname \"Green\"\r\n"
    "screenshot \"mapshots/dm_green.tga\"\r\ngametype \"TeamHolomatch\"\r\n"
    "recommendedplayers \"4-2\"\r\n"
    "BotAssignment\r\n{\r\nname \"Munro\"\r\nteam \"Green\"\r\n}\r\n}\r\n";

// No map name and no mapshot: errors no one line of the file is at fault for.
const char* const kNoNames = "LevelProperties\r\n{\r\nlongmapname \"Nameless\"\r\n}\r\n";

const char* const kNotAMapFile = "LevelProperties\r\n{\r\nmapname \"dm_open\r\n}\r\n";

// One run of check: the files it names, the options before them, the exit status and the lines of
// standard output expected.
struct CheckCase {
    const char* what;
    std::vector<const char*> files;  // written beside each other, checked in this order
    QStringList options;
    // 0 when there are no errors, and 1 when there are errors, or warnings under --strict.
    int status;
    // Only the first two characters of each line are replaced, so {} must begin the line.
    std::vector<std::string> lines;  // with {} for the folder
};

// Statuses traced: dm_green has only warnings, so 0 without options and 1 with --strict. dm_none
// has two errors, so 1, and dm_good beside it adds no line. The line number is left empty, as in
// dm_none.mni::, when no line of the file is at fault.
TEST_F(CheckCommand, ProblemsWithTheirLinesAndTheExitStatus) {
    const CheckCase cases[] = {
        {"a well-formed file", {"dm_good.mni"}, {}, 0, {}},
        {"warnings only",
         {"dm_green.mni"},
         {},
         0,
         {"{}/dm_green.mni:7: warning: cmbbotnumber2: The Recommended Players range runs "
          "backwards: from 4 down to 2.",
          "{}/dm_green.mni:11: warning: cmbbotteam1: Bot 1's Team is neither Red nor Blue: the "
          "game knows only those two."}},
        {"warnings with --strict",
         {"dm_green.mni"},
         {"--strict"},
         1,
         {"{}/dm_green.mni:7: warning: cmbbotnumber2: The Recommended Players range runs "
          "backwards: from 4 down to 2.",
          "{}/dm_green.mni:11: warning: cmbbotteam1: Bot 1's Team is neither Red nor Blue: the "
          "game knows only those two."}},
        {"errors",
         {"dm_none.mni", "dm_good.mni"},
         {},
         1,
         {"{}/dm_none.mni:: error: txtMapName: Error 101:- No Map Name Provided! Aborting "
          "Procedure!",
          "{}/dm_none.mni:: error: txtfilename: Error 104:- You have Not specified a Mapshot "
          "filename.",
          "{}/dm_none.mni:: warning: chkHM: No Game Type is ticked: the file gets no gametype "
          "line."}},
        {"a file the form can not open",
         {"dm_open.mni"},
         {},
         1,
         {"{}/dm_open.mni:3: error: file: the value of \"mapname\" has no closing double quote"}},
    };
    // All four files are written once before the loop, and the cases only name them, so one file
    // can serve several cases.
    write("dm_good.mni", kWellFormed);
    write("dm_green.mni", kGreenTeam);
    write("dm_none.mni", kNoNames);
    write("dm_open.mni", kNotAMapFile);
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The arguments read check, then the options, then each file in the case's order.
        QStringList arguments = {QStringLiteral("check")};
        arguments += c.options;
        for (const char* file : c.files) {
            arguments.append(path(file));
        }
        const testing::CliRun run = runCliHere(arguments);
        EXPECT_EQ(run.status, c.status);
        // Problems go to standard output, even for a file that can not be opened as a form, and
        // standard error stays empty in every case here.
        EXPECT_EQ(run.errors, "");
        std::vector<std::string> expected;
        for (const std::string& line : c.lines) {
            std::string filled = line;
            filled.replace(0, 2, folder_.path().toStdString());
            expected.push_back(filled);
        }
        EXPECT_EQ(run.lines(), expected);
    }
}

TEST_F(CheckCommand, TheGameDataFolderAddsItsNotes) {
    const QString game = folder_.path() + QStringLiteral("/game");
    ASSERT_TRUE(QDir().mkpath(game + QStringLiteral("/maps")));
    QFile map(game + QStringLiteral("/maps/dm_good.bsp"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.close();
    const QString file = write("dm_good.mni", kWellFormed);
    const testing::CliRun run =
        runCliHere({QStringLiteral("check"), QStringLiteral("--game-folder"), game, file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines(), std::vector<std::string>{
                               file.toStdString() +
                               ":5: warning: txtcompletepath: The mapshot mapshots/dm_good.tga is "
                               "not in the game data folder."});
}

TEST_F(CheckCommand, LinesTheFormCanNotHold) {
    const std::string longName(1100, 'L');
    const QString file =
        write("dm_long.mni",
              "LevelProperties\r\n{\r\nmapname \"dm_long\"\r\nlongmapname \"" + longName +
                  "\"\r\nscreenshot \"mapshots/a.tga\"\r\ngametype \"Holomatch\"\r\n}\r\n");
    const testing::CliRun run = runCliHere({QStringLiteral("check"), file});
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines().size(), 1u);
    const std::string expectedStart =
        file.toStdString() + ":4: warning: longmapname: longmapname \"";
    // rfind at position 0 only looks for a match at the start, so it returns 0 just when the line
    // begins with expectedStart.
    EXPECT_EQ(run.lines()[0].rfind(expectedStart, 0), 0u) << run.lines()[0];
    EXPECT_NE(run.lines()[0].find("\": longer than the "), std::string::npos) << run.lines()[0];
}

// With --json, the problems come as one JSON array. dm_none's three come before dm_green's two, in
// the order the files are named, for five in all.
TEST_F(CheckCommand, JsonForPrograms) {
    write("dm_green.mni", kGreenTeam);
    write("dm_none.mni", kNoNames);
    const testing::CliRun run = runCliHere({QStringLiteral("check"), QStringLiteral("--json"),
                                            path("dm_none.mni"), path("dm_green.mni")});
    EXPECT_EQ(run.status, 1);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonArray problems = json.array();
    ASSERT_EQ(problems.size(), 5);
    const QJsonObject first = problems[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("file")).toString(), path("dm_none.mni"));
    // A problem that no line is at fault for has a null line in JSON, where the text form leaves
    // the line empty.
    EXPECT_TRUE(first.value(QStringLiteral("line")).isNull());
    EXPECT_EQ(first.value(QStringLiteral("kind")).toString(), QStringLiteral("error"));
    EXPECT_EQ(first.value(QStringLiteral("field")).toString(), QStringLiteral("txtMapName"));
    EXPECT_EQ(first.value(QStringLiteral("text")).toString(),
              QStringLiteral("Error 101:- No Map Name Provided! Aborting Procedure!"));
    const QJsonObject last = problems[4].toObject();
    EXPECT_EQ(last.value(QStringLiteral("line")).toInt(), 11);
    EXPECT_EQ(last.value(QStringLiteral("kind")).toString(), QStringLiteral("warning"));
    EXPECT_EQ(last.value(QStringLiteral("field")).toString(), QStringLiteral("cmbbotteam1"));
}

// Exit status 2 is for runs that can not check: a file that can not be read, no file at all, or an
// unknown option.
TEST_F(CheckCommand, UnreadableFilesAndUsageErrors) {
    write("dm_good.mni", kWellFormed);
    const testing::CliRun missing =
        runCliHere({QStringLiteral("check"), path("dm_gone.mni"), path("dm_good.mni")});
    EXPECT_EQ(missing.status, 2);
    // Nothing goes to standard output, not even for dm_good.mni, which could be read; the reason
    // after the final colon is not compared.
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(
        missing.errors.rfind(
            "plinthor-cli check: can not read " + path("dm_gone.mni").toStdString() + ": ", 0),
        0u)
        << missing.errors;

    const testing::CliRun none = runCliHere({QStringLiteral("check")});
    EXPECT_EQ(none.status, 2);
    // A usage error gives its message, a blank line and then the usage text.
    EXPECT_EQ(none.errors.rfind("plinthor-cli check: Name at least one map information file.\n\n"
                                "Usage: plinthor-cli check [options] FILE.mni...",
                                0),
              0u)
        << none.errors;

    const testing::CliRun bogus = runCliHere({QStringLiteral("check"), QStringLiteral("--bogus")});
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.errors.rfind("plinthor-cli check: Unknown option 'bogus'.", 0), 0u)
        << bogus.errors;
}

}  // namespace
}  // namespace plinthor
