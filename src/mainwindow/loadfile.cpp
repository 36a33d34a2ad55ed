#include "mainwindow/loadfile.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

#include "mainwindow/commands.h"
#include "mainwindow/designvalues.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/formstate.h"
#include "mainwindow/knownfiles.h"
#include "mainwindow/mapshotpath.h"
#include "mainwindow/optionboxes.h"
#include "mapfile/encoding.h"
#include "mapfile/lettercase.h"
#include "mapfile/mapreader.h"
#include "mapfile/maptext.h"
#include "mapfile/textcut.h"

namespace plinthor {

namespace {

constexpr std::string_view kLeftOutTitle = "Some Lines Left Out!";
constexpr std::string_view kReplaceTitle = "Open MNI File";
// The entries as the file would hold them, when last written or opened, and as the program
// started.
const std::string kEntriesWritten = "entries written";
const std::string kEntriesAtStart = "entries at start";
// A box of thousands of lines helps nobody: the rest are counted instead.
constexpr std::size_t kMostListedLines = 30;
// Lines and values are shown in the list up to this many bytes.
constexpr std::size_t kLongestShownText = 60;

std::string entriesText(const FormState& form) {
    return renderMapText(mapInfoOf(form), TextLayout::Preview);
}

// Asked before entries not written yet are replaced; true when they may be.
bool mayReplaceEntries(FormState& form) {
    if (!entriesUnwritten(form)) {
        return true;
    }
    const std::string& mapName = form.text(Ctl::txtMapName);
    return form.ask(std::string(kReplaceTitle),
                    "Replace the entries " + (mapName.empty() ? "of the form" : "of " + mapName) +
                        ", which are not written yet?");
}

std::string shownValue(std::string_view keyword, const std::string& value) {
    return std::string(keyword) + " \"" + shortenedText(value, kLongestShownText) + "\"";
}

template <std::size_t N>
std::optional<std::size_t> findKeyword(const std::array<std::string_view, N>& keywords,
                                       std::string_view value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (equalsIgnoringCase(keywords[i], value)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> entryIndex(const std::vector<std::string>& entries, std::string_view text) {
    const auto found = std::find(entries.begin(), entries.end(), text);
    if (found == entries.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - entries.begin());
}

// The value as the form can hold it: without the characters a file can not hold, each listed.
std::string fittingValue(const Located<std::string>& located, std::string_view keyword,
                         std::vector<LeftOutLine>& leftOut) {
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
                       std::string("a map information file can not hold the character") +
                           (one ? " " : "s ") + listed + ", loaded without " +
                           (one ? "it" : "them")});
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
    std::string text = "The File " + path + " has been opened, but the form can not hold " +
                       (one ? "this line" : "these lines") + " of it:";
    for (std::size_t i = 0; i < leftOut.size() && i < kMostListedLines; ++i) {
        const LeftOutLine& entry = leftOut[i];
        text += "\r\nline " + std::to_string(entry.line) + ": " + entry.shown + ": " + entry.reason;
    }
    if (leftOut.size() > kMostListedLines) {
        text += "\r\n... and " + std::to_string(leftOut.size() - kMostListedLines) + " more.";
    }
    text += std::string("\r\nWriting the file will leave ") + (one ? "it" : "them") + " out.";
    return text;
}

// A folder of the list where the path starts with one, else "Other..." with the path's folder,
// even an empty one: the parts compose the path again, whatever it is.
void loadMapshotPath(FormState& form, const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    const std::string folder =
        separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    const std::optional<int> entry = entryIndex(form.control(Ctl::cmbscreenlist).entries, folder);
    if (entry && folder != kOtherFolder) {
        form.selectEntry(Ctl::cmbscreenlist, *entry);
    } else {
        chooseCustomFolder(form, folder);
    }
    form.setText(Ctl::txtfilename, path.substr(folder.size()));
}

// The line that gives each keyword first, or nullptr; every other line is left out, unknown or
// given again. lineKeyword is the file's keyword of such lines ("gametype"), kind what the user
// calls their values ("game type").
template <std::size_t N>
std::array<const Located<std::string>*, N> givenKeywords(
    const std::vector<Located<std::string>>& lines, const std::array<std::string_view, N>& keywords,
    std::string_view lineKeyword, std::string_view kind, std::vector<LeftOutLine>& leftOut) {
    std::array<const Located<std::string>*, N> given{};
    for (const Located<std::string>& line : lines) {
        const std::optional<std::size_t> known = findKeyword(keywords, line.value);
        if (!known) {
            leftOut.push_back({line.line, shownValue(lineKeyword, line.value),
                               "not a " + std::string(kind) + " the form knows"});
        } else if (given[*known] != nullptr) {
            leftOut.push_back({line.line, shownValue(lineKeyword, line.value),
                               "already given on line " + std::to_string(given[*known]->line)});
        } else {
            given[*known] = &line;
        }
    }
    return given;
}

void loadGameTypes(FormState& form, const MapFileContents& contents,
                   std::vector<LeftOutLine>& leftOut) {
    const auto given =
        givenKeywords(contents.gametypes, kGameTypeKeywords, "gametype", "game type", leftOut);
    for (const OptionBox& row : kOptionBoxes) {
        if (row.gameType) {
            form.setValue(row.box,
                          given[static_cast<std::size_t>(*row.gameType)] != nullptr ? 1 : 0);
        }
    }
}

void loadModifiers(FormState& form, const MapFileContents& contents,
                   std::vector<LeftOutLine>& leftOut) {
    const auto given =
        givenKeywords(contents.modifiers, kModifierKeywords, "modifier", "modifier", leftOut);
    constexpr std::string_view kNotOffered = "the file's game types do not offer it";
    // In the file's order, so the lines left out are listed in it.
    for (std::size_t i = 0; i < kModifierKeywords.size(); ++i) {
        for (const OptionBox& row : kOptionBoxes) {
            if (row.modifier != static_cast<ModifierKeyword>(i)) {
                continue;
            }
            const bool wanted = given[i] != nullptr;
            if (wanted && !form.enabled(row.box)) {
                leftOut.push_back({given[i]->line, shownValue("modifier", given[i]->value),
                                   std::string(kNotOffered)});
            }
            form.setValue(row.box, wanted && form.enabled(row.box) ? 1 : 0);
        }
    }
    const bool specialities = contents.specialtiesLine.has_value();
    if (specialities && !form.enabled(Ctl::chkSPEC)) {
        leftOut.push_back({*contents.specialtiesLine, "specialties", std::string(kNotOffered)});
    }
    form.setValue(Ctl::chkSPEC, specialities && form.enabled(Ctl::chkSPEC) ? 1 : 0);
}

// "16" picks a number, "8-16" a range; both ends must be entries of the lists.
void loadPlayerCount(FormState& form, const MapFileContents& contents,
                     std::vector<LeftOutLine>& leftOut) {
    if (!contents.recommendedPlayers) {
        return;
    }
    const Located<std::string>& players = *contents.recommendedPlayers;
    const std::string& value = players.value;
    const std::size_t dash = value.find('-');
    if (dash == std::string::npos) {
        if (const auto count = entryIndex(form.control(Ctl::cmbbotnumber).entries, value)) {
            form.select(Ctl::optbotnumber, true);
            form.selectEntry(Ctl::cmbbotnumber, *count);
            return;
        }
    } else {
        const auto first =
            entryIndex(form.control(Ctl::cmbbotnumber).entries, value.substr(0, dash));
        const auto last =
            entryIndex(form.control(Ctl::cmbbotnumber2).entries, value.substr(dash + 1));
        if (first && last) {
            form.select(Ctl::optbotrange, true);
            form.selectEntry(Ctl::cmbbotnumber, *first);
            form.selectEntry(Ctl::cmbbotnumber2, *last);
            return;
        }
    }
    leftOut.push_back({players.line, shownValue("recommendedplayers", value),
                       "not a player count, or a range of two, that the lists hold"});
}

void loadBots(FormState& form, const MapFileContents& contents, std::vector<LeftOutLine>& leftOut) {
    // An entry of the list is chosen; any other text is typed, as a user could.
    auto chooseOrType = [&form](Ctl list, const std::string& text) {
        if (const auto entry = entryIndex(form.control(list).entries, text)) {
            form.selectEntry(list, *entry);
        } else {
            form.setText(list, text);
        }
    };
    int k = 0;
    for (const ReadBot& bot : contents.bots) {
        if (k == kBotRows) {
            leftOut.push_back({bot.line, "BotAssignment " + shownValue("name", bot.name.value),
                               "the form holds " + std::to_string(kBotRows) + " bots"});
            continue;
        }
        ++k;
        form.setValue(chkbot(k), 1);
        chooseOrType(cmbbotname(k), fittingValue(bot.name, "name", leftOut));
        if (bot.team) {
            const Located<std::string>& team = *bot.team;
            const std::vector<std::string>& teams = form.control(cmbbotteam(k)).entries;
            const auto entry = std::find_if(teams.begin(), teams.end(), [&](const std::string& t) {
                return equalsIgnoringCase(t, team.value);
            });
            if (entry == teams.end()) {
                leftOut.push_back(
                    {team.line, shownValue("team", team.value), "a team other than Red or Blue"});
            } else if (!form.enabled(cmbbotteam(k))) {
                leftOut.push_back({team.line, shownValue("team", team.value),
                                   "none of the file's game types is played in teams"});
            } else {
                form.selectEntry(cmbbotteam(k), static_cast<int>(entry - teams.begin()));
            }
        }
        if (bot.speciality) {
            const Located<std::string>& speciality = *bot.speciality;
            if (!form.enabled(cmbbotspec(k))) {
                leftOut.push_back({speciality.line, shownValue("specialty", speciality.value),
                                   "the Specialities modifier is not on"});
            } else {
                chooseOrType(cmbbotspec(k), fittingValue(speciality, "specialty", leftOut));
            }
        }
    }
}

}  // namespace

void keepEntriesAsWritten(FormState& form) {
    std::string& atStart = form.memo(kEntriesAtStart);
    form.memo(kEntriesWritten) = entriesText(form);
    if (atStart.empty()) {
        atStart = form.memo(kEntriesWritten);
    }
    // The window's title bar marks entries not written; it hears of the change through its
    // window's control.
    form.editWithoutReaction(Ctl::frmmaketextfiles);
}

bool entriesUnwritten(const FormState& form) {
    // A form made without its load step holds only what it was given.
    const std::string written = form.memo(kEntriesWritten);
    if (written.empty()) {
        return false;
    }
    const std::string now = entriesText(form);
    return now != written && now != form.memo(kEntriesAtStart);
}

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
    if (const UserAction refusal = form.reach(Ctl::frmmaketextfiles); refusal != UserAction::Done) {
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
        form.showMessage(MessageIcon::Critical, "Error!",
                         readFailureMessage(path, outcome) + "\r\nThe form has not been changed.");
        return false;
    }
    FormState::Batch batch(form);
    const std::vector<LeftOutLine> leftOut = loadMapContents(form, *outcome.contents, path);
    rememberKnownFile(form, path);
    keepEntriesAsWritten(form);
    if (form.services().mapFileUsed) {
        form.services().mapFileUsed(path);
    }
    if (!leftOut.empty()) {
        form.showMessage(MessageIcon::Information, std::string(kLeftOutTitle),
                         leftOutMessage(path, leftOut));
    }
    return true;
}

std::vector<LeftOutLine> loadMapContents(FormState& form, const MapFileContents& contents,
                                         const std::string& filePath) {
    FormState::Batch batch(form);
    std::vector<LeftOutLine> leftOut;
    for (const SkippedLine& skipped : contents.skipped) {
        leftOut.push_back(
            {skipped.line, shortenedText(skipped.text, kLongestShownText), skipped.reason});
    }
    // From the lock's release and the reset entries, so that nothing of the map before stays and
    // every rule below runs from the state the user would start from.
    form.setValue(Ctl::chkrpg, 0);
    resetFields(form);
    form.setText(Ctl::txtfolderpath, folderOf(filePath, form.platform().windows));
    form.setText(Ctl::txtMapName, fittingValue(contents.mapName, "mapname", leftOut));
    form.setText(Ctl::txtLongName, fittingValue(contents.longName, "longmapname", leftOut));
    if (contents.screenshot) {
        loadMapshotPath(form, fittingValue(*contents.screenshot, "screenshot", leftOut));
    }
    // The game types first: they decide which modifiers can be set, and Specialities and the
    // team modes decide which of a bot's lists can.
    loadGameTypes(form, contents, leftOut);
    loadModifiers(form, contents, leftOut);
    loadPlayerCount(form, contents, leftOut);
    loadBots(form, contents, leftOut);
    std::stable_sort(leftOut.begin(), leftOut.end(),
                     [](const LeftOutLine& a, const LeftOutLine& b) { return a.line < b.line; });
    return leftOut;
}

}  // namespace plinthor
