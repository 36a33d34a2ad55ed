#pragma once

// The reader of a map information file's lines: it walks them once, keeping where it stands in
// the blocks, and gives every value its line and every line its place; the first fault ends the
// reading. Only the reading of map contents uses it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "mapfile/linereader.h"
#include "mapfile/mapcontents.h"
#include "mapfile/mapfilecontents.h"

namespace plinthor::contents {

enum class Role { LevelBlock, BotBlock, LevelValue, Specialties, BotValue, Unknown };

enum class Field {
    None,
    MapName,
    LongName,
    Screenshot,
    Gametype,
    Modifier,
    RecommendedPlayers,
    BotName,
    BotTeam,
    BotSpeciality,
};

struct KeywordRole {
    std::string_view lowerCase;
    Role role;
    Field field;
};

// What the file's keyword is, in any letter case; nullptr for a keyword the reader does not know.
const KeywordRole* findKeyword(std::string_view keyword);

class ContentsReader {
  public:
    ContentsReader(TextEncoding encoding, HeaderLines header, std::size_t lineCount)
        : header_(header) {
        contents_.encoding = encoding;
        contents_.lines.reserve(lineCount);
    }

    // False once the file is found at fault.
    bool readLine(int number, std::string_view raw);

    // Checks that every block was closed; call after the last line.
    void finish();

    ReadOutcome outcome() &&;

  private:
    enum class Place { BeforeLevel, Level, Bot, AfterLevel };

    // A block keyword alone on its line: its "{" should come next.
    struct PendingBlock {
        int line = 0;
        std::string_view keyword;
        std::string_view text;
        Role role = Role::Unknown;
    };

    // Gives a line its place in the file's layout; a comment after it is kept with it.
    void place(int number, LinePlace where, int item = -1, std::string_view comment = {});

    // The lines of a block the reader passes over after all are no longer placed.
    void unplace(int first, int last);

    int botItem() const { return static_cast<int>(contents_.bots.size()); }

    // A line that gives a keyword again is passed over, yet names the place of the line that
    // gave it first.
    void repeated(int number, LinePlace where);

    struct BotInProgress {
        int line = 0;
        std::string_view keyword;
        std::string_view text;
        std::optional<Located<std::string>> name, team, speciality;
    };

    std::string decode(std::string_view bytes) const;

    // The keyword as the file spells it, in double quotes, for a message.
    std::string shown(std::string_view keyword) const;

    // The message for a line that can not be read on its own.
    std::string describe(const ParsedLine& line) const;

    bool fail(int line, std::string error);

    void skip(int line, std::string_view text, std::string reason);

    bool readKeywordLine(int number, const ParsedLine& line);

    bool startBlock(int number, const ParsedLine& line, Role role);

    // braceLine holds the block's "{", on the keyword's line or the next.
    void openBlock(const PendingBlock& block, int braceLine, std::string_view comment);

    bool closeBlock(int number);

    void finishBot(int closingLine);

    void skipInsideUnknownBlock(int number, const ParsedLine& line);

    void skipUnknownLine(int number, std::string_view text, std::string_view keyword);

    bool readSpecialties(int number, const ParsedLine& line);

    bool readValue(int number, const ParsedLine& line, Field field);

    // The first of several values counts; the others are passed over and listed.
    bool setOnce(std::optional<Located<std::string>>& slot, Located<std::string> value,
                 const ParsedLine& line, LinePlace where);

    std::string alreadyGiven(std::string_view keyword, int firstLine) const;

    MapFileContents contents_;
    std::optional<ReadOutcome> fault_;
    Place place_ = Place::BeforeLevel;
    std::string_view levelKeyword_;
    std::optional<PendingBlock> pending_;
    BotInProgress bot_;
    PendingBlock unknown_;  // the unknown block being passed over
    int unknownDepth_ = 0;  // braces open inside it
    HeaderLines header_;    // this program's header lines, if any
    std::string_view closeComment_;
};

}  // namespace plinthor::contents
