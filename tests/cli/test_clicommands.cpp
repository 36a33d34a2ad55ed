// plinthor-cli's own command line: its commands, help, version and mistakes; and the program
// itself, which speaks English and ends with the status the commands give, whatever the locale.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "clirun.h"
#include "consoletext.h"
#include "needsfixtures.h"

namespace plinthor {
namespace {

using testing::runCliHere;

// Each case names the arguments after the program name, the exit status, and how standard output
// and standard error must begin. An empty start means that stream must stay empty.
TEST(CliCommands, HelpVersionAndMistakes) {
    const struct {
        QStringList arguments;
        int status;
        std::string outStart;
        std::string errorsStart;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "Usage: plinthor-cli COMMAND [options] [arguments]\n", ""},
        {{QStringLiteral("help")}, 0, "Usage: plinthor-cli COMMAND", ""},
        {{QStringLiteral("--version")}, 0, "plinthor-cli 1.0.3\n", ""},
        {{}, 2, "", "plinthor-cli: a command is missing\n\nUsage: plinthor-cli COMMAND"},
        {{QStringLiteral("unpack")}, 2, "", "plinthor-cli: unknown command 'unpack'\n\nUsage:"},
        {{QStringLiteral("pack")},
         2,
         "",
         "plinthor-cli pack: Name the map: a .bsp file or a name.\n\nUsage: plinthor-cli pack"},
        {{QStringLiteral("check"), QStringLiteral("--help")},
         0,
         "Usage: plinthor-cli check [options] FILE.mni...\n",
         ""},
        {{QStringLiteral("needs"), QStringLiteral("-h")},
         0,
         "Usage: plinthor-cli needs [options] MAP\n",
         ""},
        {{QStringLiteral("needs"), QStringLiteral("--stock")},
         2,
         "",
         "plinthor-cli needs: Missing value after '--stock'."},
    };
    // Mistakes print to standard error with status 2 and leave standard output empty. Help, for
    // the program or for a command, goes to standard output with status 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const testing::CliRun run = runCliHere(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // rfind at position 0 tests only whether the text begins with outStart. An empty start
        // always matches, so the next line also checks that emptiness agrees.
        EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << run.out;
        EXPECT_EQ(run.out.empty(), c.outStart.empty()) << run.out;
        EXPECT_EQ(run.errors.rfind(c.errorsStart, 0), 0u) << run.errors;
        EXPECT_EQ(run.errors.empty(), c.errorsStart.empty()) << run.errors;
    }
}

// The program as installed: its exit status, and English under a German locale.
TEST(CliProgram, ExitStatusAndEnglishWhateverTheLocale) {
    // The built program runs as a separate process, so each status is the one that process really
    // exits with.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString game = folder.path() + QStringLiteral("/game");
    ASSERT_TRUE(QDir().mkpath(game));
    // This is the game folder that the needs cases read. dm_whole lacks nothing, so its status is
    // 0; dm_q3 lacks something, so its status is 1.
    testing::writeNeedsGameFolder(game);
    const struct {
        QStringList arguments;
        int status;
        std::string outStart;
        std::string errorsStart;
    } cases[] = {
        {{QStringLiteral("--version")}, 0, "plinthor-cli 1.0.3\n", ""},
        {{QStringLiteral("needs"), game + QStringLiteral("/maps/dm_whole.bsp")},
         0,
         "pack maps/dm_whole.bsp  loose  <- the map itself\n",
         ""},
        {{QStringLiteral("needs"), QStringLiteral("--game-folder"), game, QStringLiteral("dm_q3")},
         1,
         "pack maps/dm_q3.bsp  dm_q3.pk3  <- the map itself\n",
         ""},
        {{QStringLiteral("check"), folder.path() + QStringLiteral("/gone.mni")},
         2,
         "",
         "plinthor-cli check: can not read " + folder.path().toStdString() +
             "/gone.mni: No such file or directory\n"},
        {{QStringLiteral("needs"), QStringLiteral("--bogus")},
         2,
         "",
         "plinthor-cli needs: Unknown option 'bogus'."},
    };
    // LC_ALL asks for German, and LANGUAGE is removed so that an inherited value does not pick the
    // language instead. The message for gone.mni must still end in the English No such file or
    // directory.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PLINTHOR_CLI_BIN), c.arguments);
        // The process gets twenty seconds at most. One still running after that fails the
        // assertion and ends the whole test.
        ASSERT_TRUE(process.waitForFinished(20000));
        // NormalExit rules out a crash, so the exit code compared next is the one the program
        // returned.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const std::string out = testing::consoleText(process.readAllStandardOutput());
        const std::string errors = testing::consoleText(process.readAllStandardError());
        EXPECT_EQ(out.rfind(c.outStart, 0), 0u) << out;
        EXPECT_EQ(out.empty(), c.outStart.empty()) << out;
        EXPECT_EQ(errors.rfind(c.errorsStart, 0), 0u) << errors;
        EXPECT_EQ(errors.empty(), c.errorsStart.empty()) << errors;
    }
}

}  // namespace
}  // namespace plinthor
