#pragma once

// A game data folder for the tests of what a map needs: the game's own archives, another map's
// release, an earlier release of the map, a damaged archive, and the map maker's loose files,
// with maps of each layout whose every need is known.

#include <QString>

#include <string>

namespace plinthor::testing {

// Writes the folder into root (which exists); the maps are:
//   dm_test  EF2!, loose: a bit of everything, maps/dm_test.mni naming its mapshot
//   dm_fakk  FAKK 19, loose: a shader from another map's archive and a stock model
//   dm_q3    IBSP 46, only in dm_q3.pk3, its earlier release, with its texture
//   dm_stock EF2!, in the game's own pak0.pk3
//   dm_whole EF2!, loose, with nothing missing: its .mni names dm_test's mapshot
//   dm_bad   EF2!, loose, cut short
void writeNeedsGameFolder(const QString& root);

// The map information file of dm_test, which names mapshots/dm_test.tga on its line 9.
std::string testMapInformation();

}  // namespace plinthor::testing
