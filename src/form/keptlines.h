#pragma once

// The lines of an opened map information file the form has no control for, kept to be written
// back where they stood.

#include <string>
#include <vector>

#include "form/leftoutline.h"
#include "mapfile/mapfilecontents.h"
#include "mapfile/mapinfo.h"

namespace plinthor {

// The lines of the file the form holds, each with the place the form writes it at: every other
// line is kept as it stands.
struct HeldLines {
    std::vector<int> gametypes;  // for each game-type line of the file: its keyword, or -1
    std::vector<int> modifiers;  // likewise
    bool specialties = false;
    std::vector<int> botRows;  // for each bot of the file: its row, or 0
    std::vector<bool> teams, specialities;
};

// The text with "?" for each character the game's code page lacks.
std::string writableText(const std::string& text);

// Every line of the file the form does not hold, with the line of the form's text it follows.
// An empty line, or one of spaces and tabs, stands for the empty line the form's own layout
// writes next, where there is one still free, so that a file this program wrote is written again
// the same; a line of blanks is kept in place, to be written with its blanks instead.
// A character of a kept line the game's code page can not hold (from a file in UTF-8) is written
// as "?", and listed.
std::vector<KeptLine> keptLines(const MapFileContents& contents, const HeldLines& held,
                                const MapInfo& written, std::vector<LeftOutLine>& leftOut);

}  // namespace plinthor
