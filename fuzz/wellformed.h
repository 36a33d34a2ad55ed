#pragma once

// What a map information file written by the form must look like, whatever the form held: shared
// by the fuzzers.

#include <string>
#include <string_view>

namespace plinthor::fuzz {

// The first fault of the bytes, or empty when they are well formed.
inline std::string wellFormedFault(const std::string& bytes) {
    for (unsigned char byte : bytes) {
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            return "a byte that Windows-1252 leaves undefined";
        }
    }
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) {
        return "the last line does not end with CR LF";
    }
    int depth = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            return "a line without CR LF";
        }
        const std::string_view line(bytes.data() + start, end - start);
        if (line.find('\r') != std::string_view::npos ||
            line.find('\n') != std::string_view::npos) {
            return "a lone CR or LF inside a line";
        }
        start = end + 2;
        if (line.rfind("//", 0) == 0) {
            continue;  // the header names the map, whose name holds no quote
        }
        std::size_t quotes = 0;
        bool inValue = false;
        for (char c : line) {
            if (c == '"') {
                ++quotes;
                inValue = !inValue;
            } else if (!inValue && c == '{') {
                ++depth;
            } else if (!inValue && c == '}' && --depth < 0) {
                return "a closing brace without its opening one";
            }
        }
        if (quotes != 0 && quotes != 2) {
            return "a value line with " + std::to_string(quotes) + " double quotes";
        }
        if (quotes == 2 && line.back() != '"') {
            return "text after the closing quote of a value";
        }
    }
    if (depth != 0) {
        return "unbalanced braces";
    }
    return {};
}

}  // namespace plinthor::fuzz
