/*
 * Splits a file's bytes into lines and classifies each line as empty, a brace, or a keyword with
 * what follows it. A malformed line gets a fault and any comment is recorded, instead of the
 * reading failing. All results are views into the caller's bytes, which must outlive them.
 * parseLine trims blanks first; the brace and keyword branches then use isEmptyOrComment to decide
 * whether the rest of the line is allowed.
 */
#include "mapfile/linereader.h"

namespace plinthor {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view trimLeadingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    text = trimLeadingBlanks(text);
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Nothing but blanks, or blanks and a comment.
bool isEmptyOrComment(std::string_view text) {
    text = trimLeadingBlanks(text);
    return text.empty() || startsWith(text, "//");
}

// The value ends at the first double quote that only blanks or a comment follow, so a comment
// may stand after a value and a value may hold a double quote of its own.
void readQuotedValue(std::string_view rest, ParsedLine& line) {
    line.follower = Follower::Value;
    bool anotherQuote = false;
    // The search starts at 1 to skip the opening quote. Example: with rest "a"b" // c, the quote
    // at 2 is followed by b, so the one at 4 closes the value, giving a"b and the comment // c.
    for (std::size_t quote = rest.find('"', 1); quote != std::string_view::npos;
         quote = rest.find('"', quote + 1)) {
        anotherQuote = true;
        if (isEmptyOrComment(rest.substr(quote + 1))) {
            line.value = rest.substr(1, quote - 1);
            line.comment = trimLeadingBlanks(rest.substr(quote + 1));
            return;
        }
    }
    // Quotes that all had other text after them mean TextAfterValue; no closing quote at all means
    // ValueNotClosed. The value stays empty either way.
    line.fault = anotherQuote ? LineFault::TextAfterValue : LineFault::ValueNotClosed;
}

}  // namespace

std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') {
            continue;
        }
        lines.push_back(bytes.substr(start, i - start));
        // CR LF is consumed as one line end, while a lone CR or LF ends a line by itself. So
        // "a\r\n\r\nb" gives a, an empty line and b.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    // A final line end adds no empty line: "a\n" gives one line, and empty input gives none.
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

ParsedLine parseLine(std::string_view raw) {
    ParsedLine line;
    line.text = trimBlanks(raw);
    const std::string_view text = line.text;
    if (isEmptyOrComment(text)) {
        return line;
    }
    if (text.front() == '{' || text.front() == '}') {
        const bool opens = text.front() == '{';
        line.kind = opens ? LineKind::OpenBrace : LineKind::CloseBrace;
        if (!isEmptyOrComment(text.substr(1))) {
            line.fault = opens ? LineFault::TextAfterOpenBrace : LineFault::TextAfterCloseBrace;
        } else {
            line.comment = trimLeadingBlanks(text.substr(1));
        }
        return line;
    }
    line.kind = LineKind::Keyword;
    std::size_t end = 0;
    // The keyword runs up to a blank, a quote, a brace or a comment, so it is empty when the line
    // begins with a quote.
    while (end < text.size() && !isBlank(text[end]) && text[end] != '"' && text[end] != '{' &&
           text[end] != '}' && !startsWith(text.substr(end), "//")) {
        ++end;
    }
    line.keyword = text.substr(0, end);
    const std::string_view rest = trimLeadingBlanks(text.substr(end));
    if (isEmptyOrComment(rest)) {
        line.follower = Follower::Nothing;
        line.comment = rest;
    } else if (rest.front() == '{') {
        line.follower = Follower::OpenBrace;
        if (!isEmptyOrComment(rest.substr(1))) {
            line.fault = LineFault::TextAfterOpenBrace;
        } else {
            line.comment = trimLeadingBlanks(rest.substr(1));
        }
    } else if (rest.front() == '"') {
        readQuotedValue(rest, line);
    } else {
        // Unquoted text after the keyword sets no fault here; only the follower records it.
        line.follower = Follower::OtherText;
    }
    return line;
}

}  // namespace plinthor
