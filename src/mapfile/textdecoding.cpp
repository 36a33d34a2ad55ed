/*
 * Decides how a file's bytes are read. The byte order mark comes off first, then the lines are
 * checked for control characters and for valid UTF-8, and that verdict decides whether decodeText
 * converts from Windows-1252 or keeps the bytes.
 */
#include "mapfile/textdecoding.h"

#include <cstdio>

#include "mapfile/encoding.h"

namespace plinthor {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool takeByteOrderMark(std::string_view& bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) != kByteOrderMark) {
        return false;
    }
    bytes.remove_prefix(kByteOrderMark.size());
    return true;
}

TextCheck checkText(const std::vector<std::string_view>& lines, bool byteOrderMark) {
    TextCheck check;
    bool ascii = true;
    int firstLineNotUtf8 = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        for (const char c : lines[i]) {
            const auto byte = static_cast<unsigned char>(c);
            // The tab is the only control byte let through; the first other one, such as 0x1B,
            // stops the check at once with its line.
            if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", byte);
                check.faultLine = number;
                check.fault = std::string("the byte ") + code + " is a control character, not text";
                return check;
            }
            ascii = ascii && byte < 0x80;
        }
        // Only the first invalid line is kept: it is the one named when a byte order mark promises
        // UTF-8.
        if (firstLineNotUtf8 == 0 && !isValidUtf8(lines[i])) {
            firstLineNotUtf8 = number;
        }
    }
    if (byteOrderMark && firstLineNotUtf8 != 0) {
        check.faultLine = firstLineNotUtf8;
        check.fault = "the file begins with a UTF-8 byte order mark, but this line is not UTF-8";
    } else if (byteOrderMark) {
        check.encoding = TextEncoding::Utf8WithByteOrderMark;
    } else if (!ascii && firstLineNotUtf8 == 0) {
        check.encoding = TextEncoding::Utf8;
    }
    return check;
}

std::string decodeText(std::string_view bytes, TextEncoding encoding) {
    return encoding == TextEncoding::Windows1252 ? fromWindows1252(bytes) : std::string(bytes);
}

}  // namespace plinthor
