#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/mapinfo.h"

namespace plinthor {

enum class TextLayout {
    File,     // two empty lines after the header
    Preview,  // one empty line after the header
};

// A line of the file's own layout, and where it stands in it.
struct TaggedLine {
    LineTag tag;
    std::string text;  // without its line end
};

// The lines the form's values make, without the kept lines, in the file's order.
std::vector<TaggedLine> renderMapLines(const MapInfo& info, TextLayout layout);

// The text of the file (or of its preview), UTF-8, every line ended by CR LF. Each kept line
// follows the line it followed when opened; when that line is no longer written, it goes to the
// end of its block (before the "}" of its BotAssignment or of LevelProperties), and when its
// BotAssignment block is gone too, a comment or blank line goes to the end of the file while any
// other line goes with its bot. A kept line in place is written instead of its empty line.
std::string renderMapText(const MapInfo& info, TextLayout layout);

// The two header lines as this program writes them, and how they begin and end whatever the
// map's name and the version.
inline constexpr std::string_view kHeaderNameEnd = ".mni Created By Kestrune's EF2 Plinthor.";
inline constexpr std::string_view kHeaderVersionStart =
    "// Created with Kestrune's Plinthor, Version ";

}  // namespace plinthor
