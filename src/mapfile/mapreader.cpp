#include "mapfile/mapreader.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>

#include "mapfile/encoding.h"
#include "mapfile/lettercase.h"
#include "mapfile/maptext.h"
#include "mapfile/textcut.h"

namespace plinthor {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTooLarge = "it is larger than 1 MiB (1048576 bytes)";
// A keyword quoted in a message is cut here: the line may be any length.
constexpr std::size_t kLongestShownKeyword = 40;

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

// Lines end with LF, CR LF or a lone CR (old Mac editors); a last line without an end counts.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') {
            continue;
        }
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

ReadOutcome refused(int line, std::string error) {
    ReadOutcome outcome;
    outcome.failure = ReadFailure::NotAMapFile;
    outcome.errorLine = line;
    outcome.error = std::move(error);
    return outcome;
}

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

enum class LineKind { Empty, OpenBrace, CloseBrace, Keyword };

// What follows the keyword on its line, comments aside.
enum class Follower { Nothing, OpenBrace, Value, OtherText };

struct ParsedLine {
    LineKind kind = LineKind::Empty;
    std::string_view text;  // the whole line without its surrounding blanks
    std::string_view keyword;
    Follower follower = Follower::Nothing;
    std::string_view value;  // between the double quotes, as bytes of the file
    std::string fault;       // set when the line itself can not be read
};

// Walks the lines once, keeping where it stands in the blocks; the first fault ends the reading.
class Reader {
  public:
    explicit Reader(TextEncoding encoding) { contents_.encoding = encoding; }

    // False once the file is found at fault.
    bool readLine(int number, std::string_view raw) {
        const ParsedLine line = parse(raw);
        if (line.kind == LineKind::Empty) {
            return true;
        }
        if (place_ == Place::AfterLevel) {
            return fail(number, "there is text after the \"}\" that closes LevelProperties");
        }
        if (!line.fault.empty()) {
            return fail(number, line.fault);
        }
        if (unknownDepth_ > 0) {
            skipInsideUnknownBlock(number, line);
            return true;
        }
        if (pending_) {
            const PendingBlock pending = *pending_;
            pending_.reset();
            if (line.kind == LineKind::OpenBrace) {
                openBlock(pending);
                return true;
            }
            if (pending.role != Role::Unknown) {
                return fail(pending.line, shown(pending.keyword) + " is not followed by \"{\"");
            }
            skipUnknownLine(pending.line, pending.text, pending.keyword);
        }
        switch (line.kind) {
            case LineKind::OpenBrace:
                return fail(number, "\"{\" opens a block that has no name");
            case LineKind::CloseBrace:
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
                fail(pending_->line, shown(pending_->keyword) + " is not followed by \"{\"");
                return;
            }
            skipUnknownLine(pending_->line, pending_->text, pending_->keyword);
        }
        if (unknownDepth_ > 0) {
            fail(unknown_.line, "the block " + shown(unknown_.keyword) + " has no closing \"}\"");
        } else if (place_ == Place::BeforeLevel) {
            fail(0, "there is no LevelProperties block");
        } else if (place_ == Place::Level) {
            fail(contents_.levelPropertiesLine,
                 "the block " + shown(levelKeyword_) + " has no closing \"}\"");
        } else if (place_ == Place::Bot) {
            fail(bot_.line, "the block " + shown(bot_.keyword) + " has no closing \"}\"");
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

    struct BotInProgress {
        int line = 0;
        std::string_view keyword;
        std::string_view text;
        std::optional<Located<std::string>> name, team, speciality;
    };

    std::string decode(std::string_view bytes) const {
        return contents_.encoding == TextEncoding::Windows1252 ? fromWindows1252(bytes)
                                                               : std::string(bytes);
    }

    // The keyword as the file spells it, in double quotes, for a message.
    std::string shown(std::string_view keyword) const {
        return "\"" + shortenedText(decode(keyword), kLongestShownKeyword) + "\"";
    }

    bool fail(int line, std::string error) {
        fault_ = refused(line, std::move(error));
        return false;
    }

    void skip(int line, std::string_view text, std::string reason) {
        contents_.skipped.push_back({line, decode(text), std::move(reason)});
    }

    ParsedLine parse(std::string_view raw) const {
        ParsedLine line;
        line.text = trimBlanks(raw);
        const std::string_view text = line.text;
        if (isEmptyOrComment(text)) {
            return line;
        }
        if (text.front() == '{' || text.front() == '}') {
            line.kind = text.front() == '{' ? LineKind::OpenBrace : LineKind::CloseBrace;
            if (!isEmptyOrComment(text.substr(1))) {
                line.fault = std::string("there is text after \"") + text.front() + "\"";
            }
            return line;
        }
        line.kind = LineKind::Keyword;
        std::size_t end = 0;
        while (end < text.size() && !isBlank(text[end]) && text[end] != '"' && text[end] != '{' &&
               text[end] != '}' && !startsWith(text.substr(end), "//")) {
            ++end;
        }
        line.keyword = text.substr(0, end);
        const std::string_view rest = trimLeadingBlanks(text.substr(end));
        if (isEmptyOrComment(rest)) {
            line.follower = Follower::Nothing;
        } else if (rest.front() == '{') {
            line.follower = Follower::OpenBrace;
            if (!isEmptyOrComment(rest.substr(1))) {
                line.fault = "there is text after \"{\"";
            }
        } else if (rest.front() == '"') {
            readQuotedValue(rest, line);
        } else {
            line.follower = Follower::OtherText;
        }
        return line;
    }

    // The value ends at the first double quote that only blanks or a comment follow, so a
    // comment may stand after a value and a value may hold a double quote of its own.
    void readQuotedValue(std::string_view rest, ParsedLine& line) const {
        line.follower = Follower::Value;
        bool anotherQuote = false;
        for (std::size_t quote = rest.find('"', 1); quote != std::string_view::npos;
             quote = rest.find('"', quote + 1)) {
            anotherQuote = true;
            if (isEmptyOrComment(rest.substr(quote + 1))) {
                line.value = rest.substr(1, quote - 1);
                return;
            }
        }
        if (line.keyword.empty()) {
            line.fault = anotherQuote ? "there is text after a value in double quotes"
                                      : "a double quote is not closed";
        } else {
            line.fault = anotherQuote ? "there is text after the value of " + shown(line.keyword)
                                      : "the value of " + shown(line.keyword) +
                                            " has no closing double quote";
        }
    }

    bool readKeywordLine(int number, const ParsedLine& line) {
        if (line.keyword.empty()) {
            return fail(number, "a value in double quotes has no keyword before it");
        }
        const KeywordRole* known = findKeyword(line.keyword);
        const std::string name = shown(line.keyword);
        switch (known != nullptr ? known->role : Role::Unknown) {
            case Role::LevelBlock:
                if (place_ != Place::BeforeLevel) {
                    return fail(number, name + " stands inside the LevelProperties block");
                }
                return startBlock(number, line, Role::LevelBlock);
            case Role::BotBlock:
                if (place_ == Place::BeforeLevel) {
                    return fail(number, name + " stands outside the LevelProperties block");
                }
                if (place_ == Place::Bot) {
                    return fail(number, name + " stands inside the BotAssignment block of line " +
                                            std::to_string(bot_.line) +
                                            ", whose \"}\" may be missing");
                }
                return startBlock(number, line, Role::BotBlock);
            case Role::LevelValue:
            case Role::Specialties:
                if (place_ == Place::BeforeLevel) {
                    return fail(number, name + " stands outside the LevelProperties block");
                }
                if (place_ == Place::Bot) {
                    return fail(number, name + " stands inside the BotAssignment block of line " +
                                            std::to_string(bot_.line));
                }
                return known->role == Role::Specialties ? readSpecialties(number, line)
                                                        : readValue(number, line, known->field);
            case Role::BotValue:
                if (place_ != Place::Bot) {
                    return fail(number, name + " stands outside a BotAssignment block");
                }
                return readValue(number, line, known->field);
            case Role::Unknown:
                break;
        }
        switch (line.follower) {
            case Follower::OpenBrace:
                openBlock({number, line.keyword, line.text, Role::Unknown});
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
                return true;
            case Follower::OpenBrace:
                openBlock(block);
                return true;
            case Follower::Value:
            case Follower::OtherText:
                break;
        }
        return fail(number, shown(line.keyword) + " is followed by text other than \"{\"");
    }

    void openBlock(const PendingBlock& block) {
        switch (block.role) {
            case Role::LevelBlock:
                place_ = Place::Level;
                contents_.levelPropertiesLine = block.line;
                levelKeyword_ = block.keyword;
                break;
            case Role::BotBlock:
                place_ = Place::Bot;
                bot_ = BotInProgress{block.line, block.keyword, block.text, {}, {}, {}};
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
                return fail(number, "\"}\" closes no block");
            case Place::Level:
                place_ = Place::AfterLevel;
                break;
            case Place::Bot:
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
                return fail(number, shown(line.keyword) + " takes no value");
            case Follower::OpenBrace:
            case Follower::OtherText:
                return fail(number, "there is text after " + shown(line.keyword));
        }
        if (contents_.specialtiesLine) {
            skip(number, line.text, alreadyGiven(line.keyword, *contents_.specialtiesLine));
        } else {
            contents_.specialtiesLine = number;
        }
        return true;
    }

    bool readValue(int number, const ParsedLine& line, Field field) {
        switch (line.follower) {
            case Follower::Value:
                break;
            case Follower::OtherText:
                return fail(number, "the value of " + shown(line.keyword) +
                                        " is not between double quotes");
            case Follower::Nothing:
            case Follower::OpenBrace:
                return fail(number, shown(line.keyword) + " has no value");
        }
        Located<std::string> value{number, decode(line.value)};
        switch (field) {
            case Field::Gametype:
                contents_.gametypes.push_back(std::move(value));
                return true;
            case Field::Modifier:
                contents_.modifiers.push_back(std::move(value));
                return true;
            case Field::MapName:
                return setOnce(contents_.mapName, std::move(value), line);
            case Field::LongName:
                return setOnce(contents_.longName, std::move(value), line);
            case Field::Screenshot:
                return setOnce(contents_.screenshot, std::move(value), line);
            case Field::RecommendedPlayers:
                return setOnce(contents_.recommendedPlayers, std::move(value), line);
            case Field::BotName:
                return setOnce(bot_.name, std::move(value), line);
            case Field::BotTeam:
                return setOnce(bot_.team, std::move(value), line);
            case Field::BotSpeciality:
                return setOnce(bot_.speciality, std::move(value), line);
            case Field::None:
                break;
        }
        return true;
    }

    // The first of several values counts; the others are passed over and listed.
    bool setOnce(std::optional<Located<std::string>>& slot, Located<std::string> value,
                 const ParsedLine& line) {
        if (slot) {
            skip(value.line, line.text, alreadyGiven(line.keyword, slot->line));
        } else {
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
};

ReadOutcome unreadable(const QFile& file) {
    ReadOutcome outcome;
    outcome.failure = ReadFailure::Unreadable;
    outcome.error = file.errorString().toStdString();
    return outcome;
}

}  // namespace

ReadOutcome readMapText(std::string_view bytes) {
    if (bytes.size() > kMaxMapFileBytes) {
        return refused(0, std::string(kTooLarge));
    }
    const bool byteOrderMark = startsWith(bytes, kByteOrderMark);
    if (byteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    const std::vector<std::string_view> lines = splitLines(bytes);
    bool ascii = true;
    int firstLineNotUtf8 = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        for (const char c : lines[i]) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", byte);
                return refused(
                    number, std::string("the byte ") + code + " is a control character, not text");
            }
            ascii = ascii && byte < 0x80;
        }
        if (firstLineNotUtf8 == 0 && !isValidUtf8(lines[i])) {
            firstLineNotUtf8 = number;
        }
    }
    if (byteOrderMark && firstLineNotUtf8 != 0) {
        return refused(firstLineNotUtf8,
                       "the file begins with a UTF-8 byte order mark, but this line is not UTF-8");
    }
    TextEncoding encoding = TextEncoding::Windows1252;
    if (byteOrderMark) {
        encoding = TextEncoding::Utf8WithByteOrderMark;
    } else if (!ascii && firstLineNotUtf8 == 0) {
        encoding = TextEncoding::Utf8;
    }
    Reader reader(encoding);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!reader.readLine(static_cast<int>(i) + 1, lines[i])) {
            break;
        }
    }
    reader.finish();
    return std::move(reader).outcome();
}

ReadOutcome readMapFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return unreadable(file);
    }
    // A file that says it is too large is refused unread; the cap on reading covers devices and
    // pipes, which tell no size.
    if (file.size() > static_cast<qint64>(kMaxMapFileBytes)) {
        return refused(0, std::string(kTooLarge));
    }
    std::string bytes;
    std::array<char, 16384> chunk;
    while (bytes.size() <= kMaxMapFileBytes) {
        const auto wanted =
            static_cast<qint64>(std::min(chunk.size(), kMaxMapFileBytes + 1 - bytes.size()));
        const qint64 got = file.read(chunk.data(), wanted);
        if (got < 0) {
            return unreadable(file);
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return readMapText(bytes);
}

std::string readFault(const ReadOutcome& outcome) {
    if (outcome.errorLine > 0) {
        return "line " + std::to_string(outcome.errorLine) + ": " + outcome.error;
    }
    return outcome.error;
}

std::string readFailureMessage(const std::string& path, const ReadOutcome& outcome) {
    switch (outcome.failure) {
        case ReadFailure::Unreadable:
            return "The file " + path + " can not be read: " + outcome.error;
        case ReadFailure::NotAMapFile:
            return "The file " + path + " is not a map information file: " + readFault(outcome);
        case ReadFailure::None:
            break;
    }
    return {};
}

}  // namespace plinthor
