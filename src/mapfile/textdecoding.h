#pragma once

// Telling which encoding a map information file is written in, and reading its bytes as UTF-8
// by it.

#include <string>
#include <string_view>
#include <vector>

#include "mapfile/mapfilecontents.h"

namespace plinthor {

// Takes a UTF-8 byte order mark off the front of bytes; true when there was one.
bool takeByteOrderMark(std::string_view& bytes);

struct TextCheck {
    TextEncoding encoding = TextEncoding::Windows1252;
    int faultLine = 0;  // the first line that is not text, counted from 1
    std::string fault;  // why it is not; empty when every line is text
};

// The lines are UTF-8 after a byte order mark, and must all be valid then; without one they are
// UTF-8 when valid UTF-8 holding non-ASCII characters, else Windows-1252. A control character
// other than the tab makes a line no text in any encoding.
TextCheck checkText(const std::vector<std::string_view>& lines, bool byteOrderMark);

// Bytes of the file as UTF-8.
std::string decodeText(std::string_view bytes, TextEncoding encoding);

}  // namespace plinthor
