#include "mapfile/mapcontents.h"

#include <array>

#include "mapfile/lettercase.h"
#include "mapfile/linereader.h"
#include "mapfile/maptext.h"
#include "mapfile/textcut.h"
#include "mapfile/textdecoding.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

// A keyword quoted in a message is cut here: the line may be any length.
constexpr std::size_t kLongestShownKeyword = 40;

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

constexpr std::array<KeywordRole, 12> kKeywords = {{
    {"levelproperties", Role::LevelBlock, Field::None},
    {"botassignment", Role::BotBlock, Field::None},
    {"mapname", Role::LevelValue, Field::MapName},
    {"longmapname", Role::LevelValue, Field::LongName},
    {"screenshot", Role::LevelValue, Field::Screenshot},
    {"gametype", Role::LevelValue, Field::Gametype},
    {"modifier", Role::LevelValue, Field::Modifier},
    {"recommendedplayers", Role::LevelValue, Field::RecommendedPlayers},
    {"specialties", Role::Specialties, Field::None},
    {"name", Role::BotValue, Field::BotName},
    {"team", Role::BotValue, Field::BotTeam},
    {"specialty", Role::BotValue, Field::BotSpeciality},
}};

const KeywordRole* findKeyword(std::string_view keyword) {
    for (const KeywordRole& entry : kKeywords) {
        if (equalsIgnoringCase(keyword, entry.lowerCase)) {
            return &entry;
        }
    }
    return nullptr;
}

// Walks the lines once, keeping where it stands in the blocks; the first fault ends the reading.
class Reader {
  public:
    Reader(TextEncoding encoding, int headerLine, std::size_t lineCount) : headerLine_(headerLine) {
        contents_.encoding = encoding;
        contents_.lines.reserve(lineCount);
    }

    // False once the file is found at fault.
    bool readLine(int number, std::string_view raw) {
        const ParsedLine line = parseLine(raw);
        FileLine& fileLine = contents_.lines.emplace_back();
        fileLine.text = decode(raw);
        if (line.kind == LineKind::Empty) {
            fileLine.role = line.text.empty() ? LineRole::Blank : LineRole::Other;
            if (headerLine_ != 0 && number == headerLine_) {
                place(number, LinePlace::HeaderName);
            } else if (headerLine_ != 0 && number == headerLine_ + 1) {
                place(number, LinePlace::HeaderVersion);
                contents_.headerVersion = decode(line.text.substr(kHeaderVersionStart.size()));
            }
            return true;
        }
        if (place_ == Place::AfterLevel) {
            return fail(number,
                        PLINTHOR_TEXT("plinthor",
                                      "there is text after the \"}\" that closes LevelProperties"));
        }
        if (line.fault != LineFault::None) {
            return fail(number, describe(line));
        }
        if (unknownDepth_ > 0) {
            skipInsideUnknownBlock(number, line);
            return true;
        }
        if (pending_) {
            const PendingBlock pending = *pending_;
            pending_.reset();
            if (line.kind == LineKind::OpenBrace) {
                openBlock(pending, number, line.comment);
                return true;
            }
            if (pending.role != Role::Unknown) {
                return fail(pending.line,
                            fillIn(PLINTHOR_TEXT("plinthor", "%1 is not followed by \"{\""),
                                   {shown(pending.keyword)}));
            }
            skipUnknownLine(pending.line, pending.text, pending.keyword);
        }
        switch (line.kind) {
            case LineKind::OpenBrace:
                return fail(number,
                            PLINTHOR_TEXT("plinthor", "\"{\" opens a block that has no name"));
            case LineKind::CloseBrace:
                closeComment_ = line.comment;
                return closeBlock(number);
            case LineKind::Keyword:
                return readKeywordLine(number, line);
            case LineKind::Empty:
                break;
        }
        return true;
    }

    // Checks that every block was closed; call after the last line.
    void finish() {
        if (fault_) {
            return;
        }
        if (pending_) {
            if (pending_->role != Role::Unknown) {
                fail(pending_->line,
                     fillIn(PLINTHOR_TEXT("plinthor", "%1 is not followed by \"{\""),
                            {shown(pending_->keyword)}));
                return;
            }
            skipUnknownLine(pending_->line, pending_->text, pending_->keyword);
        }
        if (unknownDepth_ > 0) {
            fail(unknown_.line,
                 fillIn(PLINTHOR_TEXT("plinthor", "the block %1 has no closing \"}\""),
                        {shown(unknown_.keyword)}));
        } else if (place_ == Place::BeforeLevel) {
            fail(0, PLINTHOR_TEXT("plinthor", "there is no LevelProperties block"));
        } else if (place_ == Place::Level) {
            fail(contents_.levelPropertiesLine,
                 fillIn(PLINTHOR_TEXT("plinthor", "the block %1 has no closing \"}\""),
                        {shown(levelKeyword_)}));
        } else if (place_ == Place::Bot) {
            fail(bot_.line, fillIn(PLINTHOR_TEXT("plinthor", "the block %1 has no closing \"}\""),
                                   {shown(bot_.keyword)}));
        }
    }

    ReadOutcome outcome() && {
        if (fault_) {
            return std::move(*fault_);
        }
        ReadOutcome outcome;
        outcome.contents = std::move(contents_);
        return outcome;
    }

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
    void place(int number, LinePlace where, int item = -1, std::string_view comment = {}) {
        FileLine& line = contents_.lines[static_cast<std::size_t>(number) - 1];
        line.role = LineRole::Placed;
        line.place = where;
        line.item = item;
        if (!comment.empty()) {
            line.comment = decode(comment);
        }
    }

    // The lines of a block the reader passes over after all are no longer placed.
    void unplace(int first, int last) {
        for (int number = first; number <= last; ++number) {
            FileLine& line = contents_.lines[static_cast<std::size_t>(number) - 1];
            if (line.role == LineRole::Placed) {
                line.role = LineRole::Other;
                line.comment.clear();
            }
            line.place = LinePlace::Start;
            line.item = -1;
        }
    }

    int botItem() const { return static_cast<int>(contents_.bots.size()); }

    // A line that gives a keyword again is passed over, yet names the place of the line that
    // gave it first.
    void repeated(int number, LinePlace where) {
        FileLine& line = contents_.lines[static_cast<std::size_t>(number) - 1];
        line.place = where;
        line.item = where >= LinePlace::BotKeyword ? botItem() : -1;
    }

    struct BotInProgress {
        int line = 0;
        std::string_view keyword;
        std::string_view text;
        std::optional<Located<std::string>> name, team, speciality;
    };

    std::string decode(std::string_view bytes) const {
        return decodeText(bytes, contents_.encoding);
    }

    // The keyword as the file spells it, in double quotes, for a message.
    std::string shown(std::string_view keyword) const {
        return "\"" + shortenedText(decode(keyword), kLongestShownKeyword) + "\"";
    }

    // The message for a line that can not be read on its own.
    std::string describe(const ParsedLine& line) const {
        switch (line.fault) {
            case LineFault::TextAfterOpenBrace:
                return PLINTHOR_TEXT("plinthor", "there is text after \"{\"");
            case LineFault::TextAfterCloseBrace:
                return PLINTHOR_TEXT("plinthor", "there is text after \"}\"");
            case LineFault::ValueNotClosed:
                return line.keyword.empty()
                           ? PLINTHOR_TEXT("plinthor", "a double quote is not closed")
                           : fillIn(PLINTHOR_TEXT("plinthor",
                                                  "the value of %1 has no closing double quote"),
                                    {shown(line.keyword)});
            case LineFault::TextAfterValue:
                return line.keyword.empty()
                           ? PLINTHOR_TEXT("plinthor",
                                           "there is text after a value in double quotes")
                           : fillIn(
                                 PLINTHOR_TEXT("plinthor", "there is text after the value of %1"),
                                 {shown(line.keyword)});
            case LineFault::None:
                break;
        }
        return {};
    }

    bool fail(int line, std::string error) {
        fault_ = notAMapFile(line, std::move(error));
        return false;
    }

    void skip(int line, std::string_view text, std::string reason) {
        contents_.skipped.push_back({line, decode(text), std::move(reason)});
    }

    bool readKeywordLine(int number, const ParsedLine& line) {
        if (line.keyword.empty()) {
            return fail(number, PLINTHOR_TEXT("plinthor",
                                              "a value in double quotes has no keyword before it"));
        }
        const KeywordRole* known = findKeyword(line.keyword);
        const std::string name = shown(line.keyword);
        switch (known != nullptr ? known->role : Role::Unknown) {
            case Role::LevelBlock:
                if (place_ != Place::BeforeLevel) {
                    return fail(number,
                                fillIn(PLINTHOR_TEXT("plinthor",
                                                     "%1 stands inside the LevelProperties block"),
                                       {name}));
                }
                return startBlock(number, line, Role::LevelBlock);
            case Role::BotBlock:
                if (place_ == Place::BeforeLevel) {
                    return fail(number,
                                fillIn(PLINTHOR_TEXT("plinthor",
                                                     "%1 stands outside the LevelProperties block"),
                                       {name}));
                }
                if (place_ == Place::Bot) {
                    return fail(number,
                                fillIn(PLINTHOR_TEXT("plinthor",
                                                     "%1 stands inside the BotAssignment block of "
                                                     "line %2, whose \"}\" may be missing"),
                                       {name, std::to_string(bot_.line)}));
                }
                return startBlock(number, line, Role::BotBlock);
            case Role::LevelValue:
            case Role::Specialties:
                if (place_ == Place::BeforeLevel) {
                    return fail(number,
                                fillIn(PLINTHOR_TEXT("plinthor",
                                                     "%1 stands outside the LevelProperties block"),
                                       {name}));
                }
                if (place_ == Place::Bot) {
                    return fail(number,
                                fillIn(PLINTHOR_TEXT("plinthor",
                                                     "%1 stands inside the BotAssignment block of "
                                                     "line %2"),
                                       {name, std::to_string(bot_.line)}));
                }
                return known->role == Role::Specialties ? readSpecialties(number, line)
                                                        : readValue(number, line, known->field);
            case Role::BotValue:
                if (place_ != Place::Bot) {
                    return fail(
                        number,
                        fillIn(PLINTHOR_TEXT("plinthor", "%1 stands outside a BotAssignment block"),
                               {name}));
                }
                return readValue(number, line, known->field);
            case Role::Unknown:
                break;
        }
        switch (line.follower) {
            case Follower::OpenBrace:
                openBlock({number, line.keyword, line.text, Role::Unknown}, number, {});
                break;
            case Follower::Nothing:
                pending_ = PendingBlock{number, line.keyword, line.text, Role::Unknown};
                break;
            case Follower::Value:
            case Follower::OtherText:
                skipUnknownLine(number, line.text, line.keyword);
                break;
        }
        return true;
    }

    bool startBlock(int number, const ParsedLine& line, Role role) {
        const PendingBlock block{number, line.keyword, line.text, role};
        switch (line.follower) {
            case Follower::Nothing:
                pending_ = block;
                place(number,
                      role == Role::LevelBlock ? LinePlace::LevelKeyword : LinePlace::BotKeyword,
                      role == Role::LevelBlock ? -1 : botItem(), line.comment);
                return true;
            case Follower::OpenBrace:
                openBlock(block, number, line.comment);
                return true;
            case Follower::Value:
            case Follower::OtherText:
                break;
        }
        return fail(number,
                    fillIn(PLINTHOR_TEXT("plinthor", "%1 is followed by text other than \"{\""),
                           {shown(line.keyword)}));
    }

    // braceLine holds the block's "{", on the keyword's line or the next.
    void openBlock(const PendingBlock& block, int braceLine, std::string_view comment) {
        switch (block.role) {
            case Role::LevelBlock:
                place_ = Place::Level;
                contents_.levelPropertiesLine = block.line;
                levelKeyword_ = block.keyword;
                place(braceLine, LinePlace::LevelOpen, -1, comment);
                break;
            case Role::BotBlock:
                place_ = Place::Bot;
                bot_ = BotInProgress{block.line, block.keyword, block.text, {}, {}, {}};
                place(braceLine, LinePlace::BotOpen, botItem(), comment);
                break;
            default:
                unknownDepth_ = 1;
                unknown_ = block;
                break;
        }
    }

    bool closeBlock(int number) {
        switch (place_) {
            case Place::BeforeLevel:
                return fail(number, PLINTHOR_TEXT("plinthor", "\"}\" closes no block"));
            case Place::Level:
                place_ = Place::AfterLevel;
                place(number, LinePlace::LevelClose, -1, closeComment_);
                break;
            case Place::Bot:
                place(number, LinePlace::BotClose, botItem(), closeComment_);
                finishBot(number);
                place_ = Place::Level;
                break;
            case Place::AfterLevel:
                break;
        }
        return true;
    }

    void finishBot(int closingLine) {
        if (!bot_.name) {
            unplace(bot_.line, closingLine);
            skip(bot_.line, bot_.text,
                 "a BotAssignment block without a name, lines " + std::to_string(bot_.line) +
                     " to " + std::to_string(closingLine));
            return;
        }
        contents_.bots.push_back(
            {bot_.line, std::move(*bot_.name), std::move(bot_.team), std::move(bot_.speciality)});
    }

    void skipInsideUnknownBlock(int number, const ParsedLine& line) {
        const bool opens = line.kind == LineKind::OpenBrace ||
                           (line.kind == LineKind::Keyword && line.follower == Follower::OpenBrace);
        if (opens) {
            ++unknownDepth_;
        } else if (line.kind == LineKind::CloseBrace && --unknownDepth_ == 0) {
            skip(unknown_.line, unknown_.text,
                 "an unknown block " + shown(unknown_.keyword) + ", lines " +
                     std::to_string(unknown_.line) + " to " + std::to_string(number));
        }
    }

    void skipUnknownLine(int number, std::string_view text, std::string_view keyword) {
        skip(number, text,
             place_ == Place::BeforeLevel ? std::string("text before the LevelProperties block")
                                          : "unknown keyword " + shown(keyword));
    }

    bool readSpecialties(int number, const ParsedLine& line) {
        switch (line.follower) {
            case Follower::Nothing:
                break;
            case Follower::Value:
                return fail(number, fillIn(PLINTHOR_TEXT("plinthor", "%1 takes no value"),
                                           {shown(line.keyword)}));
            case Follower::OpenBrace:
            case Follower::OtherText:
                return fail(number, fillIn(PLINTHOR_TEXT("plinthor", "there is text after %1"),
                                           {shown(line.keyword)}));
        }
        if (contents_.specialtiesLine) {
            skip(number, line.text, alreadyGiven(line.keyword, *contents_.specialtiesLine));
            repeated(number, LinePlace::Specialties);
        } else {
            contents_.specialtiesLine = number;
            place(number, LinePlace::Specialties, -1, line.comment);
        }
        return true;
    }

    bool readValue(int number, const ParsedLine& line, Field field) {
        switch (line.follower) {
            case Follower::Value:
                break;
            case Follower::OtherText:
                return fail(number,
                            fillIn(PLINTHOR_TEXT("plinthor",
                                                 "the value of %1 is not between double quotes"),
                                   {shown(line.keyword)}));
            case Follower::Nothing:
            case Follower::OpenBrace:
                return fail(number, fillIn(PLINTHOR_TEXT("plinthor", "%1 has no value"),
                                           {shown(line.keyword)}));
        }
        Located<std::string> value{number, decode(line.value)};
        switch (field) {
            case Field::Gametype:
                place(number, LinePlace::Gametype, static_cast<int>(contents_.gametypes.size()),
                      line.comment);
                contents_.gametypes.push_back(std::move(value));
                return true;
            case Field::Modifier:
                place(number, LinePlace::Modifier, static_cast<int>(contents_.modifiers.size()),
                      line.comment);
                contents_.modifiers.push_back(std::move(value));
                return true;
            case Field::MapName:
                return setOnce(contents_.mapName, std::move(value), line, LinePlace::MapName);
            case Field::LongName:
                return setOnce(contents_.longName, std::move(value), line, LinePlace::LongName);
            case Field::Screenshot:
                return setOnce(contents_.screenshot, std::move(value), line, LinePlace::Screenshot);
            case Field::RecommendedPlayers:
                return setOnce(contents_.recommendedPlayers, std::move(value), line,
                               LinePlace::RecommendedPlayers);
            case Field::BotName:
                return setOnce(bot_.name, std::move(value), line, LinePlace::BotName);
            case Field::BotTeam:
                return setOnce(bot_.team, std::move(value), line, LinePlace::BotTeam);
            case Field::BotSpeciality:
                return setOnce(bot_.speciality, std::move(value), line, LinePlace::BotSpeciality);
            case Field::None:
                break;
        }
        return true;
    }

    // The first of several values counts; the others are passed over and listed.
    bool setOnce(std::optional<Located<std::string>>& slot, Located<std::string> value,
                 const ParsedLine& line, LinePlace where) {
        if (slot) {
            skip(value.line, line.text, alreadyGiven(line.keyword, slot->line));
            repeated(value.line, where);
        } else {
            place(value.line, where, where >= LinePlace::BotKeyword ? botItem() : -1, line.comment);
            slot = std::move(value);
        }
        return true;
    }

    std::string alreadyGiven(std::string_view keyword, int firstLine) const {
        return shown(keyword) + " was already given on line " + std::to_string(firstLine);
    }

    MapFileContents contents_;
    std::optional<ReadOutcome> fault_;
    Place place_ = Place::BeforeLevel;
    std::string_view levelKeyword_;
    std::optional<PendingBlock> pending_;
    BotInProgress bot_;
    PendingBlock unknown_;  // the unknown block being passed over
    int unknownDepth_ = 0;  // braces open inside it
    int headerLine_ = 0;    // this program's header, from this line; 0 without one
    std::string_view closeComment_;
};

}  // namespace

ReadOutcome notAMapFile(int line, std::string error) {
    ReadOutcome outcome;
    outcome.failure = ReadFailure::NotAMapFile;
    outcome.errorLine = line;
    outcome.error = std::move(error);
    return outcome;
}

int plinthorHeaderLine(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Lines and blocks the reader passes over may come first, as kept lines do when the
        // file is written again.
        const ParsedLine line = parseLine(lines[i]);
        if (line.kind == LineKind::Keyword && equalsIgnoringCase(line.keyword, "levelproperties")) {
            break;
        }
        const std::string_view text = line.text;
        const std::string_view next = parseLine(lines[i + 1]).text;
        if (text.substr(0, 3) == "// " && text.size() >= 3 + kHeaderNameEnd.size() &&
            text.substr(text.size() - kHeaderNameEnd.size()) == kHeaderNameEnd &&
            next.substr(0, kHeaderVersionStart.size()) == kHeaderVersionStart) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

ReadOutcome readMapContents(const std::vector<std::string_view>& lines, TextEncoding encoding,
                            int headerLine) {
    Reader reader(encoding, headerLine, lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!reader.readLine(static_cast<int>(i) + 1, lines[i])) {
            break;
        }
    }
    reader.finish();
    return std::move(reader).outcome();
}

}  // namespace plinthor
