#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

namespace plinthor {

// One program's command line: an optional FILE argument besides --help and --version.
struct ProgramCommandLine {
    const char* command;      // as typed, e.g. "plinthor"
    const char* displayName;  // as --version prints it, e.g. "Plinthor"
    const char* description;
    const char* fileArgument;  // e.g. "FILE.mni"; the argument is optional
    const char* fileHelp;
    // --settings FILE: the help of the option, or null for a program that does not take it.
    const char* settingsHelp = nullptr;
};

// plinthor [FILE.mni]
extern const ProgramCommandLine kDesktopCommandLine;
// plinthor-script [--settings FILE] [FILE]
extern const ProgramCommandLine kScriptCommandLine;

enum class CommandLineAction {
    Run,          // go on, with file if given
    ShowHelp,     // print output to standard output and stop with status 0
    ShowVersion,  // likewise
    Fail,         // print output to standard error and stop with status 2
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::optional<QString> file;          // as typed
    std::optional<QString> settingsFile;  // --settings, as typed
    QString output;  // the help, the version, or the error followed by the help
};

// Reads arguments (the program's own name first) without needing a QCoreApplication, so
// --help, --version and mistakes are answered before anything asks for a display.
CommandLine parseCommandLine(const ProgramCommandLine& program, const QStringList& arguments);

// For a command line that stops the program: prints its output where it belongs and returns the
// exit status.
int finishCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

// The program's arguments as Qt strings. On Windows they are read from the process's own UTF-16
// command line and argv is not used: it holds them in the ANSI code page, which can not hold
// every file name. Elsewhere argv, decoded as the system's locale encodes file names.
QStringList argumentList(int argc, char** argv);

// Arguments in UTF-16 (UTF-32 outside Windows), as Windows parses its command line into them.
QStringList wideArgumentList(int count, const wchar_t* const* arguments);

}  // namespace plinthor
