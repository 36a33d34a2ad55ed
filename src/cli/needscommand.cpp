/*
 * Implements the needs subcommand, and the MAP, --game-folder and --stock handling that other map
 * commands share with it. runNeedsCommand builds a SubcommandLine and lets MapArguments add its
 * options before parsing. MapArguments::read then turns the parsed values into a MapNeedsRequest.
 * findMapNeeds does the work against a GameFolderListing. Its result is printed either as one text
 * line per needed file followed by the notes not followed, or as one JSON array holding both
 * kinds. The exit status is 2 for usage or read errors, 1 when a file is missing, otherwise 0.
 */
#include "cli/needscommand.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "cli/clicommands.h"
#include "gamedata/gamefolderlisting.h"

namespace plinthor {

std::string needLine(const NeededFile& file) {
    // An empty foundIn means the file is in no archive. A missing file then shows "-" and any
    // other status shows "loose", so every line has three fields before the arrow.
    const std::string foundIn = !file.foundIn.empty()                ? file.foundIn
                                : file.status == NeedStatus::Missing ? std::string("-")
                                                                     : std::string("loose");
    std::string line =
        std::string(statusName(file.status)) + " " + file.path + "  " + foundIn + "  <- ";
    // Reasons are joined with "; ", so reasons "a" and "b" give "<- a; b". With no reasons the
    // line ends in "<- ".
    for (std::size_t i = 0; i < file.why.size(); ++i) {
        line += (i > 0 ? "; " : "") + file.why[i];
    }
    return line;
}

std::string notFollowedLine(const NotFollowed& note) {
    // A line of zero or less leaves the number out, so such a note prints "not followed FILE::
    // WHAT".
    return "not followed " + note.file + ":" +
           (note.line > 0 ? std::to_string(note.line) : std::string()) + ": " + note.what;
}

std::string needsJson(const MapNeeds& needs) {
    // Needed files come first in the array and the notes after them, so a reader tells them apart
    // by the status "not followed" and the extra "line" key.
    QJsonArray array;
    for (const NeededFile& file : needs.files) {
        QJsonArray why;
        for (const std::string& reason : file.why) {
            why.append(QString::fromStdString(reason));
        }
        QJsonObject entry;
        entry.insert(QStringLiteral("path"), QString::fromStdString(file.path));
        entry.insert(QStringLiteral("status"), QString::fromUtf8(statusName(file.status)));
        // Unlike needLine, found_in is written as it is: it is empty for loose and missing files
        // alike, so JSON readers must go by status.
        entry.insert(QStringLiteral("found_in"), QString::fromStdString(file.foundIn));
        entry.insert(QStringLiteral("why"), why);
        array.append(entry);
    }
    for (const NotFollowed& note : needs.notFollowed) {
        QJsonObject entry;
        entry.insert(QStringLiteral("path"), QString::fromStdString(note.file));
        entry.insert(QStringLiteral("status"), QStringLiteral("not followed"));
        entry.insert(QStringLiteral("found_in"), QString());
        entry.insert(QStringLiteral("line"),
                     note.line > 0 ? QJsonValue(note.line) : QJsonValue(QJsonValue::Null));
        entry.insert(QStringLiteral("why"), QJsonArray{QString::fromStdString(note.what)});
        array.append(entry);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented).toStdString();
}

MapArguments::MapArguments(SubcommandLine& command)
    : gameFolder_(QStringLiteral("game-folder"),
                  QStringLiteral("The game data folder. Needed when MAP is a name; for a path in a "
                                 "maps/ folder, that folder's parent by default."),
                  QStringLiteral("DIR")),
      stock_(QStringLiteral("stock"),
             QStringLiteral("The game's own archives, by file name (wildcards * and ?, any letter "
                            "case); may be given more than once. Default: pak*.pk3."),
             QStringLiteral("PATTERN")) {
    QCommandLineParser& parser = command.parser();
    parser.addOption(gameFolder_);
    parser.addOption(stock_);
    parser.addPositionalArgument(
        QStringLiteral("MAP"),
        QStringLiteral("The compiled map: a path to NAME.bsp, or NAME under the game data "
                       "folder's maps/."));
}

int MapArguments::read(SubcommandLine& command, MapNeedsRequest* request, std::ostream& err) const {
    QCommandLineParser& parser = command.parser();
    const QStringList positional = parser.positionalArguments();
    // No MAP or an empty MAP gets the message asking for a map; two or more get "Name one map.".
    if (positional.size() != 1 || positional.front().isEmpty()) {
        return command.usageError(positional.size() > 1
                                      ? QStringLiteral("Name one map.")
                                      : QStringLiteral("Name the map: a .bsp file or a name."),
                                  err);
    }
    const QString map = positional.front();
    QString folder = parser.value(gameFolder_);
    // MAP counts as a path when it ends in .bsp in any letter case or contains either slash. So
    // "dm1" is a name, while "dm1.BSP" and "maps/dm1" are paths.
    const bool isPath = map.endsWith(QLatin1String(".bsp"), Qt::CaseInsensitive) ||
                        map.contains(QLatin1Char('/')) || map.contains(QLatin1Char('\\'));
    if (isPath) {
        const QFileInfo file(map);
        request->mapFile = map.toStdString();
        // completeBaseName drops only the last suffix, so "maps/dm1.v2.bsp" gives the mapName
        // "dm1.v2".
        request->mapName = file.completeBaseName().toStdString();
        if (folder.isEmpty()) {
            const QDir maps = file.absoluteDir();
            // Without --game-folder, the map must sit in a folder named maps, compared in any
            // letter case.
            if (maps.dirName().compare(QLatin1String("maps"), Qt::CaseInsensitive) != 0) {
                return command.usageError(
                    QStringLiteral("%1 is not in a maps/ folder: name the game data folder with "
                                   "--game-folder.")
                        .arg(map),
                    err);
            }
            // The game data folder is the parent of maps: for /games/base/maps/dm1.bsp it is
            // /games/base.
            folder = QFileInfo(maps.absolutePath()).absolutePath();
        }
    } else {
        if (folder.isEmpty()) {
            return command.usageError(
                QStringLiteral("MAP is a name: name the game data folder with --game-folder."),
                err);
        }
        request->mapName = map.toStdString();
    }
    // This check runs for both forms of MAP, including an explicitly given folder. It returns 2
    // with its own message rather than going through usageError.
    if (!QFileInfo(folder).isDir()) {
        err << kCliName << ' ' << command.name() << ": the game data folder "
            << folder.toStdString() << " is not a folder\n"
            << std::flush;
        return 2;
    }
    request->gameFolder = folder.toStdString();
    // The request's patterns are replaced only when --stock is given; then every --stock value is
    // kept, in order.
    if (parser.isSet(stock_)) {
        request->stockPatterns.clear();
        for (const QString& pattern : parser.values(stock_)) {
            request->stockPatterns.push_back(pattern.toStdString());
        }
    }
    return 0;
}

int runNeedsCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    SubcommandLine command(
        "needs",
        "Lists every file the compiled map needs, one a line:\n"
        "  STATUS PATH  FOUND-IN  <- WHY\n"
        "STATUS is pack (loose under the game data folder, or in an earlier release of the map:\n"
        "an archive holding maps/NAME.bsp), stock (in the game's own archives), elsewhere (only\n"
        "in another archive) or missing; FOUND-IN is the archive, \"loose\" or \"-\". What can\n"
        "not be followed is listed as \"not followed FILE:LINE: WHAT\".\n"
        "Exit status: 1 when a file is missing; 2 when the map can not be read.");
    const MapArguments map(command);
    int status = 0;
    if (!command.parse(arguments, out, err, &status)) {
        return status;
    }
    MapNeedsRequest request;
    // read has already written its message to err, so its non-zero status is returned as is.
    if (const int refused = map.read(command, &request, err); refused != 0) {
        return refused;
    }
    GameFolderListing listing;
    const MapNeeds needs = findMapNeeds(request, listing);
    // A map that can not be read gives exit 2 and prints nothing on out.
    if (!needs.error.empty()) {
        err << kCliName << " needs: " << needs.error << '\n' << std::flush;
        return 2;
    }
    if (command.json()) {
        out << needsJson(needs);
    } else {
        for (const NeededFile& file : needs.files) {
            out << needLine(file) << '\n';
        }
        for (const NotFollowed& note : needs.notFollowed) {
            out << notFollowedLine(note) << '\n';
        }
    }
    out << std::flush;
    // Notes not followed do not affect the exit status; only a missing file makes it 1.
    return needs.anyMissing() ? 1 : 0;
}

}  // namespace plinthor
