#pragma once

// What Plinthor says of a mapshot search or picture, the window's note and the script's line, and
// of the search for the map itself.

#include <functional>
#include <string>

#include "gamedata/gamefilenotes.h"
#include "gamedata/mapshotpicture.h"

namespace plinthor {

// `mapshot = found "WHERE" WIDTHxHEIGHT`, `mapshot = missing`, `mapshot = unreadable "WHERE"` or
// `mapshot = not checked`. quote writes WHERE with its double quotes; by default as it is, the
// script driver escapes it as its other quoted values.
std::string mapshotLine(const MapshotPicture& picture,
                        const std::function<std::string(const std::string&)>& quote = {});

// What the search found, as the form notes it.
GameFileNote gameFileNote(const MapshotSearch& search);

// A short note for the window, e.g. "Found in pak3.pk3", followed by the archives that could not
// be read ("; 2 archives could not be read: a.pk3, b.pk3"); empty when nothing was checked.
std::string mapshotNote(const MapshotSearch& search);
std::string mapshotNote(const MapshotPicture& picture);

struct PictureCheck;

// What a search whose picture was checked found: Unreadable, with why, for one found that can not
// be decoded, as the viewer says it; else what the search found.
GameFileNote gameFileNote(const MapshotSearch& search, const PictureCheck& picture);

// That note's words: "Can not be read: WHY", or the search's note.
std::string mapshotNote(const MapshotSearch& search, const PictureCheck& picture);

// The quieter note beside the map name on the search for its maps/NAME.bsp, short enough to stand
// there: "Found in maps/", "Found in pak3.pk3" or "Not found", followed by the archives that could
// not be read as the mapshot's note names them; empty when nothing was checked.
std::string mapNote(const MapshotSearch& search);

}  // namespace plinthor
