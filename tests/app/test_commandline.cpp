// The command lines of plinthor and plinthor-script: the parsing itself, and the real programs
// answering without a display.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "app/commandline.h"
#include "consoletext.h"

namespace plinthor {
namespace {

// One row of the parsing table; an empty outputStart or outputHas matches any output, since an
// empty prefix always compares equal and find("") returns 0.
struct ParseCase {
    const char* name;
    const ProgramCommandLine* program;
    QStringList arguments;  // after the program's own name
    CommandLineAction action;
    std::optional<QString> file;
    std::string outputStart;  // what the output begins with
    std::string outputHas;    // and somewhere holds
};

// Names the case in the test's listing instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest names each instance after the case, so every name must be unique and made of letters,
// digits and underscores.
std::string caseName(const ::testing::TestParamInfo<ParseCase>& row) {
    return row.param.name;
}

// The first line of each program's help text; several cases also expect it after an error message.
const char* kDesktopUsage = "Usage: plinthor [options] [FILE.mni]\n";
const char* kScriptUsage = "Usage: plinthor-script [options] [FILE]\n";

class CommandLineParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParsing, GivesTheActionTheFileAndTheText) {
    const ParseCase& c = GetParam();
    // Index 0 of the list stands for the program's path, which is prepended here. The error
    // messages still begin "plinthor:", so the name printed comes from the ProgramCommandLine, not
    // from this path.
    const QStringList arguments = QStringList{QStringLiteral("/usr/bin/whatever")} + c.arguments;
    const CommandLine line = parseCommandLine(*c.program, arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.file, c.file);
    const std::string output = line.output.toStdString();
    // A prefix test: when the output is shorter than outputStart, substr returns the whole output,
    // which then differs.
    EXPECT_EQ(output.substr(0, c.outputStart.size()), c.outputStart) << output;
    EXPECT_NE(output.find(c.outputHas), std::string::npos) << output;
}

using A = CommandLineAction;
// Short names for the two programs' tables, used by the cases below.
const ProgramCommandLine* const window = &kDesktopCommandLine;
const ProgramCommandLine* const script = &kScriptCommandLine;

// Help wins over version, an unknown option wins over version, "--" ends the options, and repeated
// unknown options are named once each, in the order first seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParsing,
    ::testing::Values(
        ParseCase{"Nothing", window, {}, A::Run, std::nullopt, "", ""},
        ParseCase{"OnePath",
                  window,
                  {"maps/dm_jumpstation.mni"},
                  A::Run,
                  QStringLiteral("maps/dm_jumpstation.mni"),
                  "",
                  ""},
        ParseCase{"PathLikeAnOptionAfterDashes",
                  window,
                  {"--", "-odd.mni"},
                  A::Run,
                  QStringLiteral("-odd.mni"),
                  "",
                  ""},
        ParseCase{
            "Help", window, {"--help"}, A::ShowHelp, std::nullopt, kDesktopUsage, "--version"},
        ParseCase{
            "ShortHelp", window, {"-h"}, A::ShowHelp, std::nullopt, kDesktopUsage, "FILE.mni"},
        ParseCase{"Version",
                  window,
                  {"--version"},
                  A::ShowVersion,
                  std::nullopt,
                  "Plinthor " PLINTHOR_PROJECT_VERSION "\n",
                  ""},
        ParseCase{"HelpBeforeVersion",
                  window,
                  {"--version", "--help"},
                  A::ShowHelp,
                  std::nullopt,
                  kDesktopUsage,
                  ""},
        ParseCase{"BadOption",
                  window,
                  {"--bogus"},
                  A::Fail,
                  std::nullopt,
                  "plinthor: Unknown option: --bogus\n\nUsage: plinthor",
                  "--help"},
        ParseCase{"BadOptionBesideVersion",
                  window,
                  {"--version", "--bogus"},
                  A::Fail,
                  std::nullopt,
                  "plinthor: Unknown option: --bogus\n",
                  ""},
        // Qt's own options are refused like any other, named as typed, not letter by letter.
        ParseCase{"QtsOwnOption",
                  window,
                  {"-platform", "xcb"},
                  A::Fail,
                  std::nullopt,
                  "plinthor: Unknown option: -platform\n\n",
                  kDesktopUsage},
        ParseCase{"QtsOwnStyleOption",
                  window,
                  {"-style", "fusion"},
                  A::Fail,
                  std::nullopt,
                  "plinthor: Unknown option: -style\n\nUsage: plinthor",
                  kDesktopUsage},
        ParseCase{"UnknownOptionWithValue",
                  window,
                  {"--style=fusion", "a.mni"},
                  A::Fail,
                  std::nullopt,
                  "plinthor: Unknown option: --style\n\n",
                  kDesktopUsage},
        ParseCase{"SeveralUnknownOptions",
                  window,
                  {"-style", "fusion", "--bogus", "-style", "windows"},
                  A::Fail,
                  std::nullopt,
                  "plinthor: Unknown options: -style, --bogus\n\n",
                  kDesktopUsage},
        ParseCase{"ShortVersion",
                  window,
                  {"-v"},
                  A::ShowVersion,
                  std::nullopt,
                  "Plinthor " PLINTHOR_PROJECT_VERSION "\n",
                  ""},
        ParseCase{"TwoPaths",
                  window,
                  {"a.mni", "b.mni"},
                  A::Fail,
                  std::nullopt,
                  "plinthor: Unexpected argument 'b.mni'.",
                  kDesktopUsage},
        ParseCase{"EmptyPath",
                  window,
                  {""},
                  A::Fail,
                  std::nullopt,
                  "plinthor: The file name is empty.",
                  kDesktopUsage},
        ParseCase{"ScriptFile",
                  script,
                  {"actions.script"},
                  A::Run,
                  QStringLiteral("actions.script"),
                  "",
                  ""},
        ParseCase{"ScriptHelp",
                  script,
                  {"--help"},
                  A::ShowHelp,
                  std::nullopt,
                  kScriptUsage,
                  "standard input"},
        ParseCase{"ScriptVersion",
                  script,
                  {"-v"},
                  A::ShowVersion,
                  std::nullopt,
                  "plinthor-script " PLINTHOR_PROJECT_VERSION "\n",
                  ""},
        ParseCase{"ScriptTwoFiles",
                  script,
                  {"a", "b"},
                  A::Fail,
                  std::nullopt,
                  "plinthor-script: Unexpected argument 'b'.",
                  kScriptUsage}),
    caseName);

// --settings FILE belongs to plinthor-script alone.
TEST(CommandLineSettings, OnlyTheScriptTakesASettingsFile) {
    // A separate table, because only these cases check settingsFile as well as the file.
    struct Case {
        const char* name;
        const ProgramCommandLine* program;
        QStringList arguments;
        CommandLineAction action;
        std::optional<QString> settingsFile;
        std::optional<QString> file;
        std::string outputStart;
    };
    const Case cases[] = {
        {"None", script, {"a.script"}, A::Run, std::nullopt, QStringLiteral("a.script"), ""},
        {"BeforeTheFile",
         script,
         {"--settings", "s.ini", "a.script"},
         A::Run,
         QStringLiteral("s.ini"),
         QStringLiteral("a.script"),
         ""},
        {"WithEqualsAndStandardInput",
         script,
         {"--settings=dir/s.ini"},
         A::Run,
         QStringLiteral("dir/s.ini"),
         std::nullopt,
         ""},
        {"ValueMissing",
         script,
         {"--settings"},
         A::Fail,
         std::nullopt,
         std::nullopt,
         "plinthor-script: Missing value after '--settings'."},
        {"EmptyName",
         script,
         {"--settings", ""},
         A::Fail,
         std::nullopt,
         std::nullopt,
         "plinthor-script: The settings file name is empty."},
        {"NotForTheDesktop",
         window,
         {"--settings", "s.ini"},
         A::Fail,
         std::nullopt,
         std::nullopt,
         "plinthor: Unknown option: --settings\n"},
    };
    // SCOPED_TRACE puts the case's name on any failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line =
            parseCommandLine(*c.program, QStringList{QStringLiteral("prog")} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.settingsFile, c.settingsFile);
        EXPECT_EQ(line.file, c.file);
        const std::string output = line.output.toStdString();
        EXPECT_EQ(output.substr(0, c.outputStart.size()), c.outputStart) << output;
    }
    // The script's help must list the option, with its value written as <FILE>.
    const std::string help =
        parseCommandLine(kScriptCommandLine, {QStringLiteral("prog"), QStringLiteral("--help")})
            .output.toStdString();
    EXPECT_NE(help.find("--settings <FILE>"), std::string::npos) << help;
}

// Help and version go to the output stream with status 0; a failure goes to the error stream with
// status 2, and the other stream stays empty.
TEST(CommandLineFinish, PrintsHelpAndVersionToOutputAndMistakesToErrors) {
    struct Case {
        CommandLineAction action;
        int status;
        bool toErrors;
    };
    for (const Case c :
         {Case{A::ShowHelp, 0, false}, Case{A::ShowVersion, 0, false}, Case{A::Fail, 2, true}}) {
        CommandLine line;
        line.action = c.action;
        line.output = QStringLiteral("some text\n");
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(finishCommandLine(line, out, errors), c.status);
        EXPECT_EQ(out.str(), c.toErrors ? "" : "some text\n");
        EXPECT_EQ(errors.str(), c.toErrors ? "some text\n" : "");
    }
}

// Windows reads the process's own command line in place of argv, which there holds the
// arguments in the ANSI code page; the real programs below show it keeping every letter.
#ifndef _WIN32
TEST(CommandLineArguments, KeepEveryArgumentInOrder) {
    // Writable arrays, because argv is char** and string literals are const.
    char program[] = "plinthor";
    char file[] = "Karte \xc3\xa4.mni";
    char* argv[] = {program, file, nullptr};
    // argumentList must turn the narrow bytes into the same text as the expected literal, keeping
    // both arguments in their given order.
    EXPECT_EQ(argumentList(2, argv),
              (QStringList{QStringLiteral("plinthor"), QStringLiteral("Karte \u00e4.mni")}));
}
#endif

// As Windows parses its command line: letters outside a Western ANSI code page, and one beyond
// the first plane of UTF-16, which takes two of its units.
TEST(CommandLineArguments, WideArgumentsKeepEveryLetterInOrder) {
    // The last argument holds a character beyond U+FFFF, which takes two UTF-16 units, so that
    // pair must come through whole.
    const wchar_t* const wide[] = {L"plinthor", L"Karte \u00e4.mni",
                                   L"\u4e16\u754c \U0001F5FA.mni"};
    EXPECT_EQ(wideArgumentList(3, wide),
              (QStringList{QStringLiteral("plinthor"), QStringLiteral("Karte \u00e4.mni"),
                           QStringLiteral("\u4e16\u754c \U0001F5FA.mni")}));
    // A count of zero gives an empty list, so no element of the array is read.
    EXPECT_EQ(wideArgumentList(0, wide), QStringList());
}

// The real programs, on a machine without a display: --version, --help and mistakes must be
// answered before anything connects to one, or the xcb platform would abort the program.
TEST(CommandLinePrograms, AnswerWithoutADisplay) {
    // Runs the built programs themselves, named by the PLINTHOR_BIN and PLINTHOR_SCRIPT_BIN
    // macros.
    struct Case {
        const char* binary;
        QStringList arguments;
        int status;
        std::string outStart;
        std::string errorsStart;
    };
    const Case cases[] = {
        {PLINTHOR_BIN, {"--version"}, 0, "Plinthor " PLINTHOR_PROJECT_VERSION "\n", ""},
        {PLINTHOR_BIN, {"--help"}, 0, "Usage: plinthor [options] [FILE.mni]\n", ""},
        {PLINTHOR_BIN, {"--bogus"}, 2, "", "plinthor: Unknown option: --bogus\n"},
        {PLINTHOR_BIN,
         {"-style", "fusion"},
         2,
         "",
         "plinthor: Unknown option: -style\n\nUsage: plinthor [options] [FILE.mni]\n"},
        {PLINTHOR_BIN, {"a.mni", "b.mni"}, 2, "", "plinthor: Unexpected argument 'b.mni'."},
        // Letters outside a Western ANSI code page reach the program whole; it writes UTF-8.
        {PLINTHOR_BIN,
         {QStringLiteral("a.mni"), QStringLiteral("Karte \u4e16\u754c.mni")},
         2,
         "",
         "plinthor: Unexpected argument 'Karte \u4e16\u754c.mni'."},
        {PLINTHOR_SCRIPT_BIN,
         {"--version"},
         0,
         "plinthor-script " PLINTHOR_PROJECT_VERSION "\n",
         ""},
        {PLINTHOR_SCRIPT_BIN, {"--bogus"}, 2, "", "plinthor-script: Unknown option: --bogus\n"},
    };
    // With both display variables removed and xcb forced, a program that reached for a display
    // would abort, and the status and normal-exit checks would fail.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The English the cases expect, whatever the machine's locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // LANGUAGE can choose a translation ahead of LC_ALL, so it is cleared as well.
    environment.remove(QStringLiteral("LANGUAGE"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binary) + " " + c.arguments.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(c.binary), c.arguments);
        // ASSERT leaves the whole test, not just this case, since a process that has not finished
        // has no status or output to check.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const std::string out = testing::consoleText(process.readAllStandardOutput());
        const std::string errors = testing::consoleText(process.readAllStandardError());
        EXPECT_EQ(out.substr(0, c.outStart.size()), c.outStart) << out;
        // Checks that a stream meant to stay silent is empty, and that one with an expected prefix
        // is not, beyond what the prefix test shows.
        EXPECT_EQ(out.empty(), c.outStart.empty()) << out;
        EXPECT_EQ(errors.substr(0, c.errorsStart.size()), c.errorsStart) << errors;
        EXPECT_EQ(errors.empty(), c.errorsStart.empty()) << errors;
    }
}

// Under a German locale plinthor speaks German on its command line too, Qt's own words included;
// plinthor-script, whose output scripts read, stays English.
TEST(CommandLinePrograms, PlinthorSpeaksTheSystemsLanguageAndTheScriptDriverEnglish) {
    // Only prefixes are compared here; exit status is covered by the test above.
    struct Case {
        const char* binary;
        QStringList arguments;
        std::string outStart;
        std::string errorsStart;
    };
    const Case cases[] = {
        {PLINTHOR_BIN, {"--help"}, "Aufruf: plinthor [Optionen] [FILE.mni]\n", ""},
        {PLINTHOR_BIN,
         {"a.mni", "b.mni"},
         "",
         "plinthor: Unerwartetes Argument \u201eb.mni\u201c."},
        {PLINTHOR_BIN,
         {"-style", "fusion"},
         "",
         "plinthor: Unbekannte Option: -style\n\nAufruf: plinthor"},
        {PLINTHOR_SCRIPT_BIN, {"--help"}, "Usage: plinthor-script [options]", ""},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // German for every category, so plinthor's own text and Qt's are both translated;
    // plinthor-script must still answer in English.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binary) + " " + c.arguments.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(c.binary), c.arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        const std::string out = testing::consoleText(process.readAllStandardOutput());
        const std::string errors = testing::consoleText(process.readAllStandardError());
        // Each stream must begin with the expected German or English text; an empty expectation
        // accepts any output.
        EXPECT_EQ(out.substr(0, c.outStart.size()), c.outStart) << out;
        EXPECT_EQ(errors.substr(0, c.errorsStart.size()), c.errorsStart) << errors;
    }
}

}  // namespace
}  // namespace plinthor
