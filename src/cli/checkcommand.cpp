/*
 * Checks map information files without a window. checkMapFile reads a file and loads it into a
 * FormState that has silent message boxes and a game folder checker. It turns the form's problems
 * and the lines it left out into FileProblems, each with the line of the file it comes from.
 * runCheckCommand parses the check subcommand through SubcommandLine and checks each file in turn.
 * It prints the problems as text lines or as one JSON array, and its status is 2 when a file is
 * unreadable, else 1 when a problem counts, else 0.
 */
#include "cli/checkcommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <optional>

#include "cli/clicommands.h"
#include "form/formreactions.h"
#include "form/formstate.h"
#include "form/loadfile.h"
#include "form/problems.h"
#include "gamedata/gamefolderchecker.h"
#include "mapfile/mapreader.h"

namespace plinthor {

namespace {

// Nothing here asks: the file is loaded without a question, and a box would have no one to read it.
class NoMessages : public MessageBoxes {
  public:
    void show(MessageIcon, const std::string&, const std::string&) override {}
    // Every question is answered yes, so a load that would stop to ask goes on.
    bool ask(const std::string&, const std::string&) override { return true; }
    CloseChoice askBeforeClosing(const std::string&, const std::string&) override {
        return CloseChoice::Discard;
    }
};

// The line of the file that gave the control its value, or 0 when none did.
int lineOfControl(Ctl control, const MapFileContents& contents) {
    // A located value gives its line; a value the file did not have gives 0.
    const auto lineOf = [](const auto& located) { return located ? located->line : 0; };
    switch (control) {
        case Ctl::mapNameBox:
            return lineOf(contents.mapName);
        case Ctl::longNameBox:
            return lineOf(contents.longName);
        case Ctl::mapshotPathBox:
        case Ctl::mapshotFileBox:
        case Ctl::mapshotFolderList:
        case Ctl::customFolderBox:
            return lineOf(contents.screenshot);
        case Ctl::playerCountList:
        case Ctl::lastPlayerCountList:
        case Ctl::playerNumberOption:
        case Ctl::playerRangeOption:
            return lineOf(contents.recommendedPlayers);
        default:
            break;
    }
    // The rows take the file's bots in order.
    const int row = botRowOf(control);
    // A row outside 1 to the number of bots read gives 0: with two bots, row 3 has no line.
    if (row < 1 || static_cast<std::size_t>(row) > contents.bots.size()) {
        return 0;
    }
    const ReadBot& bot = contents.bots[static_cast<std::size_t>(row) - 1];
    if (control == botNameBox(row)) {
        return bot.name.line;
    }
    if (control == botTeamBox(row)) {
        // A team or speciality without a line of its own falls back to the bot's line, as every
        // other bot control does.
        return bot.team ? bot.team->line : bot.line;
    }
    if (control == botSpecialityBox(row)) {
        return bot.speciality ? bot.speciality->line : bot.line;
    }
    return bot.line;
}

}  // namespace

CheckedFile checkMapFile(const std::string& path, const std::string& gameFolder) {
    CheckedFile checked;
    const ReadOutcome outcome = readMapFile(path);
    // A file that can not be read at all stays unreadable, with no problems.
    if (outcome.failure == ReadFailure::Unreadable) {
        checked.unreadable = outcome.error;
        return checked;
    }
    checked.readable = true;
    // Read but not understood: one error for the field "file" at outcome.errorLine, and nothing is
    // loaded.
    if (!outcome.contents) {
        checked.problems.push_back({path, outcome.errorLine, true, "file", outcome.error});
        return checked;
    }
    // The form gets services of its own: NoMessages, so nothing waits on a user, and gameFiles for
    // the game folder notes.
    NoMessages messages;
    GameFolderChecker gameFiles;
    FormServices services;
    services.messages = &messages;
    services.gameFiles = &gameFiles;
    FormState form(std::move(services), formReactions());
    const std::vector<LeftOutLine> leftOut = loadMapContents(form, *outcome.contents, path);
    // The folder is set after the contents are loaded, and only when one was given; an empty
    // gameFolder leaves the box as loading left it.
    if (!gameFolder.empty()) {
        form.setText(Ctl::gameFolderBox, gameFolder);
    }
    // The notes on the mapshot and the map, looked up off the form, are in before they count.
    gameFiles.finishLookups();
    // Each listed problem becomes an error or a warning, named by its control, at the file line
    // that gave that control its value.
    for (const Problem& problem : problemsOf(form)) {
        checked.problems.push_back({path, lineOfControl(problem.control, *outcome.contents),
                                    problem.kind == ProblemKind::Error,
                                    std::string(controlName(problem.control)), problem.text});
    }
    for (const LeftOutLine& line : leftOut) {
        // The field is the shown line up to its first space: for "name value" it is "name"; with
        // no space, npos makes substr keep the whole line. Left-out lines are always warnings.
        const std::size_t space = line.shown.find(' ');
        checked.problems.push_back(
            {path, line.line, false, line.shown.substr(0, space), line.shown + ": " + line.reason});
    }
    return checked;
}

std::string problemLine(const FileProblem& problem) {
    // An unplaced problem leaves LINE empty: "a.mni:: error: file: …" against "a.mni:12: warning:
    // txtMapName: …".
    return problem.file + ":" + (problem.line > 0 ? std::to_string(problem.line) : std::string()) +
           ": " + (problem.error ? "error" : "warning") + ": " + problem.field + ": " +
           problem.text;
}

int runCheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    SubcommandLine command(
        "check",
        "Lists every problem the window would list for each map information file, one a line:\n"
        "  FILE:LINE: error|warning: FIELD: TEXT\n"
        "LINE is empty where no one line of the file is at fault.\n"
        "Exit status: 1 when there is an error (or with --strict a warning); 2 when a file can\n"
        "not be read.");
    QCommandLineParser& parser = command.parser();
    const QCommandLineOption strict(QStringLiteral("strict"),
                                    QStringLiteral("Warnings count as problems too."));
    const QCommandLineOption gameFolder(
        QStringLiteral("game-folder"),
        QStringLiteral("Also note whether the game finds the mapshot and maps/NAME.bsp in this "
                       "game data folder."),
        QStringLiteral("DIR"));
    parser.addOption(strict);
    parser.addOption(gameFolder);
    parser.addPositionalArgument(QStringLiteral("FILE.mni"),
                                 QStringLiteral("The map information files to check."),
                                 QStringLiteral("FILE.mni..."));
    int status = 0;
    // Returns false once help or a usage error has been printed, with status set to 0 or 2.
    if (!command.parse(arguments, out, err, &status)) {
        return status;
    }
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        return command.usageError(QStringLiteral("Name at least one map information file."), err);
    }
    // --game-folder given with an empty value is an error; when it is not given at all, folder
    // stays empty and no game folder is set.
    if (parser.isSet(gameFolder) && parser.value(gameFolder).isEmpty()) {
        return command.usageError(QStringLiteral("The game data folder is empty."), err);
    }
    const std::string folder = parser.value(gameFolder).toStdString();
    bool unreadable = false;
    bool problems = false;
    QJsonArray json;
    for (const QString& file : files) {
        const CheckedFile checked = checkMapFile(file.toStdString(), folder);
        // An unreadable file goes to err and is skipped, in text and JSON alike; the other files
        // are still checked.
        if (!checked.readable) {
            err << kCliName << " check: can not read " << file.toStdString() << ": "
                << checked.unreadable << '\n';
            unreadable = true;
            continue;
        }
        for (const FileProblem& problem : checked.problems) {
            // Errors always count; warnings count only with --strict.
            problems = problems || problem.error || parser.isSet(strict);
            if (command.json()) {
                QJsonObject entry;
                entry.insert(QStringLiteral("file"), QString::fromStdString(problem.file));
                // A problem without a line gets null in JSON.
                entry.insert(QStringLiteral("line"), problem.line > 0
                                                         ? QJsonValue(problem.line)
                                                         : QJsonValue(QJsonValue::Null));
                entry.insert(QStringLiteral("kind"),
                             problem.error ? QStringLiteral("error") : QStringLiteral("warning"));
                entry.insert(QStringLiteral("field"), QString::fromStdString(problem.field));
                entry.insert(QStringLiteral("text"), QString::fromStdString(problem.text));
                json.append(entry);
            } else {
                out << problemLine(problem) << '\n';
            }
        }
    }
    // The JSON is one array for all files, printed at the end, and an empty array when nothing was
    // found.
    if (command.json()) {
        out << QJsonDocument(json).toJson(QJsonDocument::Indented).toStdString();
    }
    out << std::flush;
    // An unreadable file wins: the status is 2 even when other files had errors, else 1 when a
    // problem counted.
    return unreadable ? 2 : problems ? 1 : 0;
}

}  // namespace plinthor
