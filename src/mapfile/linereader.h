#pragma once

// Cutting a map information file into lines, and a line into a brace or a keyword with what
// follows it. Works on the file's bytes in either encoding: every byte it looks for is ASCII.

#include <string_view>
#include <vector>

namespace plinthor {

// Lines end with LF, CR LF or a lone CR (old Mac editors); a last line without an end counts.
std::vector<std::string_view> splitLines(std::string_view bytes);

enum class LineKind { Empty, OpenBrace, CloseBrace, Keyword };

// What follows the keyword on its line, comments aside.
enum class Follower { Nothing, OpenBrace, Value, OtherText };

// Why a line can not be read on its own.
enum class LineFault {
    None,
    TextAfterOpenBrace,
    TextAfterCloseBrace,
    ValueNotClosed,  // no double quote after the opening one
    TextAfterValue,  // double quotes follow, but none with only blanks or a comment after it
};

struct ParsedLine {
    LineKind kind = LineKind::Empty;
    std::string_view text;  // the whole line without its surrounding blanks
    std::string_view keyword;
    Follower follower = Follower::Nothing;
    std::string_view value;  // between the double quotes, as bytes of the file
    LineFault fault = LineFault::None;
    std::string_view comment;  // "//" and what follows it, after a brace, keyword or value
};

// Blanks are spaces and tabs, any number; "//" starts a comment on a line of its own or after a
// keyword, a brace or a value.
ParsedLine parseLine(std::string_view raw);

}  // namespace plinthor
