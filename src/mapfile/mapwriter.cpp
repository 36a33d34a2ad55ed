/*
 * Lays the form's values out as the file's text, converts that UTF-8 text to Windows-1252, and
 * only then hands the bytes to the atomic write, so a character the code page lacks stops the
 * write before any file is touched.
 */
#include "mapfile/mapwriter.h"

#include "mapfile/encoding.h"
#include "mapfile/maptext.h"
#include "mapfile/usertext.h"

namespace plinthor {

EncodedFile encodeMapFile(const MapInfo& info) {
    char32_t bad = 0;
    auto bytes = toWindows1252(renderMapText(info, TextLayout::File), &bad);
    // bad then holds the first character with no Windows-1252 byte, turned back into UTF-8 to name
    // it in the message.
    if (!bytes) {
        return {{},
                fillIn(PLINTHOR_TEXT("plinthor",
                                     "the character %1 can not be stored in the game's "
                                     "code page (Windows-1252)"),
                       {encodeUtf8(bad)})};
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
