#pragma once

// Turning the lines of a map information file into its values: the LevelProperties block, the
// keywords inside it and its BotAssignment blocks.

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/mapfilecontents.h"

namespace plinthor {

// The line (from 1) where this program's two header lines begin, in any version, before the
// LevelProperties block; 0 when there is none.
int plinthorHeaderLine(const std::vector<std::string_view>& lines);

// Reads the lines in order, once their encoding and the header's line are told; the first fault
// ends the reading.
ReadOutcome readMapContents(const std::vector<std::string_view>& lines, TextEncoding encoding,
                            int headerLine);

}  // namespace plinthor
