#pragma once

// plinthor-cli: checks a map's files from the command line, for scripts and release builds.
//   plinthor-cli check FILE.mni...   the problems the window would list
//   plinthor-cli needs MAP           every file the compiled map needs, and where it is
//   plinthor-cli pack MAP            the map's release archive, NAME.pk3
// Exit status: 0 all well, 1 problems found, 2 a usage error or input that could not be read.
// Its output is English, whatever the locale.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <ostream>
#include <string>

namespace plinthor {

inline constexpr const char* kCliName = "plinthor-cli";

// Runs the command line (the program's name first); the exit status.
int runCli(const QStringList& arguments, std::ostream& out, std::ostream& err);

// What every subcommand shares: -h/--help, --json, and the help text and usage errors in the
// same form.
class SubcommandLine {
  public:
    SubcommandLine(const char* command, const char* description);
    QCommandLineParser& parser() { return parser_; }
    // Parses; false when the command stops here, with *status set: 0 after the help, 2 after a
    // usage error (printed to err with the help).
    bool parse(const QStringList& arguments, std::ostream& out, std::ostream& err, int* status);
    // A usage error found after parsing: printed with the help; returns 2.
    int usageError(const QString& error, std::ostream& err) const;
    bool json() const { return parser_.isSet(json_); }
    std::string name() const { return command_.toStdString(); }

  private:
    QString helpText() const;

    QString command_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption json_;
};

}  // namespace plinthor
