#pragma once

// A game data folder for the tests of a map's release archive: the game's own archive, another
// map's release, an earlier release of one map, and the map maker's loose files, some of them
// large enough to be packed in many pieces; with maps whose archives are known.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace plinthor::testing {

// Writes the folder into root (which exists); the maps are:
//   dm_full     loose, packs whole: loose pictures, sounds and music, a picture from another
//               map's archive, stock shaders left out; its .mni names mapshots/dm_full.jpg
//   dm_gone     loose, needs a picture that is nowhere and has no .mni
//   dm_rel      only in dm_rel.pk3, its earlier release, with its texture; a loose .mni
//   dm_shot     loose, its .mni names a mapshot of the game's own, levelshots/stock.jpg
//   dm_names    loose, names with a space, folders in two letter cases, a file beside one that
//               differs only in letter case
//   kLongMapName  loose, a map whose own path is longer than the game takes
void writePackGameFolder(const QString& root);

inline constexpr const char* kLongMapName =
    "dm_a_map_name_so_long_that_its_own_path_is_past_the_limit";

// Bytes that deflate well, and bytes that do not (each the same for the same seed and size).
QByteArray compressibleBytes(int size, std::uint32_t seed);
QByteArray randomBytes(int size, std::uint32_t seed);

// The map information file of a map, naming its mapshot (none when empty).
std::string packMapInformation(const std::string& map, const std::string& mapshot);

}  // namespace plinthor::testing
