#include "app/commandline.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include "mapfile/appidentity.h"

namespace plinthor {

// The texts are translated where a translation is installed: plinthor installs one for the
// system's locale before it reads its command line, plinthor-script never does.
const ProgramCommandLine kDesktopCommandLine{
    "plinthor",
    AppIdentity::title,
    QT_TRANSLATE_NOOP("CommandLine",
                      "Writes the map information file (.mni) of an EF2 multiplayer map."),
    "FILE.mni",
    QT_TRANSLATE_NOOP("CommandLine", "A map information file to open."),
    nullptr};

const ProgramCommandLine kScriptCommandLine{
    "plinthor-script",
    "plinthor-script",
    "Replays user actions on Plinthor's form without a window, one action a line.",
    "FILE",
    "The actions to replay; standard input when left out.",
    "Start from the settings in this INI file and save them there when the replay ends. "
    "Without it, no settings are read or written."};

namespace {

QString translated(const char* text) {
    return QCoreApplication::translate("CommandLine", text);
}

// Qt names the program in the usage line after the running QCoreApplication, or with a
// placeholder when there is none yet; the program's own command reads better either way.
QString helpText(const QCommandLineParser& parser, const ProgramCommandLine& program) {
    QString text = parser.helpText();
    // In the words of Qt's own translation, where one is installed.
    const QString usage =
        QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(QString());
    const QString options =
        QLatin1Char(' ') + QCoreApplication::translate("QCommandLineParser", "[options]");
    const qsizetype optionsAt = text.indexOf(options);
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (text.startsWith(usage) && optionsAt > 0 && optionsAt < lineEnd) {
        text.replace(usage.size(), optionsAt - usage.size(), QString::fromUtf8(program.command));
    }
    return text;
}

// The options the parser did not know, as the user typed them ("-style", not Qt's "style"), so
// that the message names what the user sees on the command line.
QString unknownOptionsAsTyped(const QCommandLineParser& parser, const QStringList& arguments) {
    QStringList typed;
    for (const QString& name : parser.unknownOptionNames()) {
        QString found = QStringLiteral("--") + name;
        for (const QString& argument : arguments.mid(1)) {
            if (argument == QStringLiteral("--")) {
                break;
            }
            const QString option = argument.section(QLatin1Char('='), 0, 0);
            if (option == QLatin1Char('-') + name || option == QStringLiteral("--") + name) {
                found = option;
                break;
            }
        }
        if (!typed.contains(found)) {
            typed.append(found);
        }
    }
    if (typed.size() == 1) {
        return translated(QT_TRANSLATE_NOOP("CommandLine", "Unknown option: %1"))
            .arg(typed.front());
    }
    return translated(QT_TRANSLATE_NOOP("CommandLine", "Unknown options: %1"))
        .arg(typed.join(QStringLiteral(", ")));
}

CommandLine failure(const ProgramCommandLine& program, const QCommandLineParser& parser,
                    const QString& error) {
    CommandLine result;
    result.action = CommandLineAction::Fail;
    result.output = QString::fromUtf8(program.command) + QStringLiteral(": ") + error +
                    QStringLiteral("\n\n") + helpText(parser, program);
    return result;
}

}  // namespace

CommandLine parseCommandLine(const ProgramCommandLine& program, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(translated(program.description));
    // Not addHelpOption(): it also offers --help-all for Qt's own options, which these programs
    // do not take.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        translated(QT_TRANSLATE_NOOP("CommandLine", "Displays this help.")));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption settings(QStringLiteral("settings"), translated(program.settingsHelp),
                                      QStringLiteral("FILE"));
    if (program.settingsHelp != nullptr) {
        parser.addOption(settings);
    }
    const QString file = QString::fromUtf8(program.fileArgument);
    parser.addPositionalArgument(file, translated(program.fileHelp),
                                 QLatin1Char('[') + file + QLatin1Char(']'));

    // "-style" is one option, as Qt's own options and most programs' are spelt, not the five
    // options s, t, y, l and e run together; "-h" and "-v" still stand for --help and --version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments)) {
        // Qt's own options (-style, -platform, ...) are not taken either: the window is set up
        // through Qt's environment variables, and a file name can never be taken for one of them.
        return failure(program, parser,
                       parser.unknownOptionNames().isEmpty()
                           ? parser.errorText()
                           : unknownOptionsAsTyped(parser, arguments));
    }
    CommandLine result;
    if (parser.isSet(help)) {
        result.action = CommandLineAction::ShowHelp;
        result.output = helpText(parser, program);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLineAction::ShowVersion;
        result.output = QString::fromUtf8(program.displayName) + QLatin1Char(' ') +
                        QString::fromStdString(versionText()) + QLatin1Char('\n');
        return result;
    }
    if (program.settingsHelp != nullptr && parser.isSet(settings)) {
        result.settingsFile = parser.value(settings);
        if (result.settingsFile->isEmpty()) {
            return failure(
                program, parser,
                translated(QT_TRANSLATE_NOOP("CommandLine", "The settings file name is empty.")));
        }
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return failure(program, parser,
                       translated(QT_TRANSLATE_NOOP("CommandLine", "Unexpected argument '%1'."))
                           .arg(files.at(1)));
    }
    if (files.size() == 1) {
        if (files.front().isEmpty()) {
            return failure(program, parser,
                           translated(QT_TRANSLATE_NOOP("CommandLine", "The file name is empty.")));
        }
        result.file = files.front();
    }
    return result;
}

int finishCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    const std::string text = commandLine.output.toStdString();
    if (commandLine.action == CommandLineAction::Fail) {
        err << text << std::flush;
        return 2;
    }
    out << text << std::flush;
    return 0;
}

QStringList wideArgumentList(int count, const wchar_t* const* arguments) {
    QStringList result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        result.append(QString::fromWCharArray(arguments[i]));
    }
    return result;
}

QStringList argumentList(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (wchar_t** const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        const QStringList arguments = wideArgumentList(count, wide);
        ::LocalFree(wide);
        return arguments;
    }
#endif
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments.append(QFile::decodeName(argv[i]));
    }
    return arguments;
}

}  // namespace plinthor
