/*
 * Reads a map information file one raw line at a time into MapFileContents. It tracks whether it
 * stands before, inside or after LevelProperties, inside a BotAssignment block, or inside a block
 * it does not know. Every line gets a FileLine record first, and later steps give that record a
 * place and an item index, so readLine must be called with numbers 1, 2, 3 and so on in order.
 * Unknown keywords and blocks, repeated values and nameless bots are listed as skipped rather than
 * refused, while anything else out of place ends the reading through fail. After the last line,
 * finish checks for open blocks, and outcome hands over either the fault or the contents.
 */
#include "mapfile/contentsreader.h"
#include "mapfile/usertext.h"

#include "mapfile/lettercase.h"
#include "mapfile/maptext.h"
#include "mapfile/textcut.h"
#include "mapfile/textdecoding.h"

namespace plinthor::contents {

namespace {

// A keyword quoted in a message is cut here: the line may be any length.
constexpr std::size_t kLongestShownKeyword = 40;

}  // namespace

bool ContentsReader::readLine(int number, std::string_view raw) {
    const ParsedLine line = parseLine(raw);
    // The record is appended before any check, so contents_.lines[number - 1] exists for place,
    // unplace and repeated on this and every earlier line.
    FileLine& fileLine = contents_.lines.emplace_back();
    fileLine.text = decode(raw);
    // Empty lines are handled before the AfterLevel and pending checks, so blank lines may follow
    // the closing "}" or stand between a block keyword and its "{".
    if (line.kind == LineKind::Empty) {
        fileLine.role = line.text.empty() ? LineRole::Blank : LineRole::Other;
        // A header number of 0 means the file has no such header line.
        if (header_.name != 0 && number == header_.name) {
            place(number, LinePlace::HeaderName);
        } else if (header_.version != 0 && number == header_.version) {
            place(number, LinePlace::HeaderVersion);
            // The version text is whatever follows the kHeaderVersionStart prefix on that line.
            contents_.headerVersion = decode(line.text.substr(kHeaderVersionStart.size()));
        }
        return true;
    }
    if (place_ == Place::AfterLevel) {
        return fail(
            number,
            PLINTHOR_TEXT("plinthor", "there is text after the \"}\" that closes LevelProperties"));
    }
    if (line.fault != LineFault::None) {
        return fail(number, describe(line));
    }
    // Inside an unknown block every line only counts braces, even one whose keyword is known.
    if (unknownDepth_ > 0) {
        skipInsideUnknownBlock(number, line);
        return true;
    }
    // A keyword alone on the previous line left pending_ set, and this line must be its "{".
    // Otherwise a known block fails at the keyword's line, while an unknown keyword is listed as a
    // skipped line and this line is then read as usual below.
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
            return fail(number, PLINTHOR_TEXT("plinthor", "\"{\" opens a block that has no name"));
        case LineKind::CloseBrace:
            // The comment is kept in a member because closeBlock takes only the line number.
            closeComment_ = line.comment;
            return closeBlock(number);
        case LineKind::Keyword:
            return readKeywordLine(number, line);
        case LineKind::Empty:
            break;
    }
    return true;
}

void ContentsReader::finish() {
    // After a fault nothing more is checked, so outcome returns the first fault found.
    if (fault_) {
        return;
    }
    // The file may end with a block keyword still waiting for its "{", which is judged by the same
    // rules as in readLine.
    if (pending_) {
        if (pending_->role != Role::Unknown) {
            fail(pending_->line, fillIn(PLINTHOR_TEXT("plinthor", "%1 is not followed by \"{\""),
                                        {shown(pending_->keyword)}));
            return;
        }
        skipUnknownLine(pending_->line, pending_->text, pending_->keyword);
    }
    if (unknownDepth_ > 0) {
        fail(unknown_.line, fillIn(PLINTHOR_TEXT("plinthor", "the block %1 has no closing \"}\""),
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

// The method is rvalue-qualified because it moves the contents or the fault out, which leaves the
// reader spent after one call.
ReadOutcome ContentsReader::outcome() && {
    if (fault_) {
        return std::move(*fault_);
    }
    ReadOutcome outcome;
    outcome.contents = std::move(contents_);
    return outcome;
}

void ContentsReader::place(int number, LinePlace where, int item, std::string_view comment) {
    // Numbers count from 1, so the record is at number - 1.
    FileLine& line = contents_.lines[static_cast<std::size_t>(number) - 1];
    line.role = LineRole::Placed;
    line.place = where;
    line.item = item;
    // An empty comment leaves any comment already stored on the line.
    if (!comment.empty()) {
        line.comment = decode(comment);
    }
}

void ContentsReader::unplace(int first, int last) {
    for (int number = first; number <= last; ++number) {
        FileLine& line = contents_.lines[static_cast<std::size_t>(number) - 1];
        // Blank lines keep their role; placed lines become Other and lose their comment, and every
        // line in the range loses its place and item.
        if (line.role == LineRole::Placed) {
            line.role = LineRole::Other;
            line.comment.clear();
        }
        line.place = LinePlace::Start;
        line.item = -1;
    }
}

void ContentsReader::repeated(int number, LinePlace where) {
    FileLine& line = contents_.lines[static_cast<std::size_t>(number) - 1];
    line.place = where;
    // Bot places are those at or after BotKeyword in LinePlace, and they take the index the bot
    // being read will get: with two bots stored, the item is 2. The line's role is not set to
    // Placed here.
    line.item = where >= LinePlace::BotKeyword ? botItem() : -1;
}

std::string ContentsReader::decode(std::string_view bytes) const {
    return decodeText(bytes, contents_.encoding);
}

std::string ContentsReader::shown(std::string_view keyword) const {
    // The keyword keeps the file's spelling, is cut by shortenedText to kLongestShownKeyword, and
    // is wrapped in double quotes.
    return "\"" + shortenedText(decode(keyword), kLongestShownKeyword) + "\"";
}

std::string ContentsReader::describe(const ParsedLine& line) const {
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
                       ? PLINTHOR_TEXT("plinthor", "there is text after a value in double quotes")
                       : fillIn(PLINTHOR_TEXT("plinthor", "there is text after the value of %1"),
                                {shown(line.keyword)});
        case LineFault::None:
            break;
    }
    // LineFault::None has no message; readLine calls describe only when a line has a fault.
    return {};
}

bool ContentsReader::fail(int line, std::string error) {
    // fault_ holds a complete ReadOutcome so outcome can return it as is, and the false return
    // tells readLine's caller to stop.
    fault_ = notAMapFile(line, std::move(error));
    return false;
}

void ContentsReader::skip(int line, std::string_view text, std::string reason) {
    contents_.skipped.push_back({line, decode(text), std::move(reason)});
}

bool ContentsReader::startBlock(int number, const ParsedLine& line, Role role) {
    const PendingBlock block{number, line.keyword, line.text, role};
    switch (line.follower) {
        case Follower::Nothing:
            // When the "{" is on a later line, the keyword line is placed now, as LevelKeyword or
            // as BotKeyword with the coming bot's index. The brace line is placed when it arrives.
            pending_ = block;
            place(number,
                  role == Role::LevelBlock ? LinePlace::LevelKeyword : LinePlace::BotKeyword,
                  role == Role::LevelBlock ? -1 : botItem(), line.comment);
            return true;
        case Follower::OpenBrace:
            // When "{" shares the keyword's line, that one line is placed as the block's opening.
            openBlock(block, number, line.comment);
            return true;
        case Follower::Value:
        case Follower::OtherText:
            break;
    }
    return fail(number, fillIn(PLINTHOR_TEXT("plinthor", "%1 is followed by text other than \"{\""),
                               {shown(line.keyword)}));
}

void ContentsReader::openBlock(const PendingBlock& block, int braceLine, std::string_view comment) {
    // An unknown block gets no place; its braces are counted in unknownDepth_, and it is listed as
    // skipped when its last "}" comes.
    switch (block.role) {
        case Role::LevelBlock:
            place_ = Place::Level;
            contents_.levelPropertiesLine = block.line;
            levelKeyword_ = block.keyword;
            place(braceLine, LinePlace::LevelOpen, -1, comment);
            break;
        case Role::BotBlock:
            place_ = Place::Bot;
            // Resets the bot's values so nothing carries over from the previous bot.
            bot_ = BotInProgress{block.line, block.keyword, block.text, {}, {}, {}};
            place(braceLine, LinePlace::BotOpen, botItem(), comment);
            break;
        default:
            unknownDepth_ = 1;
            unknown_ = block;
            break;
    }
}

bool ContentsReader::closeBlock(int number) {
    switch (place_) {
        case Place::BeforeLevel:
            return fail(number, PLINTHOR_TEXT("plinthor", "\"}\" closes no block"));
        case Place::Level:
            place_ = Place::AfterLevel;
            place(number, LinePlace::LevelClose, -1, closeComment_);
            break;
        case Place::Bot:
            // The "}" is placed before finishBot because finishBot may unplace the whole block,
            // this line included.
            place(number, LinePlace::BotClose, botItem(), closeComment_);
            finishBot(number);
            place_ = Place::Level;
            break;
        // readLine refuses any non-empty line once LevelProperties is closed, so this case is
        // never reached with a real "}".
        case Place::AfterLevel:
            break;
    }
    return true;
}

void ContentsReader::finishBot(int closingLine) {
    // A bot without a name is dropped: every line from its keyword to its "}" loses its place, and
    // the block is listed once as skipped. Team and speciality may be missing and are then stored
    // empty.
    if (!bot_.name) {
        unplace(bot_.line, closingLine);
        skip(bot_.line, bot_.text,
             "a BotAssignment block without a name, lines " + std::to_string(bot_.line) + " to " +
                 std::to_string(closingLine));
        return;
    }
    contents_.bots.push_back(
        {bot_.line, std::move(*bot_.name), std::move(bot_.team), std::move(bot_.speciality)});
}

void ContentsReader::skipInsideUnknownBlock(int number, const ParsedLine& line) {
    // A bare "{" and a keyword with "{" on its line each open one level, so a nested brace counts
    // wherever it stands. For example, "Foo {", "Bar", "{", "}", "}" give depths 1, 1, 2, 1, 0,
    // and the block is listed at the last line.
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

void ContentsReader::skipUnknownLine(int number, std::string_view text, std::string_view keyword) {
    // Before LevelProperties every such line gets one general reason instead of naming its
    // keyword.
    skip(number, text,
         place_ == Place::BeforeLevel ? std::string("text before the LevelProperties block")
                                      : "unknown keyword " + shown(keyword));
}

}  // namespace plinthor::contents
