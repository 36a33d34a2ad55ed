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

// A list's entries, the chosen one its text.
void offerEntries(Control& list, const std::vector<std::string>& entries, int selected,
                  bool enabled = true) {
    list.entries = entries;
    list.selected = selected;
    list.text = entries[static_cast<std::size_t>(selected)];
    list.enabled = enabled;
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
    auto at = [&controls](Ctl c) -> Control& { return controls[indexOf(c)]; };

    // The side windows open closed.
    at(Ctl::previewWindow).visible = false;
    at(Ctl::folderWindow).visible = false;

    at(Ctl::playerNumberOption).value = 1;
    const auto counts = playerCounts();
    offerEntries(at(Ctl::playerCountList), counts, 15);
    offerEntries(at(Ctl::lastPlayerCountList), counts, 15);
    at(Ctl::lastPlayerCountList).visible = false;

    const GameTypeSet atStart = gameTypesAtStart();
    for (const OptionBox& row : kOptionBoxes) {
        setOptionBox(at(row.box), row, atStart);
    }

    for (int k = 1; k <= kBotRows; ++k) {
        offerEntries(at(botNameBox(k)), kBotNames, 0, false);
        offerEntries(at(botTeamBox(k)), kTeams, 0, false);
        offerEntries(at(botSpecialityBox(k)), kSpecialities, 0, false);
    }
    // The master lists and the quote label exist for the rules only and are never shown.
    offerEntries(at(Ctl::botNameMasterList), kBotNames, 0);
    offerEntries(at(Ctl::botTeamMasterList), kTeams, 0);
    offerEntries(at(Ctl::botSpecialityMasterList), kSpecialities, 0);
    for (Ctl hidden : {Ctl::botNameMasterList, Ctl::botTeamMasterList, Ctl::botSpecialityMasterList,
                       Ctl::quoteLabel}) {
        at(hidden).visible = false;
    }

    offerEntries(at(Ctl::mapshotFolderList), kScreenFolders, 0);
    // The custom folder shows only for "Other...".
    at(Ctl::customFolderBox).visible = false;
    at(Ctl::customFolderBox).enabled = false;

    at(Ctl::outputFolderBox).text = platform.defaultOutputFolder();
    return controls;
}

}  // namespace plinthor
