/*
 * Implements the pack subcommand, which plans the map's release archive, writes it and reports
 * each entry. runPackCommand shares MAP, --game-folder and --stock with needs through MapArguments
 * and adds --output, --dry-run and --force. planPack then builds a PackPlan from the request and a
 * GameFolderListing. writePack runs only when the plan can be packed, the run is not a dry run,
 * and no existing output blocked it. The report, in text or JSON, is printed whether or not
 * anything was written. The exit status is 1 for a plan that can not be packed, 2 for usage, read
 * or write errors, otherwise 0.
 */
#include "cli/packcommand.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "cli/clicommands.h"
#include "cli/needscommand.h"
#include "gamedata/gamefolderlisting.h"

namespace plinthor {

namespace {

// Turns a list of lines into a JSON array of strings, keeping their order.
QJsonArray texts(const std::vector<std::string>& lines) {
    QJsonArray array;
    for (const std::string& line : lines) {
        array.append(QString::fromStdString(line));
    }
    return array;
}

QJsonObject entryJson(const PackEntry& entry) {
    QJsonObject object;
    object.insert(QStringLiteral("path"), QString::fromStdString(entry.path));
    object.insert(QStringLiteral("status"), QString::fromUtf8(statusName(entry.status)));
    object.insert(QStringLiteral("found_in"), QString::fromStdString(entry.foundIn));
    object.insert(QStringLiteral("packed"), entry.packed());
    // A negative size is written as null. Any other size is passed as a double, the number type
    // QJsonValue holds.
    object.insert(QStringLiteral("size"), entry.size >= 0
                                              ? QJsonValue(static_cast<double>(entry.size))
                                              : QJsonValue(QJsonValue::Null));
    object.insert(QStringLiteral("why"), texts(entry.why));
    return object;
}

// Counts the entries that go into the archive; only the text summary line uses it.
std::size_t packedCount(const PackPlan& plan) {
    return static_cast<std::size_t>(std::count_if(plan.entries.begin(), plan.entries.end(),
                                                  [](const PackEntry& e) { return e.packed(); }));
}

}  // namespace

std::string packLine(const PackEntry& entry) {
    // Same rule as needLine: an empty foundIn shows "-" for a missing file and "loose" for any
    // other.
    const std::string foundIn = !entry.foundIn.empty()                ? entry.foundIn
                                : entry.status == NeedStatus::Missing ? std::string("-")
                                                                      : std::string("loose");
    std::string line = std::string(statusName(entry.status)) + " " + entry.path + "  " + foundIn +
                       "  " + (entry.packed() ? std::to_string(entry.size) : std::string("-"));
    // Reasons are printed only for missing entries, unlike needLine, which prints them for every
    // file.
    if (entry.status == NeedStatus::Missing) {
        line += "  <- ";
        for (std::size_t i = 0; i < entry.why.size(); ++i) {
            line += (i > 0 ? "; " : "") + entry.why[i];
        }
    }
    return line;
}

int runPackCommand(const QStringList& arguments, std::ostream& out, std::ostream& err) {
    SubcommandLine command(
        "pack",
        "Writes the compiled map's release archive: every file it needs that the game's own\n"
        "archives don't hold (loose files, files of an earlier release of the map and files of\n"
        "other archives) under its path in the game data folder, with maps/NAME.bsp,\n"
        "maps/NAME.mni and the mapshot always. The same files give the same archive byte for\n"
        "byte. It is written whole or not at all: with any file missing nothing is written.\n"
        "Lists every file the map needs, one a line:\n"
        "  STATUS PATH  FOUND-IN  SIZE\n"
        "STATUS and FOUND-IN as for needs; SIZE in bytes of a packed file, \"-\" for one left "
        "out;\n"
        "a missing file's line ends \"<- WHY\". Then \"warning: TEXT\" for what is packed all the\n"
        "same but may trouble players or tools, and \"not followed FILE:LINE: WHAT\".\n"
        "Exit status: 0 written (or, with --dry-run, it would be); 1 a file is missing, nothing\n"
        "written; 2 a usage error, a map that can not be read, an archive already there without\n"
        "--force, or an archive that could not be written (an archive already there is kept).");
    // It is built before parse, so MAP and the shared options are on the parser alongside the pack
    // options added below.
    const MapArguments map(command);
    QCommandLineParser& parser = command.parser();
    const QCommandLineOption output(
        QStringLiteral("output"),
        QStringLiteral("The archive to write. Default: NAME.pk3 in the current folder."),
        QStringLiteral("FILE.pk3"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Lists what would be packed; writes nothing."));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replaces an archive already there."));
    parser.addOption(output);
    parser.addOption(dryRun);
    parser.addOption(force);
    int status = 0;
    if (!command.parse(arguments, out, err, &status)) {
        return status;
    }
    PackRequest request;
    if (const int refused = map.read(command, &request.needs, err); refused != 0) {
        return refused;
    }
    // The default name comes from mapName, so for maps/dm1.bsp it is dm1.pk3 in the current
    // folder.
    const QString outputPath =
        parser.isSet(output)
            ? parser.value(output)
            : QDir::current().filePath(QString::fromStdString(request.needs.mapName) +
                                       QStringLiteral(".pk3"));
    // Only an explicit --output with an empty value reaches this check.
    if (outputPath.isEmpty()) {
        return command.usageError(QStringLiteral("--output names no file."), err);
    }
    const bool dry = parser.isSet(dryRun);
    const QFileInfo existing(outputPath);
    // isSymLink is checked too, because exists follows the link and is false for a dangling one. A
    // dry run skips the whole check since it writes nothing.
    if (!dry && (existing.exists() || existing.isSymLink()) && !parser.isSet(force)) {
        err << kCliName << " pack: " << outputPath.toStdString()
            << " is already there: --force replaces it\n"
            << std::flush;
        return 2;
    }
    GameFolderListing listing;
    const PackPlan plan = planPack(request, listing);
    if (!plan.needs.error.empty()) {
        err << kCliName << " pack: " << plan.needs.error << '\n' << std::flush;
        return 2;
    }
    PackResult result;
    // writePack runs only for a real run whose plan can pack. Otherwise result keeps its default
    // value and written stays false.
    const bool writing = !dry && plan.canPack();
    if (writing) {
        result = writePack(plan, request, outputPath.toStdString());
    }
    // Counting as written needs both an actual run and the Written outcome; any other outcome of a
    // run is a failed write.
    const bool written = writing && result.outcome == PackResult::Outcome::Written;
    if (command.json()) {
        QJsonArray files;
        for (const PackEntry& entry : plan.entries) {
            files.append(entryJson(entry));
        }
        QJsonArray notFollowed;
        for (const NotFollowed& note : plan.needs.notFollowed) {
            notFollowed.append(QString::fromStdString(notFollowedLine(note)));
        }
        QJsonObject report;
        report.insert(QStringLiteral("map"), QString::fromStdString(request.needs.mapName));
        report.insert(QStringLiteral("output"), outputPath);
        report.insert(QStringLiteral("dry_run"), dry);
        report.insert(QStringLiteral("written"), written);
        // archive_bytes is filled only after a write. packed_bytes is the planned sum and is
        // reported even on dry runs and failures.
        report.insert(QStringLiteral("archive_bytes"),
                      written ? QJsonValue(static_cast<double>(result.archiveBytes))
                              : QJsonValue(QJsonValue::Null));
        report.insert(QStringLiteral("packed_bytes"), static_cast<double>(plan.packedBytes()));
        // error is set only when a write was tried and did not succeed. Missing files show instead
        // through the entries' statuses and the exit status.
        report.insert(QStringLiteral("error"),
                      writing && !written ? QJsonValue(QString::fromStdString(result.error))
                                          : QJsonValue(QJsonValue::Null));
        report.insert(QStringLiteral("files"), files);
        report.insert(QStringLiteral("warnings"), texts(plan.warnings));
        report.insert(QStringLiteral("not_followed"), notFollowed);
        out << QJsonDocument(report).toJson(QJsonDocument::Indented).toStdString();
    } else {
        for (const PackEntry& entry : plan.entries) {
            out << packLine(entry) << '\n';
        }
        for (const std::string& warning : plan.warnings) {
            out << "warning: " << warning << '\n';
        }
        for (const NotFollowed& note : plan.needs.notFollowed) {
            out << notFollowedLine(note) << '\n';
        }
        const std::string files = std::to_string(packedCount(plan)) + " files, " +
                                  std::to_string(plan.packedBytes()) + " bytes";
        // Neither summary line appears when the plan can not pack or the write failed; the reason
        // then goes to err below.
        if (written) {
            out << "wrote " << outputPath.toStdString() << ": " << files << " in "
                << result.archiveBytes << " bytes\n";
        } else if (dry && plan.canPack()) {
            out << "would write " << outputPath.toStdString() << ": " << files << '\n';
        }
    }
    out << std::flush;
    // This is checked before write errors, because when canPack is false writePack never ran. Such
    // a plan exits 1 even on a dry run.
    if (!plan.canPack()) {
        std::size_t missing = 0;
        for (const PackEntry& entry : plan.entries) {
            missing += entry.status == NeedStatus::Missing ? 1 : 0;
        }
        // The count picks the wording: 1 gives "1 file is missing", 3 gives "3 files are missing".
        err << kCliName << " pack: nothing is written: " << missing
            << (missing == 1 ? " file is" : " files are") << " missing\n"
            << std::flush;
        return 1;
    }
    // Reached only when a write was tried and failed; it exits 2 with the writer's own error.
    if (writing && !written) {
        err << kCliName << " pack: " << result.error << '\n' << std::flush;
        return 2;
    }
    return 0;
}

}  // namespace plinthor
