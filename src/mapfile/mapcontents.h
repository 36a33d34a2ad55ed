#pragma once

// Turning the lines of a map information file into its values: the LevelProperties block, the
// keywords inside it and its BotAssignment blocks.

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/mapreader.h"

namespace plinthor {

// The outcome for bytes that are not a map information file; line 0 when no one line is at fault.
ReadOutcome notAMapFile(int line, std::string error);

// Reads the lines in order, once their encoding is told; the first fault ends the reading.
ReadOutcome readMapContents(const std::vector<std::string_view>& lines, TextEncoding encoding);

}  // namespace plinthor
