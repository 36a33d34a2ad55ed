#pragma once

// Turning the lines of a map information file into its values: the LevelProperties block, the
// keywords inside it and its BotAssignment blocks.

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/mapfilecontents.h"

namespace plinthor {

// Where this program's two header lines stand, counted from 1; both 0 when there are none.
struct HeaderLines {
    int name = 0;     // "// NAME.mni Created By ..."
    int version = 0;  // "// Created with ..., Version ..."
};

// The header lines, in any version, before the LevelProperties block. Comments and blank lines
// may stand between the two, as a hand's edit leaves them; the name line is the last one before
// the version line.
HeaderLines plinthorHeaderLines(const std::vector<std::string_view>& lines);

// Reads the lines in order, once their encoding and the header's lines are told; the first fault
// ends the reading.
ReadOutcome readMapContents(const std::vector<std::string_view>& lines, TextEncoding encoding,
                            HeaderLines header);

}  // namespace plinthor
