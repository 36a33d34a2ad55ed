#pragma once

// plinthor-cli pack: the map's release archive, every file it needs that players don't already
// have, written all or nothing.

#include <QStringList>

#include <ostream>
#include <string>

#include "gamedata/releasepack.h"

namespace plinthor {

// "STATUS PATH  FOUND-IN  SIZE": FOUND-IN as for needs; SIZE in bytes for a packed file, "-"
// for one left out; a missing file's line ends "<- WHY; WHY".
std::string packLine(const PackEntry& entry);

// Runs "pack" with its arguments (the program's name and "pack" first); the exit status.
int runPackCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace plinthor
