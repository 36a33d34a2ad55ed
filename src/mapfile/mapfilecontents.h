#pragma once

// What reading a map information file gives: every value as the text it found, with the line it
// came from, every line of the file with its place, or why the bytes are no map information file.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mapfile/mapinfo.h"

namespace plinthor {

template <typename T>
struct Located {
    int line = 0;  // counted from 1
    T value{};
};

// A line the reader understood but does not use.
struct SkippedLine {
    int line = 0;
    std::string text;    // the line without its leading and trailing blanks, UTF-8
    std::string reason;  // e.g. "unknown keyword \"author\""
};

struct ReadBot {
    int line = 0;  // of the word "BotAssignment"
    Located<std::string> name;
    std::optional<Located<std::string>> team;
    std::optional<Located<std::string>> speciality;  // the file's keyword is "specialty"
};

// What a line of the file is. A line with a place in the file's layout names it and, for game
// types, modifiers and bots, which of the values read it gave (its index in gametypes, modifiers
// or bots); a line given again, passed over or inside an unknown block is Other, and a line that
// gives a keyword again keeps the place of the first (and its bot's index).
enum class LineRole : unsigned char { Blank, Other, Placed };

struct FileLine {
    std::string text;  // the whole line, blanks included, UTF-8, without its line end
    LineRole role = LineRole::Other;
    LinePlace place = LinePlace::Start;
    int item = -1;
    std::string comment;  // a comment after the brace, keyword or value of a placed line
};

enum class TextEncoding {
    Windows1252,  // also every file that is plain ASCII
    Utf8,
    Utf8WithByteOrderMark,
};

// Every value exactly as it stands between its double quotes, converted to UTF-8.
struct MapFileContents {
    TextEncoding encoding = TextEncoding::Windows1252;
    int levelPropertiesLine = 0;
    std::optional<Located<std::string>> mapName;
    std::optional<Located<std::string>> longName;
    std::optional<Located<std::string>> screenshot;
    std::vector<Located<std::string>> gametypes;  // in file order, repeats included
    std::vector<Located<std::string>> modifiers;  // in file order, repeats included
    std::optional<int> specialtiesLine;
    std::optional<Located<std::string>> recommendedPlayers;  // "16" or "8-16", unchecked
    std::vector<ReadBot> bots;  // every block with a name, in file order, even past kBotRows
    std::vector<SkippedLine> skipped;
    std::vector<FileLine> lines;  // every line of the file, in order
    // The version this program's header names, when the file has that header: its two lines
    // are then placed as HeaderName and HeaderVersion.
    std::optional<std::string> headerVersion;
};

enum class ReadFailure {
    None,
    Unreadable,   // the file could not be opened or read
    NotAMapFile,  // its bytes are not a map information file
};

struct ReadOutcome {
    std::optional<MapFileContents> contents;  // present exactly when failure is None
    ReadFailure failure = ReadFailure::None;
    int errorLine = 0;  // the line at fault; 0 when the fault is not on one line
    std::string
        error;  // what is wrong, e.g. "the value of \"mapname\" has no closing double quote"
};

// The outcome for bytes that are not a map information file; line 0 when no one line is at fault.
inline ReadOutcome notAMapFile(int line, std::string error) {
    ReadOutcome outcome;
    outcome.failure = ReadFailure::NotAMapFile;
    outcome.errorLine = line;
    outcome.error = std::move(error);
    return outcome;
}

}  // namespace plinthor
