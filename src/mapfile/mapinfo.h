#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plinthor {

// How many bots the form holds, one row each: the bot blocks it writes and reads into rows, and
// every place that counts them, follow from this number.
inline constexpr int kBotRows = 7;

// One bot block; a team or speciality is written only when present.
struct BotEntry {
    int row = 0;  // 1 to kBotRows, used to name the row in messages
    std::string name;
    std::optional<std::string> team;
    std::optional<std::string> speciality;
};

// Which line of the file's own layout a line is: where a line Plinthor does not edit stands
// after, so that it is written back beside the same neighbour whatever else changed.
enum class LinePlace : unsigned char {
    Start,          // before the first line
    HeaderName,     // "// NAME.mni Created By ..."
    HeaderVersion,  // "// Created with ..., Version ..."
    HeaderGap,      // the empty line the version line carries
    HeaderGap2,     // the second empty line, in the file only
    LevelKeyword,   // "LevelProperties"
    LevelOpen,      // its "{"
    MapName,
    LongName,
    Screenshot,
    Gametype,  // index: the game type's keyword
    GametypesGap,
    Modifier,  // index: the modifier's keyword
    Specialties,
    ModifiersGap,
    RecommendedPlayers,
    PlayersGap,
    BotKeyword,  // index: the bot's row, 1 to kBotRows, for every bot place
    BotOpen,
    BotName,
    BotTeam,
    BotSpeciality,
    BotClose,
    LevelClose,
};
inline constexpr int kLinePlaceCount = static_cast<int>(LinePlace::LevelClose) + 1;

struct LineTag {
    LinePlace place = LinePlace::Start;
    int index = 0;
    bool operator==(const LineTag& other) const {
        return place == other.place && index == other.index;
    }
    bool operator!=(const LineTag& other) const { return !(*this == other); }
};

// A line of an opened file that the form has no control for (a comment, an unknown keyword or
// block, a blank line beyond the layout's): written back as it was, after the line it followed.
// A line of spaces or tabs where the layout has an empty line stands in its place instead, so
// that the file keeps its blanks and gets no second empty line.
struct KeptLine {
    LineTag after;
    std::string text;      // UTF-8, without its line end
    bool inPlace = false;  // stands for the empty line after names, written in its place
    bool operator==(const KeptLine& other) const {
        return after == other.after && text == other.text && inPlace == other.inPlace;
    }
};

// Everything a map information file holds, already decided by the form: texts are UTF-8.
struct MapInfo {
    std::string mapName;
    std::string longName;
    std::string screenshot;
    std::vector<std::string> gametypes;  // file keywords, in file order
    std::vector<std::string> modifiers;  // file keywords, in file order
    bool specialties = false;
    std::optional<std::string> recommendedPlayers;
    std::vector<BotEntry> bots;
    std::vector<KeptLine> kept;  // in the order they are written within each place
    // The version the header names, when not this program's own: a file opened and written
    // again unchanged keeps the header it had.
    std::optional<std::string> headerVersion;
};

}  // namespace plinthor
