/*
 * Splits a script text into words for the readers of shader scripts and similar files. The
 * constructor cuts the text at its first NUL. skipBlanks passes over blanks and both kinds of
 * comment, counting newlines as it goes, and next reads one word from where skipBlanks stopped.
 * line_ and lastWordLine_ together let next mark a word that starts its line, and let nextOnLine
 * refuse a word that lies past a newline, so a reader can take a keyword's arguments and stop at
 * the line's end.
 */
#include "gamedata/scriptwords.h"

namespace plinthor {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

ScriptWords::ScriptWords(std::string_view text) : text_(text) {
    // The game reads its text as a C string.
    if (const std::size_t nul = text_.find('\0'); nul != std::string_view::npos) {
        text_ = text_.substr(0, nul);
    }
}

void ScriptWords::skipBlanks() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        // Outside quotes and block comments, newlines are counted only here, so a line comment
        // stops just before its newline and leaves it to this branch.
        if (c == '\n') {
            ++line_;
            ++at_;
        } else if (isBlank(c)) {
            ++at_;
        } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
            while (at_ < text_.size() && text_[at_] != '\n') {
                ++at_;
            }
        } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
            at_ += 2;
            while (at_ < text_.size() &&
                   !(text_[at_] == '*' && at_ + 1 < text_.size() && text_[at_ + 1] == '/')) {
                if (text_[at_] == '\n') {
                    ++line_;
                }
                ++at_;
            }
            at_ = at_ < text_.size() ? at_ + 2 : at_;
        } else {
            return;
        }
    }
}

bool ScriptWords::next(ScriptWord& word) {
    skipBlanks();
    if (at_ >= text_.size()) {
        return false;
    }
    word = ScriptWord{};
    word.line = line_;
    // The first word counts as starting its line, since lastWordLine_ begins at 0 and lines at 1.
    word.startsLine = line_ != lastWordLine_;
    const char c = text_[at_];
    if (c == '"') {
        const std::size_t start = ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\n') {
                ++line_;
            }
            ++at_;
        }
        word.text = text_.substr(start, at_ - start);
        word.quoted = true;
        if (at_ < text_.size()) {
            ++at_;
        } else {
            unclosedQuoteLine_ = word.line;
        }
    } else if (c == '{' || c == '}') {
        word.text = text_.substr(at_, 1);
        ++at_;
    } else {
        const std::size_t start = at_;
        // A plain word also ends where a quote or a comment begins, so a"b" gives the two words a
        // and b.
        while (at_ < text_.size() && !isBlank(text_[at_]) && text_[at_] != '{' &&
               text_[at_] != '}' && text_[at_] != '"' &&
               !(text_[at_] == '/' && at_ + 1 < text_.size() &&
                 (text_[at_ + 1] == '/' || text_[at_ + 1] == '*'))) {
            ++at_;
        }
        word.text = text_.substr(start, at_ - start);
    }
    // Taken after the word, so a quoted word spread over lines counts as ending on its last line,
    // and nextOnLine goes by that line.
    lastWordLine_ = line_;
    return true;
}

bool ScriptWords::nextOnLine(ScriptWord& word) {
    const std::size_t at = at_;
    const int line = line_;
    skipBlanks();
    if (at_ >= text_.size() || line_ != lastWordLine_) {
        // Left where it was, so the word is read again as the start of its line.
        at_ = at;
        // The line count is put back too, because skipBlanks counted the newline it passed.
        line_ = line;
        return false;
    }
    return next(word);
}

void ScriptWords::skipLine() {
    ScriptWord word;
    while (nextOnLine(word)) {
    }
}

}  // namespace plinthor
