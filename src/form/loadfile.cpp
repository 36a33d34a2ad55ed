#include "form/loadfile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

#include "form/commands.h"
#include "form/formmapping.h"
#include "form/formstate.h"
#include "form/keptlines.h"
#include "form/knownfiles.h"
#include "form/mapshotpath.h"
#include "form/optionboxes.h"
#include "form/startvalues.h"
#include "form/writtenentries.h"
#include "mapfile/appidentity.h"
#include "mapfile/encoding.h"
#include "mapfile/lettercase.h"
#include "mapfile/mapreader.h"
#include "mapfile/maptext.h"
#include "mapfile/textcut.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

constexpr std::string_view kLeftOutTitle = PLINTHOR_TEXT("plinthor", "Some Lines Left Out!");
constexpr std::string_view kOpenedTitle = PLINTHOR_TEXT("plinthor", "File Opened");
constexpr std::string_view kReplaceTitle = PLINTHOR_TEXT("plinthor", "Open MNI File");
// A box of thousands of lines helps nobody: the rest are counted instead.
constexpr std::size_t kMostListedLines = 30;

// Asked before entries not written yet are replaced; true when they may be.
bool mayReplaceEntries(FormState& form) {
    if (!entriesUnwritten(form)) {
        return true;
    }
    const std::string& mapName = form.text(Ctl::mapNameBox);
    return form.ask(
        std::string(kReplaceTitle),
        mapName.empty()
            ? std::string(PLINTHOR_TEXT(
                  "plinthor", "Replace the entries of the form, which are not written yet?"))
            : fillIn(PLINTHOR_TEXT("plinthor",
                                   "Replace the entries of %1, which are not written yet?"),
                     {mapName}));
}

std::string shownValue(std::string_view keyword, const std::string& value) {
    return std::string(keyword) + " \"" + shortenedText(value, kLongestShownText) + "\"";
}

std::optional<int> entryIndex(const std::vector<std::string>& entries, std::string_view text) {
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found == entries.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - entries.begin());
}

// The value as the form can hold it: without the characters a file can not hold, each listed,
// and no longer than its box takes, the rest listed.
std::string fittingValue(const Located<std::string>& located, std::string_view keyword,
                         std::vector<LeftOutLine>& leftOut, std::size_t longest = kLongestValue) {
    const std::string cut = firstCharacters(located.value, longest);
    if (cut.size() < located.value.size()) {
        leftOut.push_back({located.line, shownValue(keyword, located.value),
                           fillIn(PLINTHOR_TEXT("plinthor",
                                                "longer than the %1 characters the form holds, "
                                                "loaded without the rest"),
                                  {std::to_string(longest)})});
        return fittingValue({located.line, cut}, keyword, leftOut, longest);
    }
    const std::u32string unfit = charactersUnfitForValue(located.value);
    if (unfit.empty()) {
        return located.value;
    }
    std::u32string distinct;
    std::string listed;
    for (char32_t cp : unfit) {
        if (distinct.find(cp) == std::u32string::npos) {
            distinct.push_back(cp);
            listed += (listed.empty() ? "" : " ") + describeCharacter(cp);
        }
    }
    const bool one = distinct.size() == 1;
    leftOut.push_back({located.line, shownValue(keyword, located.value),
                       one ? fillIn(PLINTHOR_TEXT("plinthor",
                                                  "a map information file can not hold the "
                                                  "character %1, loaded without it"),
                                    {listed})
                           : fillIn(PLINTHOR_TEXT("plinthor",
                                                  "a map information file can not hold the "
                                                  "characters %1, loaded without them"),
                                    {listed})});
    return withoutCharactersUnfitForValue(located.value);
}

std::string fittingValue(const std::optional<Located<std::string>>& located,
                         std::string_view keyword, std::vector<LeftOutLine>& leftOut) {
    return located ? fittingValue(*located, keyword, leftOut) : std::string();
}

// The folder the file lies in, with its separator at the end: where "Make MNI File" writes.
std::string folderOf(const std::string& filePath, bool windows) {
    QString path = QString::fromStdString(filePath);
    if (QFileInfo(path).isRelative()) {
        path = QDir::toNativeSeparators(QDir::current().absoluteFilePath(path));
    }
    const std::string absolute = path.toStdString();
    const std::size_t separator = absolute.find_last_of(windows ? "/\\" : "/");
    return separator == std::string::npos ? std::string() : absolute.substr(0, separator + 1);
}

std::string leftOutMessage(const std::string& path, const std::vector<LeftOutLine>& leftOut) {
    const bool one = leftOut.size() == 1;
    // One line of the message to a template, so the window can translate it line by line.
    std::string text =
        fillIn(one ? PLINTHOR_TEXT("plinthor",
                                   "The File %1 has been opened, but the form can not hold this "
                                   "line of it:")
                   : PLINTHOR_TEXT("plinthor",
                                   "The File %1 has been opened, but the form can not hold these "
                                   "lines of it:"),
               {path});
    for (std::size_t i = 0; i < leftOut.size() && i < kMostListedLines; ++i) {
        const LeftOutLine& entry = leftOut[i];
        text += "\r\n" + fillIn(PLINTHOR_TEXT("plinthor", "line %1: %2: %3"),
                                {std::to_string(entry.line), entry.shown, entry.reason});
    }
    if (leftOut.size() > kMostListedLines) {
        text += "\r\n" + fillIn(PLINTHOR_TEXT("plinthor", "... and %1 more."),
                                {std::to_string(leftOut.size() - kMostListedLines)});
    }
    text += "\r\n";
    text += one ? PLINTHOR_TEXT("plinthor", "Writing the file will leave it out.")
                : PLINTHOR_TEXT("plinthor", "Writing the file will leave them out.");
    return text;
}

// How many lines the form keeps without a control for them.
std::string keptSentence(std::size_t kept) {
    const std::string program = AppIdentity::title;
    if (kept == 1) {
        return fillIn(PLINTHOR_TEXT("plinthor", "1 line %1 does not edit is kept as it is."),
                      {program});
    }
    return fillIn(PLINTHOR_TEXT("plinthor", "%1 lines %2 does not edit are kept as they are."),
                  {std::to_string(kept), program});
}

// A folder of the list where the path starts with one, else "Other..." with the path's folder,
// even an empty one: the parts compose the path again, whatever it is.
void loadMapshotPath(FormState& form, const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    const std::string folder =
        separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    const std::optional<int> entry =
        entryIndex(form.control(Ctl::mapshotFolderList).entries, folder);
    if (entry && folder != kOtherFolder) {
        form.selectEntry(Ctl::mapshotFolderList, *entry);
    } else {
        chooseCustomFolder(form, folder);
    }
    form.setText(Ctl::mapshotFileBox, path.substr(folder.size()));
}

// The line that gives each keyword first, or nullptr; every other line, unknown or given again,
// is kept as it stands.
template <std::size_t N>
std::array<const Located<std::string>*, N> givenKeywords(
    const std::vector<Located<std::string>>& lines,
    const std::array<std::string_view, N>& keywords) {
    std::array<const Located<std::string>*, N> given{};
    for (const Located<std::string>& line : lines) {
        const std::optional<std::size_t> known = findKeyword(keywords, line.value);
        if (known && given[*known] == nullptr) {
            given[*known] = &line;
        }
    }
    return given;
}

// The index in lines of each keyword's first line, for the keyword's index.
template <std::size_t N>
std::vector<int> heldKeywords(const std::vector<Located<std::string>>& lines,
                              const std::array<const Located<std::string>*, N>& given) {
    std::vector<int> held(lines.size(), -1);
    for (std::size_t k = 0; k < N; ++k) {
        if (given[k] != nullptr) {
            held[static_cast<std::size_t>(given[k] - lines.data())] = static_cast<int>(k);
        }
    }
    return held;
}

void loadGameTypes(FormState& form, const MapFileContents& contents, HeldLines& held) {
    const auto given = givenKeywords(contents.gametypes, kGameTypeKeywords);
    for (const OptionBox& row : kOptionBoxes) {
        if (row.gameType) {
            form.setValue(row.box,
                          given[static_cast<std::size_t>(*row.gameType)] != nullptr ? 1 : 0);
        }
    }
    held.gametypes = heldKeywords(contents.gametypes, given);
}

// A modifier the file's game types do not offer stays in the file as it stands, unticked.
void loadModifiers(FormState& form, const MapFileContents& contents, HeldLines& held) {
    auto given = givenKeywords(contents.modifiers, kModifierKeywords);
    for (std::size_t i = 0; i < kModifierKeywords.size(); ++i) {
        for (const OptionBox& row : kOptionBoxes) {
            if (row.modifier != static_cast<ModifierKeyword>(i)) {
                continue;
            }
            if (!form.enabled(row.box)) {
                given[i] = nullptr;
            }
            form.setValue(row.box, given[i] != nullptr ? 1 : 0);
        }
    }
    held.modifiers = heldKeywords(contents.modifiers, given);
    held.specialties =
        contents.specialtiesLine.has_value() && form.enabled(Ctl::specialitiesCheckBox);
    form.setValue(Ctl::specialitiesCheckBox, held.specialties ? 1 : 0);
}

// An entry of the list is chosen; any other text is typed, as a user could, exactly as written.
void chooseOrType(FormState& form, Ctl list, const std::string& text) {
    if (const auto entry = entryIndex(form.control(list).entries, text)) {
        form.selectEntry(list, *entry);
    } else {
        form.setText(list, text);
    }
}

// "16" is one count, "8-16" a range, cut at a hyphen; either part may be any text the lists
// accept, as typed.
void loadPlayerCount(FormState& form, const MapFileContents& contents,
                     std::vector<LeftOutLine>& leftOut) {
    if (!contents.recommendedPlayers) {
        return;
    }
    // Each count as long as its list takes: a range holds two.
    const Located<std::string>& players = *contents.recommendedPlayers;
    const std::size_t longest = *longestText(Ctl::playerCountList);
    const std::string value = fittingValue(players, "recommendedplayers", leftOut, 2 * longest + 1);
    const auto count = [&](const std::string& part) {
        return fittingValue({players.line, part}, "recommendedplayers", leftOut, longest);
    };
    // At the first hyphen after which both counts fit their lists, else at the first.
    std::size_t dash = value.find('-');
    for (std::size_t at = dash; at != std::string::npos; at = value.find('-', at + 1)) {
        if (firstCharacters(value.substr(0, at), longest).size() == at &&
            firstCharacters(value.substr(at + 1), longest).size() == value.size() - at - 1) {
            dash = at;
            break;
        }
    }
    if (dash == std::string::npos) {
        form.select(Ctl::playerNumberOption, true);
        chooseOrType(form, Ctl::playerCountList, count(value));
        return;
    }
    form.select(Ctl::playerRangeOption, true);
    chooseOrType(form, Ctl::playerCountList, count(value.substr(0, dash)));
    chooseOrType(form, Ctl::lastPlayerCountList, count(value.substr(dash + 1)));
}

// The first bots fill the rows; a team or speciality whose list the file's game types and
// modifiers leave disabled, and any bot past the last row, stay in the file as they stand.
void loadBots(FormState& form, const MapFileContents& contents, HeldLines& held,
              std::vector<LeftOutLine>& leftOut) {
    int k = 0;
    for (const ReadBot& bot : contents.bots) {
        if (k == kBotRows) {
            held.botRows.push_back(0);
            held.teams.push_back(false);
            held.specialities.push_back(false);
            continue;
        }
        ++k;
        form.setValue(botCheckBox(k), 1);
        chooseOrType(form, botNameBox(k), fittingValue(bot.name, "name", leftOut));
        held.botRows.push_back(k);
        held.teams.push_back(bot.team && form.enabled(botTeamBox(k)));
        held.specialities.push_back(bot.speciality && form.enabled(botSpecialityBox(k)));
        if (held.teams.back()) {
            chooseOrType(form, botTeamBox(k), fittingValue(*bot.team, "team", leftOut));
        }
        if (held.specialities.back()) {
            chooseOrType(form, botSpecialityBox(k),
                         fittingValue(*bot.speciality, "specialty", leftOut));
        }
    }
}

}  // namespace

void onOpenClick(FormState& form) {
    MapFileChooser* const chooser = form.services().mapFiles;
    if (chooser == nullptr) {
        return;
    }
    form.deliverChanges();  // the dialog shows the form as it stands
    if (const std::optional<std::string> path = chooser->chooseMapFileToOpen()) {
        loadMapFile(form, *path);
    }
}

UserAction openMapFile(FormState& form, const std::string& path) {
    if (const UserAction refusal = form.reach(Ctl::mainWindow); refusal != UserAction::Done) {
        return refusal;
    }
    loadMapFile(form, path);
    return UserAction::Done;
}

bool loadMapFile(FormState& form, const std::string& path) {
    if (!mayReplaceEntries(form)) {
        return false;
    }
    // Read in full before anything changes, so a refused file leaves the form as it was.
    const ReadOutcome outcome = readMapFile(path);
    if (!outcome.contents) {
        form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                         fillIn(PLINTHOR_TEXT("plinthor", "%1\r\nThe form has not been changed."),
                                {readFailureMessage(path, outcome)}));
        return false;
    }
    FormState::Batch batch(form);
    const std::vector<LeftOutLine> leftOut = loadMapContents(form, *outcome.contents, path);
    rememberKnownFile(form, path);
    keepEntriesAsWritten(form);
    if (form.services().mapFileUsed) {
        form.services().mapFileUsed(path);
    }
    const std::size_t kept = form.openedFile().kept.size();
    if (!leftOut.empty()) {
        std::string text = leftOutMessage(path, leftOut);
        if (kept > 0) {
            text += "\r\n" + keptSentence(kept);
        }
        form.showMessage(MessageIcon::Information, std::string(kLeftOutTitle), text);
    } else if (kept > 0) {
        form.showMessage(MessageIcon::Information, std::string(kOpenedTitle),
                         fillIn(PLINTHOR_TEXT("plinthor", "The File %1 has been opened.\r\n%2"),
                                {path, keptSentence(kept)}));
    }
    return true;
}

std::vector<LeftOutLine> loadMapContents(FormState& form, const MapFileContents& contents,
                                         const std::string& filePath) {
    FormState::Batch batch(form);
    std::vector<LeftOutLine> leftOut;
    // From the lock's release and the reset entries, so that nothing of the map before stays and
    // every rule below runs from the state the user would start from.
    form.setValue(Ctl::rpgCheckBox, 0);
    resetFields(form);
    form.setText(Ctl::outputFolderBox, folderOf(filePath, form.platform().windows));
    form.setText(Ctl::mapNameBox, fittingValue(contents.mapName, "mapname", leftOut));
    form.setText(Ctl::longNameBox, fittingValue(contents.longName, "longmapname", leftOut));
    if (contents.screenshot) {
        loadMapshotPath(form, fittingValue(*contents.screenshot, "screenshot", leftOut,
                                           *longestText(Ctl::mapshotPathBox)));
    }
    // The game types first: they decide which modifiers can be set, and Specialities and the
    // team modes decide which of a bot's lists can.
    HeldLines held;
    loadGameTypes(form, contents, held);
    loadModifiers(form, contents, held);
    loadPlayerCount(form, contents, leftOut);
    loadBots(form, contents, held, leftOut);

    OpenedFile opened;
    MapInfo written = mapInfoOf(form);
    opened.entriesAtOpen = renderMapText(written, TextLayout::Preview);
    if (contents.headerVersion) {
        opened.headerVersion = writableText(*contents.headerVersion);
    }
    written.headerVersion = contents.headerVersion;
    opened.kept = keptLines(contents, held, written, leftOut);
    form.setOpenedFile(std::move(opened));
    std::stable_sort(leftOut.begin(), leftOut.end(),
                     [](const LeftOutLine& a, const LeftOutLine& b) { return a.line < b.line; });
    return leftOut;
}

}  // namespace plinthor
