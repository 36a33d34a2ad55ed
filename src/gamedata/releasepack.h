#pragma once

// A map's release archive: every file the map needs that players don't already have (status pack
// or elsewhere) under its game path, and nothing the game's own archives hold. The same files
// give the same archive byte for byte. Slow (it lists the game data folder, reads archives and
// streams every file): for a worker thread or a command-line program.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/mapneeds.h"

namespace plinthor {

class GameFolderListing;

struct PackRequest {
    MapNeedsRequest needs;
    // maps/NAME.mni as the form would write it now, packed in place of the folder's copy, and
    // the mapshot it names is the one packed; nothing to take the folder's own.
    std::optional<std::string> mapInformation;
};

// One file of the archive, or one file the map needs that the archive leaves out.
struct PackEntry {
    std::string path;  // the game path: forward slashes, the letter case found on disk
    NeedStatus status = NeedStatus::Missing;
    std::string foundIn;  // the archive's file name; empty for a loose file or a missing one
    std::vector<std::string> why;
    std::int64_t size = -1;  // bytes; -1 when not packed
    bool packed() const { return status == NeedStatus::Pack || status == NeedStatus::Elsewhere; }
};

struct PackPlan {
    MapNeeds needs;  // as found, with the files not followed
    // Every needed file, missing ones first, then in order of their paths in any letter case.
    std::vector<PackEntry> entries;
    // Packed all the same: a file taken from another archive (naming it), one that would override
    // a stock file (the map, its information file and its mapshot are packed even then), a loose
    // file with a twin whose name differs only in letter case, folders spelled in two letter
    // cases, a name with spaces or characters outside a-z A-Z 0-9 _ - . /, a game path longer
    // than 63 characters. Each names the path it is about first.
    std::vector<std::string> warnings;

    // The map was read and nothing it needs is missing.
    bool canPack() const;
    std::int64_t packedBytes() const;
};

// What the archive would hold, and why not, found the way findMapNeeds finds it.
PackPlan planPack(const PackRequest& request, GameFolderListing& listing);

struct PackProgress {
    // Bytes of the packed files read so far, of all; called often, from the packing thread. Each
    // file is read twice, packed and then checked, so all is twice the plan's packedBytes().
    std::function<void(std::int64_t done, std::int64_t total)> report;
    // Set from any thread to stop: the packing ends soon after, leaving no file behind.
    const std::atomic<bool>* cancel = nullptr;
};

struct PackResult {
    enum class Outcome { Written, Cancelled, Failed } outcome = Outcome::Failed;
    std::string error;  // why it failed, naming the file
    std::int64_t archiveBytes = 0;
};

// Writes the plan's archive all or nothing: beside outputPath, then opened again and every entry
// compared with its source, and only then put in outputPath's place; any failure, difference or
// cancel leaves the file as it was before and nothing beside it. An existing file is replaced:
// asking first is the caller's part. Refuses a plan that can't pack, writing nothing. Sources are
// read again as they are now: a file changed since the plan was made is packed as it is now, or
// fails the check when it changes while it is packed.
PackResult writePack(const PackPlan& plan, const PackRequest& request,
                     const std::string& outputPath, const PackProgress& progress = {});

}  // namespace plinthor
