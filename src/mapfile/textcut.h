#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plinthor {

// Text for a message, where a line of the file may be any length: kept whole up to longest
// bytes, else cut there and ended with "...". The cut moves back to a character boundary, so
// UTF-8 stays valid.
inline std::string shortenedText(std::string_view text, std::size_t longest) {
    if (text.size() <= longest) {
        return std::string(text);
    }
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;  // a continuation byte of a UTF-8 sequence
    }
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace plinthor
