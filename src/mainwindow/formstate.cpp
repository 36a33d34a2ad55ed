#include "mainwindow/formstate.h"

#include <QDir>

#include <algorithm>
#include <cmath>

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
    "mapshots/", "levelshots/", "screenshots/", "maps/", "Other...",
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

// A game-type or modifier box, whose tool tip repeats its caption.
Control optionBox(const std::string& caption, int value, bool enabled) {
    return checkBox(caption, value, enabled, caption);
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
std::vector<Control> designControls(const Platform& platform) {
    std::vector<Control> controls(kControlCount);
    auto set = [&controls](Ctl c, Control value) { controls[indexOf(c)] = std::move(value); };
    const auto counts = playerCounts();

    set(Ctl::frmmaketextfiles, window("Kestrune's Plinthor", true));
    set(Ctl::Label12, label(""));
    set(Ctl::Label2, label("Map Name"));
    set(Ctl::Label15, label("i.e. dm_jumpstation"));
    set(Ctl::txtMapName, textBox());
    set(Ctl::Label3, label("Long Name"));
    set(Ctl::Label17, label("i.e. Jump Station Alpha"));
    set(Ctl::txtLongName, textBox());
    set(Ctl::Label19, label("Recommended Players"));
    set(Ctl::optbotnumber, optionButton("Number", true));
    set(Ctl::optbotrange, optionButton("Range", false));
    set(Ctl::cmbbotnumber, list(counts, 15));
    set(Ctl::cmbbotnumber2, hidden(list(counts, 15)));
    set(Ctl::Label6, label("Game Types"));
    set(Ctl::chkHM, optionBox("Holomatch", 1, true));
    set(Ctl::chkTH, optionBox("Team Holomatch", 0, true));
    set(Ctl::chkBD, optionBox("Bomb Diffusion", 0, true));
    set(Ctl::chkCTF, checkBox("Capture the Flag", 0, true, ""));
    set(Ctl::chkrpg, checkBox("RPG", 0, true, ""));
    set(Ctl::Label21, label("Modifiers"));
    set(Ctl::chkAHAND, checkBox("Handicap", 1, true, "Auto Handicap"));
    set(Ctl::chkDIS, checkBox("Disintegration", 1, true, "Disintergration"));
    set(Ctl::chkAHERO, optionBox("Action Hero", 1, true));
    set(Ctl::chkWS, optionBox("Weapon Score", 1, true));
    set(Ctl::chkELIM, optionBox("Elimination", 1, true));
    set(Ctl::chkSPEC, optionBox("Specialities", 0, false));
    set(Ctl::chkPS, optionBox("Power Struggle", 0, false));
    set(Ctl::chkCP, optionBox("Control Points", 0, false));
    set(Ctl::chkOF, optionBox("One Flag", 0, false));
    set(Ctl::Label7, label("Bot Support - Choose Your Bots"));
    set(Ctl::Label10, label("Enable"));
    set(Ctl::Label4, label("Bot Name"));
    set(Ctl::Label8, label("Team"));
    set(Ctl::Label9, label("Speciality"));
    for (int k = 1; k <= kBotRows; ++k) {
        set(chkbot(k), checkBox("", 0, true, ""));
        set(cmbbotname(k), list(kBotNames, 0, false));
        set(cmbbotteam(k), list(kTeams, 0, false));
        set(cmbbotspec(k), list(kSpecialities, 0, false));
    }
    set(Ctl::cmdrnd, button("Randomise Bots"));
    set(Ctl::cmdresetbots, button("Reset Bots"));
    set(Ctl::Label5, label("Randomised 0 times"));
    set(Ctl::lblnumberofbots, label("Number of Bots Available:- 0"));
    set(Ctl::Label16, label("Mapshot"));
    set(Ctl::Label20, label("Folder"));
    set(Ctl::cmbscreenlist, list(kScreenFolders, 0));
    Control customFolder = hidden(textBox());
    customFolder.enabled = false;
    set(Ctl::txtfolderpath2, customFolder);
    set(Ctl::Label14, label("i.e. levelpics/mylevel/"));
    set(Ctl::Label13, label("File Name"));
    set(Ctl::txtfilename, textBox());
    set(Ctl::Label11, label("i.e. dm_jumpstation.tga"));
    set(Ctl::Label18, label("Complete Path"));
    set(Ctl::txtcompletepath, textBox());
    set(Ctl::cmdmakefile, button("Make MNI File"));
    set(Ctl::cmdviewtext, button("View Code"));
    set(Ctl::cmdreset, button("Reset Fields"));
    set(Ctl::cmdexit, button("E&xit"));
    set(Ctl::Label1, label("MNI Output Path"));
    set(Ctl::txtfolderpath, textBox(platform.defaultOutputFolder()));
    set(Ctl::Command4, button("..."));
    set(Ctl::cmbbotname, hidden(list(kBotNames, 0)));
    set(Ctl::cmbbotteam, hidden(list(kTeams, 0)));
    set(Ctl::cmbbotspec, hidden(list(kSpecialities, 0)));
    set(Ctl::q, hidden(label("\"")));

    set(Ctl::frmTextView, window("View Code", false));
    set(Ctl::txtoutput, textBox("Data Output\r\n"));
    set(Ctl::lbloutput1, label("Outputting File To:-"));
    set(Ctl::lbloutput2, label("Blah!"));
    set(Ctl::cmdReturn, button("Return"));
    set(Ctl::cmdWrite, button("Write MNI File"));

    set(Ctl::frmopenfolder, window("Open Folder Path", false));
    Control drives;
    drives.kind = Kind::DriveList;
    set(Ctl::Drive1, drives);
    Control directories;
    directories.kind = Kind::DirList;
    set(Ctl::Dir1, directories);
    set(Ctl::cmduse, button("&Use Folder Path"));
    set(Ctl::cmdcancel, button("&Cancel"));
    return controls;
}

}  // namespace

Platform Platform::current() {
    Platform platform;
#ifdef _WIN32
    platform.windows = true;
#endif
    platform.homeFolder = QDir::toNativeSeparators(QDir::homePath()).toStdString();
    return platform;
}

std::string Platform::defaultOutputFolder() const {
    return windows ? std::string("C:\\") : folderWithSeparator(homeFolder, false);
}

long long roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    auto result = static_cast<long long>(lower);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return result;
}

FormState::FormState(FormServices services)
    : services_(std::move(services)), controls_(designControls(services_.platform)) {
    Batch batch(*this);
    load();
}

void FormState::markChanged(Ctl c) {
    changed_.set(indexOf(c));
}

void FormState::flush() {
    if (changed_.none()) {
        return;
    }
    const ChangedControls changed = changed_;
    changed_.reset();
    if (observer_) {
        observer_(changed);
    }
}

void FormState::showMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    flush();
    services_.messages->show(icon, title, text);
}

double FormState::draw() {
    return services_.random ? services_.random() : randomSource_.next();
}

void FormState::setValue(Ctl c, int value) {
    Batch batch(*this);
    Control& ctl = mut(c);
    if (ctl.value == value) {
        return;
    }
    ctl.value = value;
    markChanged(c);
    reactToClick(c);
}

void FormState::select(Ctl option, bool selected) {
    Batch batch(*this);
    Control& ctl = mut(option);
    const int value = selected ? 1 : 0;
    if (ctl.value == value) {
        return;
    }
    ctl.value = value;
    markChanged(option);
    if (selected) {
        reactToClick(option);
    }
}

void FormState::setText(Ctl c, const std::string& text) {
    Batch batch(*this);
    Control& ctl = mut(c);
    if (ctl.text != text) {
        ctl.text = text;
        markChanged(c);
    }
    if (ctl.kind == Kind::ComboBox) {
        // Typed text runs no reaction; the selection follows the text where it names an entry.
        const auto found = std::find(ctl.entries.begin(), ctl.entries.end(), text);
        ctl.selected =
            found == ctl.entries.end() ? -1 : static_cast<int>(found - ctl.entries.begin());
    } else if (ctl.kind == Kind::TextBox) {
        reactToTextChange(c);
    }
}

void FormState::selectEntry(Ctl list, int entry) {
    Batch batch(*this);
    Control& ctl = mut(list);
    if (entry < 0 || entry >= static_cast<int>(ctl.entries.size())) {
        return;
    }
    if (ctl.selected != entry || ctl.text != ctl.entries[static_cast<std::size_t>(entry)]) {
        ctl.selected = entry;
        ctl.text = ctl.entries[static_cast<std::size_t>(entry)];
        markChanged(list);
    }
    reactToListClick(list);
}

void FormState::setEnabled(Ctl c, bool enabled) {
    Batch batch(*this);
    Control& ctl = mut(c);
    if (ctl.enabled != enabled) {
        ctl.enabled = enabled;
        markChanged(c);
    }
}

void FormState::setVisible(Ctl c, bool visible) {
    Batch batch(*this);
    Control& ctl = mut(c);
    if (ctl.visible != visible) {
        ctl.visible = visible;
        markChanged(c);
    }
}

bool FormState::userCanReach(Ctl c, UserAction& refusal) const {
    const Ctl window = windowOf(c);
    for (Ctl level : {window, c}) {
        if (!visible(level)) {
            refusal = UserAction::Hidden;
            return false;
        }
        if (!enabled(level)) {
            refusal = UserAction::Disabled;
            return false;
        }
    }
    return true;
}

UserAction FormState::click(Ctl c) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(c, refusal)) {
        return refusal;
    }
    Batch batch(*this);
    switch (control(c).kind) {
        case Kind::CheckBox:
            setValue(c, value(c) == 1 ? 0 : 1);
            break;
        case Kind::OptionButton:
            select(c, true);
            break;
        case Kind::Button:
            runCommand(c);
            break;
        default:
            break;
    }
    return UserAction::Done;
}

UserAction FormState::type(Ctl c, const std::string& text) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(c, refusal)) {
        return refusal;
    }
    if (c == Ctl::txtoutput) {
        return UserAction::ReadOnly;
    }
    setText(c, text);
    return UserAction::Done;
}

UserAction FormState::choose(Ctl c, int entry) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(c, refusal)) {
        return refusal;
    }
    selectEntry(c, entry);
    return UserAction::Done;
}

UserAction FormState::closeWindow(Ctl window) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(window, refusal)) {
        return refusal;
    }
    Batch batch(*this);
    if (window == Ctl::frmTextView) {
        closePreview();
    } else if (window == Ctl::frmopenfolder) {
        setVisible(Ctl::frmopenfolder, false);
    } else {
        runCommand(Ctl::cmdexit);
    }
    return UserAction::Done;
}

UserAction FormState::openDirectory(const std::string& entry) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(Ctl::Dir1, refusal)) {
        return refusal;
    }
    Batch batch(*this);
    openFolderEntry(entry);
    return UserAction::Done;
}

}  // namespace plinthor
