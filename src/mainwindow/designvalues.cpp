// The design values of every control: captions, entries and the state each window opens in.

#include "mainwindow/designvalues.h"

#include "mainwindow/gametypes.h"
#include "mainwindow/optionboxes.h"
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
    const bool enabled = !isModifier(row) || offeredWith(row, true, gameTypesAtStart);
    return checkBox(std::string(row.caption), row.checkedAtStart ? 1 : 0, enabled,
                    std::string(row.toolTip));
}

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
    std::vector<Control> controls(kControlCount);
    auto set = [&controls](Ctl c, Control value) { controls[indexOf(c)] = std::move(value); };
    const auto counts = playerCounts();

    set(Ctl::frmmaketextfiles, window(PLINTHOR_TEXT("plinthor", "Kestrune's Plinthor"), true));
    set(Ctl::Label12, label(""));
    set(Ctl::Label2, label(PLINTHOR_TEXT("plinthor", "Map Name")));
    set(Ctl::Label15, label(PLINTHOR_TEXT("plinthor", "i.e. dm_jumpstation")));
    set(Ctl::txtMapName, textBox());
    set(Ctl::lblmapnote, label(""));
    set(Ctl::Label3, label(PLINTHOR_TEXT("plinthor", "Long Name")));
    set(Ctl::Label17, label(PLINTHOR_TEXT("plinthor", "i.e. Jump Station Alpha")));
    set(Ctl::txtLongName, textBox());
    set(Ctl::Label19, label(PLINTHOR_TEXT("plinthor", "Recommended Players")));
    set(Ctl::optbotnumber, optionButton(PLINTHOR_TEXT("plinthor", "Number"), true));
    set(Ctl::optbotrange, optionButton(PLINTHOR_TEXT("plinthor", "Range"), false));
    set(Ctl::cmbbotnumber, list(counts, 15));
    set(Ctl::cmbbotnumber2, hidden(list(counts, 15)));
    set(Ctl::Label6, label(PLINTHOR_TEXT("plinthor", "Game Types")));
    set(Ctl::Label21, label(PLINTHOR_TEXT("plinthor", "Modifiers")));
    GameTypeSet gameTypesAtStart = 0;
    for (const OptionBox& row : kOptionBoxes) {
        if (row.gameType && row.checkedAtStart) {
            gameTypesAtStart |= bitOf(*row.gameType);
        }
    }
    for (const OptionBox& row : kOptionBoxes) {
        set(row.box, optionBox(row, gameTypesAtStart));
    }
    set(Ctl::Label7, label(PLINTHOR_TEXT("plinthor", "Bot Support - Choose Your Bots")));
    set(Ctl::Label10, label(PLINTHOR_TEXT("plinthor", "Enable")));
    set(Ctl::Label4, label(PLINTHOR_TEXT("plinthor", "Bot Name")));
    set(Ctl::Label8, label(PLINTHOR_TEXT("plinthor", "Team")));
    set(Ctl::Label9, label(PLINTHOR_TEXT("plinthor", "Speciality")));
    for (int k = 1; k <= kBotRows; ++k) {
        set(chkbot(k), checkBox("", 0, true, ""));
        set(cmbbotname(k), list(kBotNames, 0, false));
        set(cmbbotteam(k), list(kTeams, 0, false));
        set(cmbbotspec(k), list(kSpecialities, 0, false));
    }
    set(Ctl::cmdrnd, button(PLINTHOR_TEXT("plinthor", "Randomise Bots")));
    set(Ctl::cmdresetbots, button(PLINTHOR_TEXT("plinthor", "Reset Bots")));
    set(Ctl::Label5, label(PLINTHOR_TEXT("plinthor", "Randomised 0 times")));
    set(Ctl::lblnumberofbots, label(PLINTHOR_TEXT("plinthor", "Number of Bots Available:- 0")));
    set(Ctl::Label16, label(PLINTHOR_TEXT("plinthor", "Mapshot")));
    set(Ctl::lblmapshotnote, label(""));
    set(Ctl::Label20, label(PLINTHOR_TEXT("plinthor", "Folder")));
    set(Ctl::cmbscreenlist, list(kScreenFolders, 0));
    Control customFolder = hidden(textBox());
    customFolder.enabled = false;
    set(Ctl::txtfolderpath2, customFolder);
    set(Ctl::Label14, label(PLINTHOR_TEXT("plinthor", "i.e. levelpics/mylevel/")));
    set(Ctl::Label13, label(PLINTHOR_TEXT("plinthor", "File Name")));
    set(Ctl::txtfilename, textBox());
    set(Ctl::Label11, label(PLINTHOR_TEXT("plinthor", "i.e. dm_jumpstation.tga")));
    set(Ctl::Label18, label(PLINTHOR_TEXT("plinthor", "Complete Path")));
    set(Ctl::txtcompletepath, textBox());
    set(Ctl::cmdmakefile, button(PLINTHOR_TEXT("plinthor", "Make MNI File")));
    set(Ctl::cmdviewtext, button(PLINTHOR_TEXT("plinthor", "View Code")));
    set(Ctl::cmdreset, button(PLINTHOR_TEXT("plinthor", "Reset Fields")));
    set(Ctl::cmdexit, button(PLINTHOR_TEXT("plinthor", "E&xit")));
    set(Ctl::Label1, label(PLINTHOR_TEXT("plinthor", "MNI Output Path")));
    set(Ctl::txtfolderpath, textBox(platform.defaultOutputFolder()));
    set(Ctl::Command4, button("..."));
    set(Ctl::lblgamefolder, label(PLINTHOR_TEXT("plinthor", "Game Data Folder")));
    set(Ctl::txtgamefolder, textBox());
    set(Ctl::cmdgamefolder, button("..."));
    set(Ctl::cmdopen, button(PLINTHOR_TEXT("plinthor", "Open MNI File...")));
    set(Ctl::chkstartfolder,
        checkBox(PLINTHOR_TEXT("plinthor", "Start in this output folder"), 0, true, ""));
    set(Ctl::cmdviewmapshot, button(PLINTHOR_TEXT("plinthor", "View Mapshot...")));
    set(Ctl::cmbbotname, hidden(list(kBotNames, 0)));
    set(Ctl::cmbbotteam, hidden(list(kTeams, 0)));
    set(Ctl::cmbbotspec, hidden(list(kSpecialities, 0)));
    set(Ctl::q, hidden(label("\"")));

    set(Ctl::frmTextView, window(PLINTHOR_TEXT("plinthor", "View Code"), false));
    set(Ctl::txtoutput, textBox("Data Output\r\n"));
    set(Ctl::lbloutput1, label(PLINTHOR_TEXT("plinthor", "Outputting File To:-")));
    set(Ctl::lbloutput2, label("Blah!"));
    set(Ctl::cmdReturn, button(PLINTHOR_TEXT("plinthor", "Return")));
    set(Ctl::cmdWrite, button(PLINTHOR_TEXT("plinthor", "Write MNI File")));

    set(Ctl::frmopenfolder, window(PLINTHOR_TEXT("plinthor", "Open Folder Path"), false));
    Control drives;
    drives.kind = Kind::DriveList;
    set(Ctl::Drive1, drives);
    Control directories;
    directories.kind = Kind::DirList;
    set(Ctl::Dir1, directories);
    set(Ctl::cmduse, button(PLINTHOR_TEXT("plinthor", "&Use Folder Path")));
    set(Ctl::cmdcancel, button(PLINTHOR_TEXT("plinthor", "&Cancel")));
    return controls;
}

}  // namespace plinthor
