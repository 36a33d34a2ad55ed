#pragma once

// The words of the engine family's text files: shader scripts, model definitions and a compiled
// map's entity text. Blanks part the words; a word in double quotes may hold blanks and runs to
// the next double quote; "//" comments to the end of the line and "/* */" comments are passed
// over; a brace outside quotes is a word of its own wherever it stands; a NUL byte ends the text,
// as it ends the game's strings. Each word keeps its line, so whatever it names can be traced.
// Plain C++.

#include <cstddef>
#include <string>
#include <string_view>

namespace plinthor {

struct ScriptWord {
    std::string_view text;  // without its quotes
    int line = 0;           // counted from 1; a quoted word's first line
    bool quoted = false;
    bool startsLine = false;  // no word stands before it on its line

    bool isBrace(char brace) const { return !quoted && text.size() == 1 && text[0] == brace; }
};

// What a reader of such a text could not make sense of, and where.
struct ScriptFault {
    int line = 0;
    std::string what;
};

class ScriptWords {
  public:
    explicit ScriptWords(std::string_view text);

    // The next word; false at the end of the text.
    bool next(ScriptWord& word);
    // The next word when it stands on the line of the word before it; false, reading nothing,
    // when the line has no more.
    bool nextOnLine(ScriptWord& word);
    // Passes over the rest of the line.
    void skipLine();

    // The line of a double quote the text ended inside, or 0.
    int unclosedQuoteLine() const { return unclosedQuoteLine_; }

  private:
    // Passes over blanks and comments; the line a word would start on.
    void skipBlanks();

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
    int lastWordLine_ = 0;  // where the previous word ended
    int unclosedQuoteLine_ = 0;
};

}  // namespace plinthor
