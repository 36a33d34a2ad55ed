/*
 * Decides what each keyword line means for ContentsReader. A fixed table maps lower-case keywords
 * to a role and a field, and readKeywordLine checks that the role fits where the reader stands
 * before starting a block or reading a value. Gametype and modifier values collect in lists. Every
 * other value and the Specialties line count only once, and later copies are listed as skipped
 * with the line of the first. Unknown keywords become unknown blocks, pending blocks or single
 * skipped lines, depending on what follows them on the line.
 */
#include "mapfile/contentsreader.h"

#include <array>

#include "mapfile/lettercase.h"
#include "mapfile/maptext.h"
#include "mapfile/textcut.h"
#include "mapfile/textdecoding.h"

namespace plinthor::contents {

namespace {

// Entries are compared without regard to letter case, so each is written in lower case.
// findKeyword returns pointers into this static table.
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

}  // namespace

const KeywordRole* findKeyword(std::string_view keyword) {
    // A linear search in which the first matching entry wins.
    for (const KeywordRole& entry : kKeywords) {
        if (equalsIgnoringCase(keyword, entry.lowerCase)) {
            return &entry;
        }
    }
    return nullptr;
}

bool ContentsReader::readKeywordLine(int number, const ParsedLine& line) {
    // An empty keyword means the line began with a quoted value.
    if (line.keyword.empty()) {
        return fail(number, "a value in double quotes has no keyword before it");
    }
    const KeywordRole* known = findKeyword(line.keyword);
    const std::string name = shown(line.keyword);
    // Unknown keywords skip the role checks and go to the follower switch below.
    switch (known != nullptr ? known->role : Role::Unknown) {
        case Role::LevelBlock:
            // LevelProperties is accepted only before the level block, so a second one fails here.
            if (place_ != Place::BeforeLevel) {
                return fail(number, name + " stands inside the LevelProperties block");
            }
            return startBlock(number, line, Role::LevelBlock);
        case Role::BotBlock:
            if (place_ == Place::BeforeLevel) {
                return fail(number, name + " stands outside the LevelProperties block");
            }
            // A BotAssignment inside another bot most likely means the first bot lost its "}", so
            // the message names the open bot's line.
            if (place_ == Place::Bot) {
                return fail(number, name + " stands inside the BotAssignment block of line " +
                                        std::to_string(bot_.line) + ", whose \"}\" may be missing");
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
            // The keyword line is also the brace line, and the depth starts at 1.
            openBlock({number, line.keyword, line.text, Role::Unknown}, number, {});
            break;
        case Follower::Nothing:
            // An unknown keyword alone may still get its "{" on the next line; readLine decides
            // then whether it was a block or a single skipped line.
            pending_ = PendingBlock{number, line.keyword, line.text, Role::Unknown};
            break;
        case Follower::Value:
        case Follower::OtherText:
            // An unknown keyword with a value or other text is passed over on its own.
            skipUnknownLine(number, line.text, line.keyword);
            break;
    }
    return true;
}

bool ContentsReader::readSpecialties(int number, const ParsedLine& line) {
    // Specialties must stand alone on its line.
    switch (line.follower) {
        case Follower::Nothing:
            break;
        case Follower::Value:
            return fail(number, shown(line.keyword) + " takes no value");
        case Follower::OpenBrace:
        case Follower::OtherText:
            return fail(number, "there is text after " + shown(line.keyword));
    }
    // specialtiesLine keeps the first line, and later Specialties lines are skipped and point back
    // to it.
    if (contents_.specialtiesLine) {
        skip(number, line.text, alreadyGiven(line.keyword, *contents_.specialtiesLine));
        repeated(number, LinePlace::Specialties);
    } else {
        contents_.specialtiesLine = number;
        place(number, LinePlace::Specialties, -1, line.comment);
    }
    return true;
}

bool ContentsReader::readValue(int number, const ParsedLine& line, Field field) {
    switch (line.follower) {
        case Follower::Value:
            break;
        case Follower::OtherText:
            return fail(number,
                        "the value of " + shown(line.keyword) + " is not between double quotes");
        case Follower::Nothing:
        case Follower::OpenBrace:
            return fail(number, shown(line.keyword) + " has no value");
    }
    // The value is decoded in the file's encoding and keeps its line number.
    Located<std::string> value{number, decode(line.value)};
    switch (field) {
        case Field::Gametype:
            // Gametypes and modifiers may repeat, and each is placed with the index it gets in its
            // list: the third gametype has item 2.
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
        // No value keyword in the table maps to Field::None, so nothing is stored here.
        case Field::None:
            break;
    }
    return true;
}

bool ContentsReader::setOnce(std::optional<Located<std::string>>& slot, Located<std::string> value,
                             const ParsedLine& line, LinePlace where) {
    if (slot) {
        skip(value.line, line.text, alreadyGiven(line.keyword, slot->line));
        repeated(value.line, where);
    } else {
        // Bot places take the index the current bot will have once it is stored.
        place(value.line, where, where >= LinePlace::BotKeyword ? botItem() : -1, line.comment);
        slot = std::move(value);
    }
    return true;
}

std::string ContentsReader::alreadyGiven(std::string_view keyword, int firstLine) const {
    // The keyword is quoted as the repeated line spells it, which may differ in letter case from
    // the first line.
    return shown(keyword) + " was already given on line " + std::to_string(firstLine);
}

}  // namespace plinthor::contents
