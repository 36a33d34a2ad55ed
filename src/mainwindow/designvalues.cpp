// The design values of every control: captions, entries and the state each window opens in.

#include "mainwindow/designvalues.h"

#include "mainwindow/gametypes.h"
#include "mainwindow/optionboxes.h"

#include <string>
#include <vector>

namespace plinthor {

namespace {

// Bot names used by every bot row's name list and by the hidden master list; each row opens on
// entry 0.
const std::vector<std::string> kBotNames = {
    "Jurot",  "4of12", "Munro",   "Suldok", "Operative83", "Voran",  "B'Lor",   "Alaw",   "Picard",
    "Tuvok",  "Chang", "Omag",    "Lurok",  "Krindo",      "Korban", "13of23",  "Riarus", "Stalker",
    "Thrall", "Flonk", "Erastas", "Kleeya", "Telsia",      "Chell",  "Barclay",
};
const std::vector<std::string> kTeams = {"Red", "Blue"};
const std::vector<std::string> kSpecialities = {
    "Medic", "Demolitionist", "Infiltrator", "Sniper", "Heavy Weapons", "Technician",
};
// Mapshot folder entries, with kOtherFolder last as the entry that asks for a folder of the user's
// own; the folder list opens on entry 0.
const std::vector<std::string> kScreenFolders = {
    "mapshots/", "levelshots/", "screenshots/", "maps/", std::string(kOtherFolder),
};

// Builds the recommended-player entries: every count from 1 to 40, then 45 and 50, for 42 entries
// in all. Index n-1 holds n up to 40, so index 15 holds "16".
std::vector<std::string> playerCounts() {
    std::vector<std::string> counts;
    for (int n = 1; n <= 40; ++n) {
        counts.push_back(std::to_string(n));
    }
    counts.push_back("45");
    counts.push_back("50");
    return counts;
}

// Each builder starts from a default Control, so any field it does not set keeps its default:
// enabled, visible, value 0 and no selection.
Control label(std::string caption) {
    Control c;
    c.kind = Kind::Label;
    c.text = std::move(caption);
    return c;
}

Control textBox(std::string text = {}) {
    Control c;
    c.kind = Kind::TextBox;
    c.text = std::move(text);
    return c;
}

Control button(std::string caption) {
    Control c;
    c.kind = Kind::Button;
    c.text = std::move(caption);
    return c;
}

Control checkBox(std::string caption, int value, bool enabled, std::string toolTip) {
    Control c;
    c.kind = Kind::CheckBox;
    c.text = std::move(caption);
    c.value = value;
    c.enabled = enabled;
    c.toolTip = std::move(toolTip);
    return c;
}

// A game-type or modifier box; a modifier opens offered as the start's game types offer it.
Control optionBox(const OptionBox& row, GameTypeSet gameTypesAtStart) {
    // Game-type boxes always open enabled. A modifier opens enabled only when offeredWith accepts
    // it for the full set of game types checked at start, so the modifiers already match the game
    // types before any reaction runs.
    const bool enabled = !isModifier(row) || offeredWith(row, true, gameTypesAtStart);
    return checkBox(std::string(row.caption), row.checkedAtStart ? 1 : 0, enabled,
                    std::string(row.toolTip));
}

// Copies the entries and shows the selected entry's text. selected indexes entries unchecked, so
// it must lie inside the list and the list must not be empty.
Control list(const std::vector<std::string>& entries, int selected, bool enabled = true) {
    Control c;
    c.kind = Kind::ComboBox;
    c.entries = entries;
    c.selected = selected;
    c.text = entries[static_cast<std::size_t>(selected)];
    c.enabled = enabled;
    return c;
}

Control window(std::string caption, bool open) {
    Control c;
    c.kind = Kind::Window;
    c.text = std::move(caption);
    c.visible = open;
    return c;
}

// Takes the control by value and returns it with only visible cleared, so it can wrap any builder.
Control hidden(Control c) {
    c.visible = false;
    return c;
}

Control optionButton(std::string caption, bool selected) {
    Control c;
    c.kind = Kind::OptionButton;
    c.text = std::move(caption);
    c.value = selected ? 1 : 0;
    return c;
}

// The design values of every control, as the windows are created.
}  // namespace

std::vector<Control> designControls(const Platform& platform) {
    // One slot per control, written through indexOf. A control that no set call reaches keeps a
    // default Control: a visible, enabled, empty label.
    std::vector<Control> controls(kControlCount);
    // A later set for the same control replaces the earlier one.
    auto set = [&controls](Ctl c, Control value) { controls[indexOf(c)] = std::move(value); };
    const auto counts = playerCounts();

    set(Ctl::mainWindow, window("Kestrune's Plinthor", true));
    set(Ctl::headerCaption, label(""));
    set(Ctl::mapNameCaption, label("Map Name"));
    set(Ctl::mapNameExample, label("i.e. dm_jumpstation"));
    set(Ctl::mapNameBox, textBox());
    set(Ctl::mapNote, label(""));
    set(Ctl::longNameCaption, label("Long Name"));
    set(Ctl::longNameExample, label("i.e. Jump Station Alpha"));
    set(Ctl::longNameBox, textBox());
    set(Ctl::playersCaption, label("Recommended Players"));
    set(Ctl::playerNumberOption, optionButton("Number", true));
    set(Ctl::playerRangeOption, optionButton("Range", false));
    set(Ctl::playerCountList, list(counts, 15));
    set(Ctl::lastPlayerCountList, hidden(list(counts, 15)));
    set(Ctl::gameTypesCaption, label("Game Types"));
    set(Ctl::modifiersCaption, label("Modifiers"));
    // Gathers the bits of every game-type box checked at start before any box is built. A
    // modifier's enabled state depends on this whole set, not only on the boxes built before it.
    GameTypeSet gameTypesAtStart = 0;
    for (const OptionBox& row : kOptionBoxes) {
        if (row.gameType && row.checkedAtStart) {
            gameTypesAtStart |= bitOf(*row.gameType);
        }
    }
    // Rows without a game type add nothing to the set above, but they are built here with the
    // rest.
    for (const OptionBox& row : kOptionBoxes) {
        set(row.box, optionBox(row, gameTypesAtStart));
    }
    set(Ctl::botsCaption, label("Bot Support - Choose Your Bots"));
    set(Ctl::botEnableHead, label("Enable"));
    set(Ctl::botNameHead, label("Bot Name"));
    set(Ctl::botTeamHead, label("Team"));
    set(Ctl::botSpecialityHead, label("Speciality"));
    // Bot rows are numbered from 1 to kBotRows. Each opens with an unchecked, enabled check box
    // and with its name, team and speciality lists disabled on their first entry.
    for (int k = 1; k <= kBotRows; ++k) {
        set(botCheckBox(k), checkBox("", 0, true, ""));
        set(botNameBox(k), list(kBotNames, 0, false));
        set(botTeamBox(k), list(kTeams, 0, false));
        set(botSpecialityBox(k), list(kSpecialities, 0, false));
    }
    set(Ctl::randomiseBotsButton, button("Randomise Bots"));
    set(Ctl::resetBotsButton, button("Reset Bots"));
    set(Ctl::randomisedNote, label("Randomised 0 times"));
    set(Ctl::botsAvailableNote, label("Number of Bots Available:- 0"));
    set(Ctl::mapshotCaption, label("Mapshot"));
    set(Ctl::mapshotNote, label(""));
    set(Ctl::mapshotFolderCaption, label("Folder"));
    set(Ctl::mapshotFolderList, list(kScreenFolders, 0));
    // The custom folder box opens both hidden and disabled, while its example label below keeps
    // the default visibility.
    Control customFolder = hidden(textBox());
    customFolder.enabled = false;
    set(Ctl::customFolderBox, customFolder);
    set(Ctl::customFolderExample, label("i.e. levelpics/mylevel/"));
    set(Ctl::mapshotFileCaption, label("File Name"));
    set(Ctl::mapshotFileBox, textBox());
    set(Ctl::mapshotFileExample, label("i.e. dm_jumpstation.tga"));
    set(Ctl::mapshotPathCaption, label("Complete Path"));
    set(Ctl::mapshotPathBox, textBox());
    set(Ctl::makeFileButton, button("Make MNI File"));
    set(Ctl::viewCodeButton, button("View Code"));
    set(Ctl::resetFieldsButton, button("Reset Fields"));
    set(Ctl::exitButton, button("E&xit"));
    set(Ctl::outputFolderCaption, label("MNI Output Path"));
    set(Ctl::outputFolderBox, textBox(platform.defaultOutputFolder()));
    set(Ctl::outputFolderBrowseButton, button("..."));
    set(Ctl::gameFolderCaption, label("Game Data Folder"));
    set(Ctl::gameFolderBox, textBox());
    set(Ctl::gameFolderBrowseButton, button("..."));
    set(Ctl::openFileButton, button("Open MNI File..."));
    set(Ctl::startFolderCheckBox, checkBox("Start in this output folder", 0, true, ""));
    set(Ctl::viewMapshotButton, button("View Mapshot..."));
    set(Ctl::botNameMasterList, hidden(list(kBotNames, 0)));
    set(Ctl::botTeamMasterList, hidden(list(kTeams, 0)));
    set(Ctl::botSpecialityMasterList, hidden(list(kSpecialities, 0)));
    set(Ctl::quoteLabel, hidden(label("\"")));

    set(Ctl::previewWindow, window("View Code", false));
    set(Ctl::previewTextBox, textBox("Data Output\r\n"));
    set(Ctl::previewPathCaption, label("Outputting File To:-"));
    set(Ctl::previewPathLabel, label("Blah!"));
    set(Ctl::previewReturnButton, button("Return"));
    set(Ctl::previewWriteButton, button("Write MNI File"));

    set(Ctl::folderWindow, window("Open Folder Path", false));
    // The drive and directory lists open with no entries; the design values give them only their
    // kind.
    Control drives;
    drives.kind = Kind::DriveList;
    set(Ctl::folderDriveList, drives);
    Control directories;
    directories.kind = Kind::DirList;
    set(Ctl::folderDirectoryList, directories);
    set(Ctl::folderUseButton, button("&Use Folder Path"));
    set(Ctl::folderCancelButton, button("&Cancel"));
    return controls;
}

}  // namespace plinthor
