/*
 * Sends the plinthor-cli command line to a subcommand chosen by the first argument after the
 * program's name, and gives every subcommand the same option parsing, help and usage errors
 * through SubcommandLine. A subcommand builds a SubcommandLine and adds its own options to
 * parser(). It then calls parse, which hands Qt the arguments after the command with a combined
 * name in front. Errors found after parsing go through usageError, which prints them with the help
 * and gives status 2.
 */
#include "cli/clicommands.h"

#include "cli/checkcommand.h"
#include "cli/needscommand.h"
#include "cli/packcommand.h"
#include "mapfile/appidentity.h"

namespace plinthor {

namespace {

const char* const kOverview =
    "Usage: plinthor-cli COMMAND [options] [arguments]\n"
    "Checks an EF2 map's files from the command line.\n"
    "\n"
    "Commands:\n"
    "  check FILE.mni...  Lists every problem the window would list for each map information\n"
    "                     file, one a line: FILE:LINE: error|warning: FIELD: TEXT\n"
    "  needs MAP          Lists every file the compiled map MAP (maps/NAME.bsp, or its name)\n"
    "                     needs and where it is: pack, stock, elsewhere or missing\n"
    "  pack MAP           Writes the map's release archive, NAME.pk3: every file it needs\n"
    "                     that the game's own archives don't hold\n"
    "\n"
    "Options:\n"
    "  -h, --help         Displays this help; COMMAND --help displays a command's.\n"
    "  -v, --version      Displays version information.\n"
    "\n"
    "Exit status: 0 all well, 1 problems found, 2 a usage error or input that can not be read.\n";

}  // namespace

int runCli(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    // When only the program's name is given, first is empty, which ends in the missing-command
    // message.
    const QString first = arguments.size() > 1 ? arguments.at(1) : QString();
    if (first == QLatin1String("-h") || first == QLatin1String("--help") ||
        first == QLatin1String("help")) {
        out << kOverview << std::flush;
        return 0;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        out << kCliName << ' ' << versionText() << '\n' << std::flush;
        return 0;
    }
    if (first == QLatin1String("check")) {
        return runCheckCommand(arguments, out, err);
    }
    if (first == QLatin1String("needs")) {
        return runNeedsCommand(arguments, out, err);
    }
    if (first == QLatin1String("pack")) {
        return runPackCommand(arguments, out, err);
    }
    // A missing or unknown command is reported on err together with the overview, with status 2,
    // like a usage error.
    err << kCliName << ": "
        << (first.isEmpty() ? std::string("a command is missing")
                            : "unknown command '" + first.toStdString() + "'")
        << "\n\n"
        << kOverview << std::flush;
    return 2;
}

// Every subcommand starts with -h/--help and --json; its own options are added through parser()
// before parse.
SubcommandLine::SubcommandLine(const char* command, const char* description)
    : command_(QString::fromUtf8(command)),
      help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help.")),
      json_(QStringLiteral("json"), QStringLiteral("Prints JSON, for programs to read.")) {
    parser_.setApplicationDescription(QString::fromUtf8(description));
    parser_.addOption(help_);
    parser_.addOption(json_);
}

QString SubcommandLine::helpText() const {
    // Qt names the program after the running application; the command reads better.
    QString text = parser_.helpText();
    const QString usage = QStringLiteral("Usage: ");
    // The program's name is replaced only when " [options]" follows it on the first line: "Usage:
    // x [options] FILE" becomes "Usage: plinthor-cli check [options] FILE"; otherwise the text is
    // kept as Qt made it.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype options = text.indexOf(QStringLiteral(" [options]"));
    if (text.startsWith(usage) && options > 0 && options < lineEnd) {
        text.replace(usage.size(), options - usage.size(),
                     QString::fromUtf8(kCliName) + QLatin1Char(' ') + command_);
    }
    return text;
}

bool SubcommandLine::parse(const QStringList& arguments, std::ostream& out, std::ostream& err,
                           int* status) {
    // The program's name and the command stand for the program's name.
    QStringList own = arguments.mid(2);
    own.prepend(QString::fromUtf8(kCliName) + QLatin1Char(' ') + command_);
    if (!parser_.parse(own)) {
        *status = usageError(parser_.errorText(), err);
        return false;
    }
    // Help is looked at only after a successful parse, so an unknown option next to --help is
    // still a usage error.
    if (parser_.isSet(help_)) {
        out << helpText().toStdString() << std::flush;
        *status = 0;
        return false;
    }
    return true;
}

int SubcommandLine::usageError(const QString& error, std::ostream& err) const {
    // The error comes first, then a blank line and the command's help.
    err << kCliName << ' ' << command_.toStdString() << ": " << error.toStdString() << "\n\n"
        << helpText().toStdString() << std::flush;
    return 2;
}

}  // namespace plinthor
