#pragma once

#include <string>
#include <string_view>

#include "files/atomicwrite.h"
#include "mapfile/mapinfo.h"

namespace plinthor {

// The bytes of the map file: its text in the game's code page. Fails, naming the character, when
// a value holds one the code page lacks.
struct EncodedFile {
    std::string bytes;
    std::string error;  // empty when the text could be encoded
};
EncodedFile encodeMapFile(const MapInfo& info);

// Encodes the file text and writes it through writeFileAtomically.
WriteResult writeMapFile(const std::string& path, const MapInfo& info);

}  // namespace plinthor
