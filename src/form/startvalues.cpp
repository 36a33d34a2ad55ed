// The values every control starts with: captions, entries and the state each window opens in.

#include "form/startvalues.h"

#include "form/optionboxes.h"
#include "mapfile/usertext.h"

#include <string>
#include <vector>

namespace plinthor {

namespace {

const std::vector<std::string> kBotNames = {
    "Jurot",  "4of12", "Munro",   "Suldok", "Operative83", "Voran",  "B'Lor",   "Alaw",   "Picard",
    "Tuvok",  "Chang", "Omag",    "Lurok",  "Krindo",      "Korban", "13of23",  "Riarus", "Stalker",
    "Thrall", "Flonk", "Erastas", "Kleeya", "Telsia",      "Chell",  "Barclay",
};
const std::vector<std::string> kTeams = {"Red", "Blue"};
const std::vector<std::string> kSpecialities = {
    "Medic", "Demolitionist", "Infiltrator", "Sniper", "Heavy Weapons", "Technician",
};
// What the pack window's table lists: every file, or those of one status.
const std::vector<std::string> kPackShows = {
    PLINTHOR_TEXT("plinthor", "All"),     PLINTHOR_TEXT("plinthor", "Pack"),
    PLINTHOR_TEXT("plinthor", "Stock"),   PLINTHOR_TEXT("plinthor", "Elsewhere"),
    PLINTHOR_TEXT("plinthor", "Missing"),
};
const std::vector<std::string> kScreenFolders = {
    "mapshots/", "levelshots/", "screenshots/", "maps/", std::string(kOtherFolder),
};

std::vector<std::string> playerCounts() {
    std::vector<std::string> counts;
    for (int n = 1; n <= 40; ++n) {
        counts.push_back(std::to_string(n));
    }
    counts.push_back("45");
    counts.push_back("50");
    return counts;
}

// Every control as its row describes it: its kind, and its caption or a box's first text.
std::vector<Control> describedControls() {
    std::vector<Control> controls(kControlCount);
    for (const ControlRow& row : kControlRows) {
        Control& c = controls[indexOf(row.control)];
        c.kind = row.kind;
        c.text = std::string(row.caption);
    }
    return controls;
}

// What a control holds as its window opens besides its row's caption: one of the lists, the
// chosen entry its text, or the platform's own output folder.
enum class Holds : unsigned char {
    Caption,
    PlayerCounts,
    BotNames,
    Teams,
    Specialities,
    MapshotFolders,
    OutputFolder,
    PackShows,
};

// The design value of a control, or of that control of every bot row: every control it leaves
// out holds its caption, 0, enabled and shown; the game types and modifiers are the option boxes'
// own table's.
struct DesignValue {
    Ctl control;  // for every bot row, the first row's
    bool everyBotRow;
    Holds holds;
    int chosen;  // a list's chosen entry
    int value;   // a check box's, or 1 for a selected option button
    bool enabled;
    bool visible;
};

constexpr bool kEveryRow = true;
constexpr bool kOne = false;
constexpr int kNone = -1;
constexpr bool kEnabled = true;
constexpr bool kDisabled = false;
constexpr bool kShown = true;
constexpr bool kHidden = false;

// clang-format off
constexpr DesignValue kDesignValues[] = {
    // control                     rows       holds                   chosen value enabled    visible
    // The side windows open closed.
    {Ctl::previewWindow,           kOne,      Holds::Caption,         kNone, 0,    kEnabled,  kHidden},
    {Ctl::folderWindow,            kOne,      Holds::Caption,         kNone, 0,    kEnabled,  kHidden},
    {Ctl::packWindow,              kOne,      Holds::Caption,         kNone, 0,    kEnabled,  kHidden},
    // Packing waits for the game data folder to show the map; the pack window for its plan.
    {Ctl::packMapButton,           kOne,      Holds::Caption,         kNone, 0,    kDisabled, kShown},
    {Ctl::packShowList,            kOne,      Holds::PackShows,       0,     0,    kEnabled,  kShown},
    {Ctl::packWarnings,            kOne,      Holds::Caption,         kNone, 0,    kEnabled,  kHidden},
    {Ctl::packProgress,            kOne,      Holds::Caption,         kNone, 0,    kEnabled,  kHidden},
    {Ctl::packWriteButton,         kOne,      Holds::Caption,         kNone, 0,    kDisabled, kShown},
    {Ctl::packCancelButton,        kOne,      Holds::Caption,         kNone, 0,    kDisabled, kShown},
    {Ctl::playerNumberOption,      kOne,      Holds::Caption,         kNone, 1,    kEnabled,  kShown},
    // Both counts "16".
    {Ctl::playerCountList,         kOne,      Holds::PlayerCounts,    15,    0,    kEnabled,  kShown},
    {Ctl::lastPlayerCountList,     kOne,      Holds::PlayerCounts,    15,    0,    kEnabled,  kHidden},
    {Ctl::botNameBox1,             kEveryRow, Holds::BotNames,        0,     0,    kDisabled, kShown},
    {Ctl::botTeamBox1,             kEveryRow, Holds::Teams,           0,     0,    kDisabled, kShown},
    {Ctl::botSpecialityBox1,       kEveryRow, Holds::Specialities,    0,     0,    kDisabled, kShown},
    // The master lists and the quote label exist for the rules only and are never shown.
    {Ctl::botNameMasterList,       kOne,      Holds::BotNames,        0,     0,    kEnabled,  kHidden},
    {Ctl::botTeamMasterList,       kOne,      Holds::Teams,           0,     0,    kEnabled,  kHidden},
    {Ctl::botSpecialityMasterList, kOne,      Holds::Specialities,    0,     0,    kEnabled,  kHidden},
    {Ctl::quoteLabel,              kOne,      Holds::Caption,         kNone, 0,    kEnabled,  kHidden},
    {Ctl::mapshotFolderList,       kOne,      Holds::MapshotFolders,  0,     0,    kEnabled,  kShown},
    // The custom folder shows only for "Other...".
    {Ctl::customFolderBox,         kOne,      Holds::Caption,         kNone, 0,    kDisabled, kHidden},
    {Ctl::outputFolderBox,         kOne,      Holds::OutputFolder,    kNone, 0,    kEnabled,  kShown},
};
// clang-format on

const std::vector<std::string>& entriesOf(Holds holds) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> counts = playerCounts();
    switch (holds) {
        case Holds::PlayerCounts:
            return counts;
        case Holds::BotNames:
            return kBotNames;
        case Holds::Teams:
            return kTeams;
        case Holds::Specialities:
            return kSpecialities;
        case Holds::MapshotFolders:
            return kScreenFolders;
        case Holds::PackShows:
            return kPackShows;
        case Holds::Caption:
        case Holds::OutputFolder:
            break;
    }
    return none;
}

void setDesignValue(Control& c, const DesignValue& design, const Platform& platform) {
    const std::vector<std::string>& entries = entriesOf(design.holds);
    if (!entries.empty()) {
        // A list's chosen entry is its text.
        c.entries = entries;
        c.selected = design.chosen;
        c.text = entries[static_cast<std::size_t>(design.chosen)];
    } else if (design.holds == Holds::OutputFolder) {
        c.text = platform.defaultOutputFolder();
    }
    c.value = design.value;
    c.enabled = design.enabled;
    c.visible = design.visible;
}

GameTypeSet gameTypesAtStart() {
    GameTypeSet checked = 0;
    for (const OptionBox& row : kOptionBoxes) {
        if (row.gameType && row.checkedAtStart) {
            checked |= bitOf(*row.gameType);
        }
    }
    return checked;
}

// A game-type or modifier box; a modifier opens offered as the start's game types offer it.
void setOptionBox(Control& box, const OptionBox& row, GameTypeSet atStart) {
    box.value = row.checkedAtStart ? 1 : 0;
    box.enabled = !isModifier(row) || offeredWith(row, true, atStart);
    box.toolTip = std::string(row.toolTip);
}

}  // namespace

std::vector<Control> controlsAtStart(const Platform& platform) {
    std::vector<Control> controls = describedControls();
    for (const DesignValue& design : kDesignValues) {
        for (int k = 1; k <= (design.everyBotRow ? kBotRows : 1); ++k) {
            setDesignValue(controls[indexOf(inBotRow(design.control, k))], design, platform);
        }
    }
    const GameTypeSet atStart = gameTypesAtStart();
    for (const OptionBox& row : kOptionBoxes) {
        setOptionBox(controls[indexOf(row.box)], row, atStart);
    }
    return controls;
}

}  // namespace plinthor
