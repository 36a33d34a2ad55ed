/*
 * Collects every problem the form has right now, without touching the disk. There are two sorts:
 * entry errors, which stop the file being written, and warnings, which the file can hold but the
 * game will not take. fileValues gives the file's values, each with its label and the control to
 * correct, and both the character check and the read-back check walk that list. readBackWarnings
 * is computed once and then handed out band by band with addInBand, so each read-back warning sits
 * after its own band's warnings, in the window's field order. problemsOf joins the two lists, and
 * errorTitle and errorMessage build a single error's message box.
 */
#include "form/problems.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "form/formmapping.h"
#include "form/formstate.h"
#include "form/startvalues.h"
#include "mapfile/encoding.h"
#include "mapfile/lettercase.h"
#include "mapfile/mapreader.h"
#include "mapfile/mapwriter.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

// errorMessage appends this line only to errors made with withHint set.
constexpr std::string_view kCorrectAndRetry =
    PLINTHOR_TEXT("plinthor", "Please correct this and try again!");

// Fills the Problem fields in declaration order: kind, control, text, error, icon, withHint. The
// text carries the error's number, so NoMapName's text starts "Error 101:- ".
Problem entryError(EntryError error, Ctl control, MessageIcon icon, const std::string& text,
                   bool withHint) {
    return {
        ProblemKind::Error,
        control,
        fillIn(PLINTHOR_TEXT("plinthor", "Error %1:- %2"), {std::to_string(numberOf(error)), text}),
        error,
        icon,
        withHint};
}

// A warning keeps the Problem defaults: EntryError::None, the Critical icon and no hint line.
Problem warning(Ctl control, std::string text) {
    Problem problem;
    problem.kind = ProblemKind::Warning;
    problem.control = control;
    problem.text = std::move(text);
    return problem;
}

// An empty name passes this check, so an empty Map Name is reported once, as NoMapName, and not
// also as 106.
bool mapNameFitsFileName(const std::string& name) {
    if (name == "." || name == "..") {
        return false;
    }
    // The name is decoded to code points so that a character spread over several UTF-8 bytes is
    // tested as one character.
    for (char32_t cp : decodeUtf8(name)) {
        if (isControlCharacter(cp) ||
            std::u32string_view(U"/\\:*?\"<>|").find(cp) != std::u32string_view::npos) {
            return false;
        }
    }
    return true;
}

// The values the file receives, each with the field it comes from, in the order the check goes
// through them.
struct FileValue {
    // The field's label, as the messages name it.
    std::string field;
    // The control the user is sent to.
    Ctl control;
    // The text as the file receives it, from mapInfoOf.
    std::string value;
};

std::vector<FileValue> fileValues(const FormState& form) {
    const MapInfo info = mapInfoOf(form);
    std::vector<FileValue> values = {
        {PLINTHOR_TEXT("plinthor", "Map Name"), Ctl::mapNameBox, info.mapName},
        {PLINTHOR_TEXT("plinthor", "Long Name"), Ctl::longNameBox, info.longName},
        {PLINTHOR_TEXT("plinthor", "Complete Path"), Ctl::mapshotPathBox, info.screenshot},
    };
    if (info.recommendedPlayers) {
        // The file joins a range into one value; the field to correct is the count that has the
        // character.
        const bool inFirst = !charactersUnfitForValue(form.text(Ctl::playerCountList)).empty();
        values.push_back({PLINTHOR_TEXT("plinthor", "Recommended Players"),
                          inFirst ? Ctl::playerCountList : Ctl::lastPlayerCountList,
                          *info.recommendedPlayers});
    }
    // A bot's team and speciality are listed only when the file gets them, so an absent one is
    // never checked.
    for (const BotEntry& bot : info.bots) {
        const std::string row = std::to_string(bot.row);
        values.push_back({fillIn(PLINTHOR_TEXT("plinthor", "Bot Name %1"), {row}),
                          botNameBox(bot.row), bot.name});
        if (bot.team) {
            values.push_back({fillIn(PLINTHOR_TEXT("plinthor", "Team %1"), {row}),
                              botTeamBox(bot.row), *bot.team});
        }
        if (bot.speciality) {
            values.push_back({fillIn(PLINTHOR_TEXT("plinthor", "Speciality %1"), {row}),
                              botSpecialityBox(bot.row), *bot.speciality});
        }
    }
    return values;
}

bool inGameList(const FormState& form, Ctl masterList, const std::string& value) {
    // These are the hidden master lists, so the match does not depend on what a row's box
    // currently offers.
    const std::vector<std::string>& entries = form.control(masterList).entries;
    // Matching ignores case, so "red" is found in a list holding "Red".
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return equalsIgnoringCase(entry, value); });
}

// A count of players: digits only, more than none; any length, so it is compared as digits.
std::string_view withoutLeadingZeros(std::string_view digits) {
    // For "007" this gives "7"; for "000" it gives an empty view.
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

bool isPlayerCount(const std::string& text) {
    // An empty text passes all_of but fails the emptiness test, so "" is rejected, as are "0" and
    // "00"; "016" is accepted.
    return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
           !withoutLeadingZeros(text).empty();
}

bool fewerPlayers(const std::string& a, const std::string& b) {
    const std::string_view x = withoutLeadingZeros(a);
    const std::string_view y = withoutLeadingZeros(b);
    // More significant digits means more players. At equal length, comparing the digits as text
    // gives the numeric order, so "9" is fewer than "10", and counts too long for any integer type
    // still compare.
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// The game's console splits a command at white space and at ';', and its file system knows
// ASCII names only: a map named otherwise can be written, but not loaded by its name. Each fault
// is named: a space, a ';', and the characters beyond ASCII, each of them once.
void addMapNameWarnings(const FormState& form, bool fitsFileName, std::vector<Problem>& out) {
    const std::u32string name = decodeUtf8(form.text(Ctl::mapNameBox));
    // The space warning comes before the early return because mapNameFitsFileName does not reject
    // a space; a name with a space gets this warning even alongside error 106.
    if (name.find(U' ') != std::u32string::npos) {
        out.push_back(
            warning(Ctl::mapNameBox,
                    PLINTHOR_TEXT("plinthor",
                                  "The Map Name has a space: the game can not load a map by it.")));
    }
    if (!fitsFileName) {
        return;  // the entry error already names it
    }
    constexpr const char* kUnloadableCharacter = PLINTHOR_TEXT(
        "plinthor", "The Map Name has a character the game can not load a map by: %1");
    if (name.find(U';') != std::u32string::npos) {
        out.push_back(warning(Ctl::mapNameBox, fillIn(kUnloadableCharacter, {";"})));
    }
    std::u32string beyondAscii;
    for (char32_t cp : name) {
        // Each distinct code point above 0x7E is kept once, in the order it first appears, so
        // "ÄöÄ" lists two characters.
        if (cp > 0x7E && beyondAscii.find(cp) == std::u32string::npos) {
            beyondAscii.push_back(cp);
        }
    }
    // One such character gets the singular message, several get the plural with their descriptions
    // joined by spaces.
    if (beyondAscii.size() == 1) {
        out.push_back(warning(Ctl::mapNameBox, fillIn(kUnloadableCharacter,
                                                      {describeCharacter(beyondAscii.front())})));
    } else if (beyondAscii.size() > 1) {
        std::string listed;
        for (char32_t cp : beyondAscii) {
            listed += (listed.empty() ? "" : " ") + describeCharacter(cp);
        }
        out.push_back(warning(Ctl::mapNameBox,
                              fillIn(PLINTHOR_TEXT("plinthor",
                                                   "The Map Name has characters the game can not "
                                                   "load a map by: %1"),
                                     {listed})));
    }
}

// Plinthor writes Windows-1252, and a file whose bytes happen to be valid UTF-8 as well is read
// as UTF-8 when opened again: each value with a character beyond ASCII then comes back as other
// text. Found by encoding the file and reading it as opening it would.
std::vector<Problem> readBackWarnings(const FormState& form) {
    const EncodedFile file = encodeMapFile(mapInfoOf(form));
    if (!file.error.empty()) {
        return {};  // an entry error names the character
    }
    // The bytes are read back as opening the file would. Nothing is reported when they cannot be
    // read or are taken as Windows-1252, because each value then comes back unchanged.
    const ReadOutcome again = readMapText(file.bytes);
    if (!again.contents || again.contents->encoding == TextEncoding::Windows1252) {
        return {};
    }
    std::vector<Problem> out;
    for (const FileValue& value : fileValues(form)) {
        // A value that cannot be put into Windows-1252 gives no bytes and is skipped here; the
        // entry-error check covers it.
        const std::optional<std::string> bytes = toWindows1252(value.value);
        // A value of ASCII alone has the same bytes either way.
        if (bytes && *bytes != value.value) {
            // The message shows the value's Windows-1252 bytes, which, read as UTF-8, are the text
            // the user would see on opening.
            out.push_back(warning(value.control,
                                  fillIn(PLINTHOR_TEXT("plinthor",
                                                       "The %1 would come back as \"%2\" when the "
                                                       "file is opened again: written in "
                                                       "Windows-1252, its bytes read as UTF-8."),
                                         {value.field, *bytes})));
        }
    }
    return out;
}

// The warnings of those whose field is in the band.
template <class InBand>
void addInBand(const std::vector<Problem>& warnings, InBand inBand, std::vector<Problem>& out) {
    // Keeps the order of the list it is given. warnings calls it once for each band, so a band's
    // read-back warnings follow that band's own warnings.
    for (const Problem& problem : warnings) {
        if (inBand(problem.control)) {
            out.push_back(problem);
        }
    }
}

// For a file the game data folder lacks: the archives that could not be read, if any, as the
// note names them.
std::optional<std::string> missingNote(const FormState& form, GameFile file) {
    // A note has a single state, so a file that is present or unreadable gives no "missing"
    // warning here.
    const GameFileNote& note = form.gameFileNote(file);
    if (note.state != GameFileState::Missing) {
        return std::nullopt;
    }
    // The result goes straight after "game data folder" in the warning text, just before the full
    // stop.
    return withUnreadableArchives("", note.unreadableArchives);
}

}  // namespace

// Every check runs whatever the others find, so one call can report several errors. Missing names
// use the Information icon and no hint; every other error uses Critical with the hint line.
std::vector<Problem> entryErrors(const FormState& form) {
    std::vector<Problem> errors;
    if (form.text(Ctl::mapNameBox).empty()) {
        errors.push_back(entryError(
            EntryError::NoMapName, Ctl::mapNameBox, MessageIcon::Information,
            PLINTHOR_TEXT("plinthor", "No Map Name Provided! Aborting Procedure!"), false));
    }
    if (form.text(Ctl::longNameBox).empty()) {
        errors.push_back(entryError(
            EntryError::NoLongName, Ctl::longNameBox, MessageIcon::Information,
            PLINTHOR_TEXT("plinthor", "No Long Map Name Provided! Aborting Procedure!"), false));
    }
    // A custom folder is only required when the folder list shows "Other...".
    if (form.text(Ctl::mapshotFolderList) == kOtherFolder &&
        form.text(Ctl::customFolderBox).empty()) {
        errors.push_back(
            entryError(EntryError::NoCustomFolder, Ctl::customFolderBox, MessageIcon::Critical,
                       PLINTHOR_TEXT("plinthor",
                                     "You have specified that a custom folder be used for the "
                                     "mapshot, yet you have not provided the folder location."),
                       true));
    }
    if (form.text(Ctl::mapshotFileBox).empty()) {
        errors.push_back(entryError(
            EntryError::NoMapshotFile, Ctl::mapshotFileBox, MessageIcon::Critical,
            PLINTHOR_TEXT("plinthor", "You have Not specified a Mapshot filename."), true));
    }
    if (form.text(Ctl::outputFolderBox).empty()) {
        errors.push_back(entryError(
            EntryError::NoOutputFolder, Ctl::outputFolderBox, MessageIcon::Critical,
            PLINTHOR_TEXT("plinthor", "The Folder path is empty please provide a path!"), true));
    }
    if (!mapNameFitsFileName(form.text(Ctl::mapNameBox))) {
        errors.push_back(entryError(
            EntryError::MapNameNotAFileName, Ctl::mapNameBox, MessageIcon::Critical,
            PLINTHOR_TEXT("plinthor", "The Map Name can not be used as a file name."), true));
    }
    // Gives at most one error per value, naming only the first unfit character, so a value with
    // several bad characters still gives one message.
    for (const FileValue& value : fileValues(form)) {
        if (const std::u32string unfit = charactersUnfitForValue(value.value); !unfit.empty()) {
            errors.push_back(entryError(
                EntryError::CharacterTheFileCanNotHold, value.control, MessageIcon::Critical,
                fillIn(PLINTHOR_TEXT("plinthor",
                                     "The %1 contains a character that a map "
                                     "information file can not hold: %2"),
                       {value.field, describeCharacter(unfit.front())}),
                true));
        }
    }
    return errors;
}

std::vector<Problem> warnings(const FormState& form) {
    std::vector<Problem> out;
    // Computed once, before the bands, and then shared out across them through addInBand.
    const std::vector<Problem> readBack = readBackWarnings(form);
    // The fit result is passed in so the character warnings stay quiet when error 106 already
    // covers the Map Name.
    addMapNameWarnings(form, mapNameFitsFileName(form.text(Ctl::mapNameBox)), out);
    addInBand(
        readBack, [](Ctl c) { return c == Ctl::mapNameBox || c == Ctl::longNameBox; }, out);
    if (const auto rest = missingNote(form, GameFile::Map)) {
        out.push_back(warning(
            Ctl::mapNameBox,
            fillIn(PLINTHOR_TEXT("plinthor", "maps/%1.bsp is not in the game data folder%2."),
                   {form.text(Ctl::mapNameBox), *rest})));
    }

    // With the range option both counts matter; with the single-number option only the first does;
    // with neither, no count is checked.
    const bool range = form.value(Ctl::playerRangeOption) == 1;
    const std::string& first = form.text(Ctl::playerCountList);
    const std::string& last = form.text(Ctl::lastPlayerCountList);
    if (form.value(Ctl::playerNumberOption) == 1 || range) {
        if (!isPlayerCount(first)) {
            out.push_back(warning(
                Ctl::playerCountList,
                PLINTHOR_TEXT("plinthor",
                              "The Recommended Players is not a whole number of players.")));
        }
    }
    if (range) {
        if (!isPlayerCount(last)) {
            out.push_back(
                warning(Ctl::lastPlayerCountList,
                        PLINTHOR_TEXT("plinthor",
                                      "The end of the Recommended Players range is not a whole "
                                      "number of players.")));
        } else if (isPlayerCount(first) && fewerPlayers(last, first)) {
            out.push_back(warning(Ctl::lastPlayerCountList,
                                  fillIn(PLINTHOR_TEXT("plinthor",
                                                       "The Recommended Players range runs "
                                                       "backwards: from %1 down to %2."),
                                         {first, last})));
        }
    }

    addInBand(
        readBack, [](Ctl c) { return c == Ctl::playerCountList || c == Ctl::lastPlayerCountList; },
        out);

    const MapInfo info = mapInfoOf(form);
    // No ticked game type means an empty set, and the file then has no gametype line.
    if (info.gametypes.empty()) {
        out.push_back(warning(
            Ctl::holomatchCheckBox,
            PLINTHOR_TEXT("plinthor", "No Game Type is ticked: the file gets no gametype line.")));
    }

    for (const BotEntry& bot : info.bots) {
        const std::string row = std::to_string(bot.row);
        // Comparing against the master list ignores case.
        if (bot.team && !inGameList(form, Ctl::botTeamMasterList, *bot.team)) {
            out.push_back(
                warning(botTeamBox(bot.row),
                        fillIn(PLINTHOR_TEXT("plinthor",
                                             "Bot %1's Team is neither Red nor Blue: the game "
                                             "knows only those two."),
                               {row})));
        }
        if (bot.speciality && !inGameList(form, Ctl::botSpecialityMasterList, *bot.speciality)) {
            out.push_back(warning(
                botSpecialityBox(bot.row),
                fillIn(PLINTHOR_TEXT("plinthor", "Bot %1's Speciality is not one the game knows."),
                       {row})));
        }
        // Read-back warnings are matched to this bot's row, so each row's warnings stay together.
        addInBand(
            readBack, [&bot](Ctl c) { return botRowOf(c) == bot.row; }, out);
    }

    if (const auto rest = missingNote(form, GameFile::Mapshot)) {
        out.push_back(warning(
            Ctl::mapshotPathBox,
            fillIn(PLINTHOR_TEXT("plinthor", "The mapshot %1 is not in the game data folder%2."),
                   {form.text(Ctl::mapshotPathBox), *rest})));
    }
    // An unreadable mapshot is a separate state from a missing one, so at most one of these two
    // mapshot warnings appears.
    if (const GameFileNote& picture = form.gameFileNote(GameFile::Mapshot);
        picture.state == GameFileState::Unreadable) {
        out.push_back(warning(Ctl::mapshotPathBox,
                              fillIn(PLINTHOR_TEXT("plinthor",
                                                   "The mapshot %1 is in the game data folder, "
                                                   "but can not be read: %2"),
                                     {form.text(Ctl::mapshotPathBox), picture.reason})));
    }
    addInBand(
        readBack, [](Ctl c) { return c == Ctl::mapshotPathBox; }, out);
    return out;
}

std::vector<Problem> problemsOf(const FormState& form) {
    std::vector<Problem> all = entryErrors(form);
    std::vector<Problem> more = warnings(form);
    // The errors come first, so an error is always listed before any warning.
    all.insert(all.end(), std::make_move_iterator(more.begin()),
               std::make_move_iterator(more.end()));
    return all;
}

std::string errorTitle(const Problem& error) {
    // For MapNameNotAFileName this gives "Error:- 106".
    return fillIn(PLINTHOR_TEXT("plinthor", "Error:- %1"), {std::to_string(numberOf(error.error))});
}

std::string errorMessage(const Problem& error) {
    std::string message = error.text;
    if (error.withHint) {
        // The hint goes on a new line, after a Windows-style "\r\n" line break.
        message.append("\r\n").append(kCorrectAndRetry);
    }
    return message;
}

}  // namespace plinthor
