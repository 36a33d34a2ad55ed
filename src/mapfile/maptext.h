#pragma once

#include <string>

#include "mapfile/mapinfo.h"

namespace plinthor {

enum class TextLayout {
    File,     // two empty lines after the header
    Preview,  // one empty line after the header
};

// The text of the file (or of its preview), UTF-8, every line ended by CR LF.
std::string renderMapText(const MapInfo& info, TextLayout layout);

}  // namespace plinthor
