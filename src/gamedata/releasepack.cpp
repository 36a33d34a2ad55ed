/*
 * Builds the plan for packing a map's release archive. planPack asks findMapNeeds which files the
 * map needs, decides for each whether it goes into the archive, sizes each packed one through
 * PackSources, and gathers warnings about where files come from and how they are named. The map,
 * its information file and its mapshot are packed even when the game's own archives hold them.
 * Missing entries are moved to the front, source warnings come before name warnings, and canPack
 * and packedBytes read the finished plan.
 */
#include "gamedata/releasepack.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>

#include "gamedata/gamedatafiles.h"
#include "gamedata/gamepaths.h"
#include "gamedata/packsources.h"

namespace plinthor {

// An empty plan is refused as well as one with a needs error or any Missing entry.
bool PackPlan::canPack() const {
    return needs.error.empty() && !entries.empty() &&
           std::none_of(entries.begin(), entries.end(),
                        [](const PackEntry& entry) { return entry.status == NeedStatus::Missing; });
}

// Only packed entries count, and a size of zero or below adds nothing to the total.
std::int64_t PackPlan::packedBytes() const {
    std::int64_t total = 0;
    for (const PackEntry& entry : entries) {
        if (entry.packed() && entry.size > 0) {
            total += entry.size;
        }
    }
    return total;
}

namespace {

// Only ASCII letters, digits and these four marks pass, so any byte of a non-ASCII name fails.
bool isPlainNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '/';
}

// The warnings of names: characters some systems or tools take otherwise, a path too long for
// the game, and folders spelled in two letter cases among the archive's entries.
void warnOfNames(const std::vector<PackEntry>& entries, std::vector<std::string>& warnings) {
    // The first spelling seen becomes the reference that later spellings are compared with.
    std::map<std::string, std::string> folders;  // a folder in lower case, to its first spelling
    std::set<std::string> warnedFolders;
    for (const PackEntry& entry : entries) {
        if (!entry.packed()) {
            continue;
        }
        const std::string& path = entry.path;
        if (path.find(' ') != std::string::npos) {
            warnings.push_back(path +
                               ": the name holds a space, which some tools and servers "
                               "take as the name's end");
        } else if (!std::all_of(path.begin(), path.end(), isPlainNameCharacter)) {
            warnings.push_back(path +
                               ": the name holds characters other than a-z, 0-9, _, - "
                               "and ., which not every system reads alike");
        }
        if (path.size() > kLongestGamePath) {
            warnings.push_back(path + ": the path is " + std::to_string(path.size()) +
                               " characters long; the game takes at most " +
                               std::to_string(kLongestGamePath));
        }
        // For "Textures/Wall/a.tga" this yields "Textures/" and then "Textures/Wall/", so a case
        // clash is caught at every folder level.
        for (std::size_t slash = path.find('/'); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            const std::string folder = path.substr(0, slash + 1);
            const auto [first, added] = folders.emplace(lowerCaseAscii(folder), folder);
            // warnedFolders keeps each differing spelling to one warning, however many files lie
            // under it.
            if (!added && first->second != folder && warnedFolders.insert(folder).second) {
                warnings.push_back(first->second + " and " + folder +
                                   " differ only in letter case: the game takes them as one "
                                   "folder, an unpacking tool may make two");
            }
        }
    }
}

// Other files beside a loose one whose names differ from its name only in letter case.
class OtherSpellings {
  public:
    // Each folder is listed once and cached in listed_, so many files from one folder cost one
    // read; the file's own name is skipped.
    std::vector<std::string> of(const QString& file) {
        const QFileInfo info(file);
        auto [kept, added] = listed_.try_emplace(info.absolutePath());
        if (added) {
            kept->second = QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden);
        }
        std::vector<std::string> others;
        for (const QString& name : kept->second) {
            if (name != info.fileName() &&
                name.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
                others.push_back(name.toStdString());
            }
        }
        return others;
    }

  private:
    std::map<QString, QStringList> listed_;
};

}  // namespace

// Each needed file becomes one entry, kept even when it is not packed, so the plan shows the whole
// need list.
PackPlan planPack(const PackRequest& request, GameFolderListing& listing) {
    MapNeedsRequest needsRequest = request.needs;
    // An information file given with the request replaces the one in the needs request.
    if (request.mapInformation) {
        needsRequest.mapInformation = request.mapInformation;
    }
    PackPlan plan;
    plan.needs = findMapNeeds(needsRequest, listing);
    // With a needs error the plan has no entries, so canPack refuses it.
    if (!plan.needs.error.empty()) {
        return plan;
    }
    // Keys are compared in lower case, so "Maps/Foo.BSP" still matches the map.
    const std::string mapKey = lowerCaseAscii("maps/" + request.needs.mapName + ".bsp");
    const std::string mniKey = lowerCaseAscii("maps/" + request.needs.mapName + ".mni");
    const std::string mapshotKey = lowerCaseAscii(plan.needs.mapshot);
    GameDataFiles files(request.needs.gameFolder, listing, request.needs.stockPatterns);
    PackSources sources;
    OtherSpellings spellings;
    std::vector<std::string> sourceWarnings;
    for (const NeededFile& need : plan.needs.files) {
        PackEntry entry;
        entry.path = need.path;
        entry.status = need.status;
        entry.foundIn = need.foundIn;
        entry.why = need.why;
        const std::string key = lowerCaseAscii(need.path);
        // These bytes come with the request rather than from the game folder, so no source folder
        // or archive is recorded.
        const bool ownBytes = (key == mapKey && !request.needs.mapFile.empty()) ||
                              (key == mniKey && request.mapInformation.has_value());
        const bool alwaysPacked =
            key == mapKey || key == mniKey || (!mapshotKey.empty() && key == mapshotKey);
        const GameDataFiles::Found found = files.find(need.path);
        if (ownBytes) {
            entry.status = NeedStatus::Pack;
            entry.foundIn.clear();
        } else if (alwaysPacked && entry.status == NeedStatus::Stock) {
            // Every release carries its map, its information file and its mapshot, even one the
            // game's own archives hold: from the loose file when there is one.
            entry.status = NeedStatus::Pack;
            if (found.looseFile) {
                entry.foundIn.clear();
                entry.path = found.path;
            }
        }
        // need.status is tested here because entry.status may already have been changed to Pack
        // above.
        if (alwaysPacked && need.status == NeedStatus::Stock) {
            entry.why.push_back("always in the map's archive");
        }
        if (entry.packed()) {
            const PackSources::Facts facts = sources.factsOf(sourceOf(entry, request));
            // A negative size marks a source that could not be read; the entry becomes Missing,
            // which blocks canPack.
            if (facts.size < 0) {
                entry.status = NeedStatus::Missing;
                entry.why.push_back("can not be read: " + facts.error);
            }
            entry.size = facts.size;
        }
        // Entries that are not packed get no source warnings.
        if (!entry.packed()) {
            plan.entries.push_back(std::move(entry));
            continue;
        }
        if (entry.status == NeedStatus::Elsewhere) {
            sourceWarnings.push_back(entry.path + ": taken from another archive, " + entry.foundIn +
                                     ", which players may not have");
        }
        for (const auto& [archive, name] : found.inArchives) {
            if (files.archives()[archive].stock) {
                sourceWarnings.push_back(entry.path + ": overrides the game's own file in " +
                                         files.archiveName(archive));
                // One warning per entry, even when several stock archives hold the file.
                break;
            }
        }
        // Only a loose file with no archive source and no bytes from the request is checked for
        // other spellings.
        if (found.looseFile && entry.foundIn.empty() && !ownBytes) {
            for (const std::string& other : spellings.of(*found.looseFile)) {
                sourceWarnings.push_back(entry.path + ": beside it lies " + other +
                                         ", whose name differs only in letter case: the game "
                                         "takes them as one file, and this one is packed");
            }
        }
        plan.entries.push_back(std::move(entry));
    }
    // The partition is stable, so the need order is kept within both groups.
    std::stable_partition(plan.entries.begin(), plan.entries.end(), [](const PackEntry& entry) {
        return entry.status == NeedStatus::Missing;
    });
    plan.warnings = std::move(sourceWarnings);
    // Name warnings are appended after the source warnings and look only at packed entries.
    warnOfNames(plan.entries, plan.warnings);
    return plan;
}

}  // namespace plinthor
