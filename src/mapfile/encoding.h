#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plinthor {

// C0 and C1 control characters and DEL.
constexpr bool isControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// The length of the well-formed UTF-8 sequence at text[at], with its code point, or 0 when there
// is none there.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at,
                               char32_t* codePoint = nullptr);
bool isValidUtf8(std::string_view text);

// Decodes UTF-8 into code points; each byte that starts no well-formed sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(char32_t codePoint);

// Windows-1252, the game's code page. Returns nothing when a character has no byte there;
// badChar then receives the first such character (U+FFFD for malformed UTF-8).
std::optional<std::string> toWindows1252(std::string_view utf8, char32_t* badChar = nullptr);

// The other way: Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// become the C1 control characters of the same value, so every byte keeps a meaning.
std::string fromWindows1252(std::string_view bytes);

// Whether a code point can stand inside a quoted value of the file: no double quote, no control
// character and a byte in Windows-1252.
bool fitsQuotedValue(char32_t codePoint);

// The characters of a value that a quoted value can not hold, in order, repeats included: empty
// when the whole value fits.
std::u32string charactersUnfitForValue(std::string_view utf8);

// The value without those characters.
std::string withoutCharactersUnfitForValue(std::string_view utf8);

// The most characters a value of the file holds: the window's boxes take no more, typing from a
// script is cut there, and a longer value in an opened file is cut there and listed.
inline constexpr std::size_t kLongestValue = 1024;

// The text's first characters, at most that many; whole characters, so UTF-8 stays valid.
std::string firstCharacters(std::string_view utf8, std::size_t characters);

// A character as a message shows it: itself, or "U+001F" for one that prints nothing.
std::string describeCharacter(char32_t codePoint);

}  // namespace plinthor
