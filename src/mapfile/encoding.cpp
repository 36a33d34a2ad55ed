/*
 * Converts text between UTF-8, code points and Windows-1252, and decides which characters a quoted
 * value of the file can hold. utf8SequenceLength is the single decoding step: isValidUtf8,
 * decodeUtf8 and firstCharacters all walk a string with it. The last two step one byte past any
 * malformed byte, so each such byte counts as one character. toWindows1252 and the value checks go
 * through decodeUtf8 and then windows1252Byte, so malformed input shows up as U+FFFD, which has no
 * Windows-1252 byte.
 */
#include "mapfile/encoding.h"

#include <array>
#include <cstdio>

namespace plinthor {

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; 0 where the byte is undefined.
constexpr std::array<char32_t, 32> kHighControlBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Code points below 0x80 and from 0xA0 to 0xFF keep their own value as the byte. Any other code
// point must be one of the table's nonzero entries, found by a linear scan whose index i gives the
// byte 0x80 + i. Everything else yields nothing, the C1 controls 0x80 to 0x9F included.
std::optional<unsigned char> windows1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<unsigned char>(cp);
    }
    for (std::size_t i = 0; i < kHighControlBlock.size(); ++i) {
        if (kHighControlBlock[i] != 0 && kHighControlBlock[i] == cp) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace

// Precondition: at < text.size(), since text[at] is read unchecked. The lead byte's high bits give
// the length, and each continuation byte adds six bits. Example: C3 A9 gives length 2 and cp 0x03,
// then (0x03 << 6) | 0x29 = 0xE9. Overlong forms (C0 80 decodes to 0, below the minimum 0x80),
// surrogates and values past 0x10FFFF return 0. codePoint is written only on success.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at, char32_t* codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        length = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed instead of being read past the
    // end.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    if (codePoint != nullptr) {
        *codePoint = cp;
    }
    return length;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        // utf8SequenceLength writes cp only on success, so this default is what a malformed byte
        // becomes.
        char32_t cp = 0xFFFD;
        const std::size_t length = utf8SequenceLength(utf8, at, &cp);
        out.push_back(cp);
        // Stepping a single byte after a failure lets the next byte be tried as a lead, so each
        // bad byte costs one U+FFFD.
        at += length == 0 ? 1 : length;
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::optional<std::string> toWindows1252(std::string_view utf8, char32_t* badChar) {
    std::string out;
    out.reserve(utf8.size());
    // Stops at the first character without a byte, so badChar names only that one; malformed UTF-8
    // fails here too, as U+FFFD.
    for (char32_t cp : decodeUtf8(utf8)) {
        const auto byte = windows1252Byte(cp);
        if (!byte) {
            if (badChar != nullptr) {
                *badChar = cp;
            }
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
            continue;
        }
        char32_t cp = byte;
        // Bytes from 0xA0 up, and the undefined ones below, keep their value as the code point.
        // Every byte from 0x80 up therefore becomes two or three UTF-8 bytes; for example, 0xE9
        // becomes C3 A9.
        if (byte < 0xA0 && kHighControlBlock[byte - 0x80] != 0) {
            cp = kHighControlBlock[byte - 0x80];
        }
        out += encodeUtf8(cp);
    }
    return out;
}

bool fitsQuotedValue(char32_t cp) {
    return cp != U'"' && !isControlCharacter(cp) && windows1252Byte(cp).has_value();
}

std::u32string charactersUnfitForValue(std::string_view utf8) {
    std::u32string unfit;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (!fitsQuotedValue(cp)) {
            unfit.push_back(cp);
        }
    }
    return unfit;
}

std::string withoutCharactersUnfitForValue(std::string_view utf8) {
    std::string kept;
    kept.reserve(utf8.size());
    for (char32_t cp : decodeUtf8(utf8)) {
        if (fitsQuotedValue(cp)) {
            kept += encodeUtf8(cp);
        }
    }
    return kept;
}

std::string firstCharacters(std::string_view utf8, std::size_t characters) {
    std::size_t at = 0;
    // A malformed byte counts as one character, as in decodeUtf8, so the cut falls only between
    // sequences; characters = 0 gives an empty string.
    for (std::size_t count = 0; at < utf8.size() && count < characters; ++count) {
        const std::size_t length = utf8SequenceLength(utf8, at);
        at += length == 0 ? 1 : length;
    }
    return std::string(utf8.substr(0, at));
}

std::string describeCharacter(char32_t cp) {
    if (!isControlCharacter(cp)) {
        return encodeUtf8(cp);
    }
    char code[16];
    // Only control characters reach here, all at most 0x9F, so four hex digits always suffice:
    // 0x1F gives "U+001F".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    return code;
}

}  // namespace plinthor
