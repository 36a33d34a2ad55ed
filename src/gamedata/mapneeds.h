#pragma once

// Everything a compiled map needs the game to find, and where each of those files is: what a
// release of the map must carry and what the game brings itself. From maps/NAME.bsp it follows
// the shaders its drawn surfaces and fogs use (to the scripts that define them and the pictures
// their stages name, or to the picture of a shader's own name), its entities' models, sounds,
// music and scripts, the model definitions (.tik) they name with everything those name in turn,
// and the map's own maps/NAME.mni with the mapshot it names. Slow: it lists the game data
// folder and reads its archives; for a worker thread or a command-line program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plinthor {

class GameFolderListing;

enum class NeedStatus : unsigned char {
    Pack,       // loose under the game data folder, or in an earlier release of this map
    Stock,      // in the game's own archives
    Elsewhere,  // only in another archive, not the game's own: another map's, say
    Missing,
};

// "pack", "stock", "elsewhere", "missing".
const char* statusName(NeedStatus status);

struct NeededFile {
    std::string path;  // under the game data folder, spelled as found there, else as named
    NeedStatus status = NeedStatus::Missing;
    std::string foundIn;  // the archive's file name; empty for a loose file or a missing one
    // What names it, each once, in the order found: "maps/dm_x.bsp: surface 3 uses
    // textures/x/floor", "scripts/x.shader:12: map in textures/x/floor", ...
    std::vector<std::string> why;
};

// Something that names what can not be followed: a name no path can be made of, a file that could
// not be read, text that could not be made sense of.
struct NotFollowed {
    std::string file;  // under the game data folder; an archive's file name for an archive
    int line = 0;      // of a text file, or of a map's entity text; 0 when none applies
    std::string what;
};

struct MapNeedsRequest {
    std::string gameFolder;
    std::string mapName;  // NAME of maps/NAME.bsp
    // A compiled map to read instead of the one the game data folder holds, e.g. one the map
    // compiler has just written; empty to read maps/NAME.bsp from the folder.
    std::string mapFile;
    // The game's own archives, by their file names: wildcards * and ?, any letter case.
    std::vector<std::string> stockPatterns = {"pak*.pk3"};
    // The map information file's text to follow in place of the folder's maps/NAME.mni (as the
    // form would write it now), so the mapshot it names is the one needed; nothing to read the
    // folder's. Given, the file counts as one to pack, wherever the folder has its own.
    std::optional<std::string> mapInformation;
};

struct MapNeeds {
    // Why the map itself could not be read, naming it; empty when it was read.
    std::string error;
    std::vector<NeededFile> files;  // in order of their paths in any letter case
    std::vector<NotFollowed> notFollowed;
    // The path among files of the mapshot the map information file names; empty when it names
    // none.
    std::string mapshot;

    bool anyMissing() const;
};

// Text files (shader scripts, model definitions, the map information file) larger than this are
// not read, and listed as not followed.
inline constexpr std::int64_t kLargestFollowedText = std::int64_t{16} << 20;

MapNeeds findMapNeeds(const MapNeedsRequest& request, GameFolderListing& listing);

}  // namespace plinthor
