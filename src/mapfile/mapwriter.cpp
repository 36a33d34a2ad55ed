#include "mapfile/mapwriter.h"

#include "mapfile/encoding.h"
#include "mapfile/maptext.h"

namespace plinthor {

EncodedFile encodeMapFile(const MapInfo& info) {
    char32_t bad = 0;
    auto bytes = toWindows1252(renderMapText(info, TextLayout::File), &bad);
    if (!bytes) {
        return {{},
                "the character " + encodeUtf8(bad) +
                    " can not be stored in the game's code page (Windows-1252)"};
    }
    return {std::move(*bytes), {}};
}

WriteResult writeMapFile(const std::string& path, const MapInfo& info) {
    const EncodedFile encoded = encodeMapFile(info);
    if (!encoded.error.empty()) {
        return {false, encoded.error};
    }
    return writeFileAtomically(path, encoded.bytes);
}

}  // namespace plinthor
