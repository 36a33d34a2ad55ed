// The reactions and procedures of the windows: what happens when a control changes.

#include <algorithm>
#include <array>
#include <cstdio>

#include "mainwindow/formstate.h"

namespace plinthor {

namespace {

// The screen list entry that stands for a custom folder. Choosing it takes the mapshot folder from
// txtfolderpath2 instead of the list.
constexpr std::string_view kOther = "Other...";
constexpr std::string_view kCorrectAndRetry = "Please correct this and try again!";
constexpr std::string_view kCreationAborted =
    "There was an error creating the file. File Creation Aborted!";
constexpr std::string_view kCrLf = "\r\n";

// Every rule touches the modifiers in this order.
constexpr std::array<Ctl, 9> kModifiers = {
    Ctl::chkDIS,  Ctl::chkWS,    Ctl::chkCP,    Ctl::chkPS,   Ctl::chkOF,
    Ctl::chkSPEC, Ctl::chkAHERO, Ctl::chkAHAND, Ctl::chkELIM,
};

// The modifiers checked by default, in the order the rules set them.
constexpr std::array<Ctl, 5> kDefaultModifiers = {
    Ctl::chkDIS, Ctl::chkWS, Ctl::chkAHERO, Ctl::chkAHAND, Ctl::chkELIM,
};

// Pairs a check box with the word written to the map file when that box is checked.
struct Keyword {
    Ctl box;
    const char* keyword;
};

// File order, which is not the window's order.
constexpr std::array<Keyword, 4> kGametypeKeywords = {{
    {Ctl::chkHM, "Holomatch"},
    {Ctl::chkTH, "TeamHolomatch"},
    {Ctl::chkCTF, "CaptureTheFlag"},
    {Ctl::chkBD, "BombDiffusion"},
}};

// chkSPEC has no keyword here; mapInfo records it as the separate specialties flag instead.
constexpr std::array<Keyword, 8> kModifierKeywords = {{
    {Ctl::chkDIS, "instantkill"},
    {Ctl::chkWS, "weaponscore"},
    {Ctl::chkCP, "controlpoints"},
    {Ctl::chkPS, "powerstruggle"},
    {Ctl::chkOF, "oneflag"},
    {Ctl::chkAHERO, "actionhero"},
    {Ctl::chkAHAND, "handicap"},
    {Ctl::chkELIM, "elimination"},
}};

// Names a character for an error message. Printable characters come out as UTF-8, while control
// characters (C0, DEL and C1) come out as a code, so a tab, 0x09, shows as U+0009.
std::string describeCharacter(char32_t cp) {
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    if (!control) {
        return encodeUtf8(cp);
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    return code;
}

}  // namespace

// ---- Dispatch -------------------------------------------------------------------------------

void FormState::reactToClick(Ctl c) {
    // A bot row's check box is found through botRowOf rather than a case label, because each of
    // the kBotRows rows has its own control.
    if (const int row = botRowOf(c); row != 0 && c == chkbot(row)) {
        botRowChanged(row);
        return;
    }
    switch (c) {
        case Ctl::chkSPEC:
            specialitiesChanged();
            break;
        case Ctl::chkHM:
            gametype();
            break;
        case Ctl::chkTH:
        case Ctl::chkCTF:
        case Ctl::chkBD:
            gametype();
            teamAvailability(c);
            break;
        case Ctl::chkrpg:
            rpgChanged();
            break;
        // The two recommended-player options are kept exclusive here by clearing the other one.
        // Choosing a single number also hides the second list and enables the first.
        case Ctl::optbotnumber:
            select(Ctl::optbotrange, false);
            setVisible(Ctl::cmbbotnumber2, false);
            setEnabled(Ctl::cmbbotnumber, true);
            break;
        // Choosing a range shows the second list and leaves cmbbotnumber's enabled state as it is.
        case Ctl::optbotrange:
            select(Ctl::optbotnumber, false);
            setVisible(Ctl::cmbbotnumber2, true);
            break;
        default:
            break;
    }
}

// Only three text boxes react here; other text changes pass through.
void FormState::reactToTextChange(Ctl c) {
    switch (c) {
        case Ctl::txtfilename:
        case Ctl::txtfolderpath2:
            composeMapshotPath();
            break;
        case Ctl::txtfolderpath:
            // The preview always names the place "Write MNI File" will write to.
            if (windowOpen(Ctl::frmTextView)) {
                setText(Ctl::lbloutput2, outputPath());
            }
            break;
        default:
            break;
    }
}

void FormState::reactToListClick(Ctl c) {
    if (c == Ctl::cmbscreenlist) {
        screenListClicked();
    } else if (c == Ctl::Drive1) {
        driveChosen();
    }
}

void FormState::runCommand(Ctl button) {
    switch (button) {
        case Ctl::cmdrnd:
            randomiseBots();
            break;
        case Ctl::cmdresetbots:
            resetBots();
            break;
        case Ctl::cmdmakefile:
            makeFileCommand();
            break;
        case Ctl::cmdviewtext:
            viewCodeCommand();
            break;
        case Ctl::cmdreset:
            resetFields();
            break;
        case Ctl::cmdexit:
            exitRequested_ = true;
            setVisible(Ctl::frmopenfolder, false);
            setVisible(Ctl::frmTextView, false);
            setVisible(Ctl::frmmaketextfiles, false);
            flush();
            if (services_.exitProgram) {
                services_.exitProgram();
            }
            break;
        case Ctl::Command4:
            openFolderWindow();
            break;
        case Ctl::cmdReturn:
            closePreview();
            break;
        case Ctl::cmdWrite:
            maketextfile();
            closePreview();
            break;
        case Ctl::cmduse:
            useFolder();
            break;
        case Ctl::cmdcancel:
            setVisible(Ctl::frmopenfolder, false);
            break;
        default:
            break;
    }
}

// ---- Start-up -------------------------------------------------------------------------------

void FormState::load() {
    // Setting the custom folder runs its change reaction, which composes the mapshot path.
    setText(Ctl::txtfolderpath2, "");
    // The reported count is the size of cmbbotname's entry list, not the number of checked rows.
    setText(Ctl::lblnumberofbots, "Number of Bots Available:- " +
                                      std::to_string(control(Ctl::cmbbotname).entries.size()));
    setText(Ctl::Label12, std::string(AppIdentity::title) + ", Version " + versionText() +
                              std::string(kCrLf) + " Created by " + AppIdentity::author + " - " +
                              AppIdentity::webAddress + " - " + AppIdentity::emailAddress);
}

// ---- Bot roster -----------------------------------------------------------------------------

void FormState::botRowChanged(int k) {
    // Unchecking a row disables all three of its lists, whatever the game type.
    if (value(chkbot(k)) != 1) {
        setEnabled(cmbbotname(k), false);
        setEnabled(cmbbotteam(k), false);
        setEnabled(cmbbotspec(k), false);
        return;
    }
    setEnabled(cmbbotname(k), true);
    // A checked row's team list opens only while a team game type is checked, and its speciality
    // list only while chkSPEC is checked.
    if (value(Ctl::chkTH) == 1 || value(Ctl::chkCTF) == 1 || value(Ctl::chkBD) == 1) {
        setEnabled(cmbbotteam(k), true);
    }
    if (value(Ctl::chkSPEC) == 1) {
        setEnabled(cmbbotspec(k), true);
    }
}

void FormState::specialitiesChanged() {
    const bool on = value(Ctl::chkSPEC) == 1;
    // Turning specialities off disables every row's list. Turning them on enables only the lists
    // of checked rows, so unchecked rows stay disabled.
    for (int k = 1; k <= kBotRows; ++k) {
        if (!on) {
            setEnabled(cmbbotspec(k), false);
        } else if (value(chkbot(k)) == 1) {
            setEnabled(cmbbotspec(k), true);
        }
    }
}

void FormState::teamAvailability(Ctl clicked) {
    // Checking a team game type enables the team lists of checked rows only.
    if (value(clicked) == 1) {
        for (int k = 1; k <= kBotRows; ++k) {
            if (value(chkbot(k)) == 1) {
                setEnabled(cmbbotteam(k), true);
            }
        }
        return;
    }
    // On unchecking, the lists stay as they are while another team game type is still set. For
    // example, unchecking CTF while TH is checked changes nothing.
    for (Ctl other : {Ctl::chkTH, Ctl::chkCTF, Ctl::chkBD}) {
        if (other != clicked && value(other) != 0) {
            return;
        }
    }
    // This point is reached only when none of TH, CTF and BD is set.
    for (int k = 1; k <= kBotRows; ++k) {
        setEnabled(cmbbotteam(k), false);
    }
}

void FormState::setAllBotBoxesEnabled(bool enabled) {
    for (int k = 1; k <= kBotRows; ++k) {
        setEnabled(chkbot(k), enabled);
    }
}

void FormState::uncheckBotRows() {
    for (int k = 1; k <= kBotRows; ++k) {
        setValue(chkbot(k), 0);
    }
}

// Every name list, then every team list, then every speciality list.
void FormState::selectFirstBotEntries() {
    // cmbbotname, cmbbotteam and cmbbotspec map a row number to a control, so one loop covers all
    // three kinds of list.
    for (auto list : {cmbbotname, cmbbotteam, cmbbotspec}) {
        for (int k = 1; k <= kBotRows; ++k) {
            selectEntry(list(k), 0);
        }
    }
}

// Unchecks every row and then selects entry 0 in every name, team and speciality list, all while
// one Batch is held.
void FormState::resetBots() {
    Batch batch(*this);
    uncheckBotRows();
    selectFirstBotEntries();
}

// ---- Game types, modifiers and the RPG lock -------------------------------------------------

void FormState::gametype() {
    Batch batch(*this);
    const bool holomatch = value(Ctl::chkHM) == 1;
    const bool team = value(Ctl::chkTH) == 1;
    const bool flag = value(Ctl::chkCTF) == 1;
    const bool bomb = value(Ctl::chkBD) == 1;
    // Without Holomatch no modifier is offered; with it, the other game types open their own.
    auto offered = [&](Ctl modifier) {
        if (!holomatch) {
            return false;
        }
        // With Holomatch and CTF checked, PS, OF and SPEC are offered and CP is not. With BD
        // alone, SPEC is the only one of these four offered.
        switch (modifier) {
            case Ctl::chkCP:
                return team;
            case Ctl::chkPS:
            case Ctl::chkOF:
                return flag;
            case Ctl::chkSPEC:
                return flag || bomb;
            default:
                return true;
        }
    };
    // Every enabled state is set before any value is cleared. Any modifier that is not offered is
    // also unchecked, so a closed modifier cannot stay checked after this call.
    for (Ctl modifier : kModifiers) {
        setEnabled(modifier, offered(modifier));
    }
    for (Ctl modifier : kModifiers) {
        if (!offered(modifier)) {
            setValue(modifier, 0);
        }
    }
}

void FormState::rpgChanged() {
    // Turning RPG on forces Holomatch on and the other game types off. It also clears and locks
    // every modifier, and unchecks and locks every bot row.
    if (value(Ctl::chkrpg) == 1) {
        for (Ctl box : {Ctl::chkHM, Ctl::chkTH, Ctl::chkCTF, Ctl::chkBD}) {
            setValue(box, box == Ctl::chkHM ? 1 : 0);
            setEnabled(box, false);
        }
        // Modifiers are cleared directly here because gametype is not run on this path.
        for (Ctl modifier : kModifiers) {
            setValue(modifier, 0);
            setEnabled(modifier, false);
        }
        uncheckBotRows();
        setAllBotBoxesEnabled(false);
        return;
    }
    // Turning RPG off restores Holomatch, unlocks the team game types without checking them, and
    // checks the default modifiers. gametype then closes any modifier the current game types do
    // not offer.
    setAllBotBoxesEnabled(true);
    setEnabled(Ctl::chkHM, true);
    setValue(Ctl::chkHM, 1);
    for (Ctl box : {Ctl::chkTH, Ctl::chkCTF, Ctl::chkBD}) {
        setEnabled(box, true);
    }
    for (Ctl modifier : kDefaultModifiers) {
        setEnabled(modifier, true);
        setValue(modifier, 1);
    }
    gametype();
}

// ---- Randomiser -----------------------------------------------------------------------------

void FormState::randomiseBots() {
    Batch batch(*this);
    // Slots 0 to kBotRows-1 hold each row's pass count, with unchecked rows staying at 0; the last
    // slot holds their sum.
    std::array<long long, kBotRows + 1> drawcount{};
    const auto nameCount = static_cast<double>(control(Ctl::cmbbotname).entries.size());
    const auto specCount = static_cast<double>(control(Ctl::cmbbotspec).entries.size());
    const auto teamCount = static_cast<double>(control(Ctl::cmbbotteam).entries.size());
    for (int k = 1; k <= kBotRows; ++k) {
        if (value(chkbot(k)) != 1) {
            continue;
        }
        // A draw of 0.1234 gives 123.4, which rounds to 123 passes for this row.
        drawcount[k - 1] = roundHalfEven(draw() * 1000);
        for (long long pass = 0; pass < drawcount[k - 1]; ++pass) {
            selectEntry(cmbbotname(k), static_cast<int>(roundHalfEven(draw() * (nameCount - 1))));
            // The speciality is redrawn only while the row's speciality list is enabled, but the
            // name is redrawn on every pass.
            if (enabled(cmbbotspec(k))) {
                selectEntry(cmbbotspec(k),
                            static_cast<int>(roundHalfEven(draw() * (specCount - 1))));
            }
        }
    }
    for (int k = 0; k < kBotRows; ++k) {
        drawcount[kBotRows] += drawcount[k];
    }
    setText(Ctl::Label5, "Randomised " + std::to_string(drawcount[kBotRows]) + " times");

    // Split the enabled team lists of rows 1 to 6, in row order, into a Red and a Blue half.
    std::vector<int> teamRows;
    // cmbbotteam7 takes no part in the split; when it is enabled it gets a random entry below.
    for (int k = 1; k <= 6; ++k) {
        if (enabled(cmbbotteam(k))) {
            teamRows.push_back(k);
        }
    }
    const auto teamcount = static_cast<long long>(teamRows.size());
    // With fewer than two enabled team lists, the team choices are left as they are.
    if (teamcount >= 2) {
        const long long redcount = roundHalfEven(static_cast<double>(teamcount) / 2);
        for (long long i = 0; i < teamcount; ++i) {
            // The first redcount rows get entry 0 and the rest get entry 1. With rows 1, 3 and 4
            // enabled, rows 1 and 3 get 0 and row 4 gets 1.
            selectEntry(cmbbotteam(teamRows[static_cast<std::size_t>(i)]), i < redcount ? 0 : 1);
        }
    }
    if (enabled(Ctl::cmbbotteam7)) {
        selectEntry(Ctl::cmbbotteam7, static_cast<int>(roundHalfEven(draw() * (teamCount - 1))));
    }
}

// ---- Mapshot path and player count ----------------------------------------------------------

void FormState::composeMapshotPath() {
    // The folder is the selected list text, or the custom box while the list shows Other.... The
    // file name is appended with no separator, so "a/" and "b.jpg" give "a/b.jpg".
    const std::string& listText = text(Ctl::cmbscreenlist);
    const std::string& folder = listText == kOther ? text(Ctl::txtfolderpath2) : listText;
    setText(Ctl::txtcompletepath, folder + text(Ctl::txtfilename));
}

void FormState::screenListClicked() {
    // A listed folder hides and disables the custom box and builds the complete path straight from
    // the list text and the file name.
    if (text(Ctl::cmbscreenlist) != kOther) {
        setEnabled(Ctl::txtfolderpath2, false);
        setVisible(Ctl::txtfolderpath2, false);
        setText(Ctl::txtcompletepath, text(Ctl::cmbscreenlist) + text(Ctl::txtfilename));
        return;
    }
    setEnabled(Ctl::txtfolderpath2, true);
    setVisible(Ctl::txtfolderpath2, true);
    // Clearing the custom box runs its change reaction, so the complete path is recomposed with an
    // empty folder before the prompt appears.
    setText(Ctl::txtfolderpath2, "");
    showMessage(MessageIcon::Information, "Info!",
                "Please enter into the text box next to this one,\r\n"
                "the folder path of the image file\r\n"
                "that will be used as the mapshot for the level.\r\n"
                "Please remember that all back slashes should be forward slashes\r\n"
                "and dont forget the ending forward slash.\r\n"
                "For Example 'level/pictures/'");
}

// ---- Checks and commands --------------------------------------------------------------------

void FormState::failEntry(int number, MessageIcon icon, const std::string& text, bool withHint) {
    // Sets checkfailed_ for the caller to read. For number 104 the title is "Error:- 104" and the
    // text begins "Error 104:- ", with the retry line added when withHint is set.
    checkfailed_ = true;
    std::string message = "Error " + std::to_string(number) + ":- " + text;
    if (withHint) {
        message.append(kCrLf).append(kCorrectAndRetry);
    }
    showMessage(icon, "Error:- " + std::to_string(number), message);
}

bool FormState::mapNameFitsFileName() const {
    const std::string& name = text(Ctl::txtMapName);
    if (name == "." || name == "..") {
        return false;
    }
    for (char32_t cp : decodeUtf8(name)) {
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
        if (control || std::u32string_view(U"/\\:*?\"<>|").find(cp) != std::u32string_view::npos) {
            return false;
        }
    }
    return true;
}

bool FormState::valuesFitFile() {
    // fields points into this local info, which outlives the loop and is not changed once the
    // vector is built.
    const MapInfo info = mapInfo();
    std::vector<std::pair<std::string, const std::string*>> fields = {
        {"Map Name", &info.mapName},
        {"Long Name", &info.longName},
        {"Complete Path", &info.screenshot},
    };
    // Optional values are added only when present: recommended players when an option is chosen,
    // and a bot's team or speciality when its list was enabled.
    if (info.recommendedPlayers) {
        fields.emplace_back("Recommended Players", &*info.recommendedPlayers);
    }
    for (const BotEntry& bot : info.bots) {
        const std::string row = std::to_string(bot.row);
        fields.emplace_back("Bot Name " + row, &bot.name);
        if (bot.team) {
            fields.emplace_back("Team " + row, &*bot.team);
        }
        if (bot.speciality) {
            fields.emplace_back("Speciality " + row, &*bot.speciality);
        }
    }
    // Fields are checked in the order they were added, and the first character that
    // fitsQuotedValue refuses ends the check with error 107.
    for (const auto& [field, value] : fields) {
        for (char32_t cp : decodeUtf8(*value)) {
            if (!fitsQuotedValue(cp)) {
                failEntry(107, MessageIcon::Critical,
                          "The " + field +
                              " contains a character that a map information file can not hold: " +
                              describeCharacter(cp),
                          true);
                return false;
            }
        }
    }
    return true;
}

void FormState::checkitems() {
    // The checks run in a fixed order and stop at the first failure, and each failEntry leaves
    // checkfailed_ set. The flag is cleared only when every check passes.
    if (text(Ctl::txtMapName).empty()) {
        failEntry(101, MessageIcon::Information, "No Map Name Provided! Aborting Procedure!",
                  false);
        return;
    }
    if (text(Ctl::txtLongName).empty()) {
        failEntry(102, MessageIcon::Information, "No Long Map Name Provided! Aborting Procedure!",
                  false);
        return;
    }
    // The custom folder is required only while the screen list shows Other...; with a listed
    // folder, an empty custom box is accepted.
    if (text(Ctl::cmbscreenlist) == kOther && text(Ctl::txtfolderpath2).empty()) {
        failEntry(103, MessageIcon::Critical,
                  "You have specified that a custom folder be used for the mapshot, yet you have "
                  "not provided the folder location.",
                  true);
        return;
    }
    if (text(Ctl::txtfilename).empty()) {
        failEntry(104, MessageIcon::Critical, "You have Not specified a Mapshot filename.", true);
        return;
    }
    if (text(Ctl::txtfolderpath).empty()) {
        failEntry(105, MessageIcon::Critical, "The Folder path is empty please provide a path!",
                  true);
        return;
    }
    if (!mapNameFitsFileName()) {
        failEntry(106, MessageIcon::Critical, "The Map Name can not be used as a file name.", true);
        return;
    }
    // valuesFitFile shows its own error 107, so nothing more is shown here.
    if (!valuesFitFile()) {
        return;
    }
    checkfailed_ = false;
}

MapInfo FormState::mapInfo() const {
    MapInfo info;
    info.mapName = text(Ctl::txtMapName);
    info.longName = text(Ctl::txtLongName);
    info.screenshot = text(Ctl::txtcompletepath);
    // Game types follow kGametypeKeywords order, so with CTF and Holomatch checked the list reads
    // Holomatch, then CaptureTheFlag.
    for (const Keyword& entry : kGametypeKeywords) {
        if (value(entry.box) == 1) {
            info.gametypes.emplace_back(entry.keyword);
        }
    }
    for (const Keyword& entry : kModifierKeywords) {
        if (value(entry.box) == 1) {
            info.modifiers.emplace_back(entry.keyword);
        }
    }
    info.specialties = value(Ctl::chkSPEC) == 1;
    // For a range, the two list texts are joined by a hyphen, so 4 and 8 give "4-8". If neither
    // option is set, recommendedPlayers stays unset.
    if (value(Ctl::optbotnumber) == 1) {
        info.recommendedPlayers = text(Ctl::cmbbotnumber);
    }
    if (value(Ctl::optbotrange) == 1) {
        info.recommendedPlayers = text(Ctl::cmbbotnumber) + "-" + text(Ctl::cmbbotnumber2);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        if (value(chkbot(k)) != 1) {
            continue;
        }
        BotEntry bot;
        bot.row = k;
        bot.name = text(cmbbotname(k));
        // A team or speciality is recorded only while its list is enabled, so a selection left in
        // a disabled list is not written.
        if (enabled(cmbbotteam(k))) {
            bot.team = text(cmbbotteam(k));
        }
        if (enabled(cmbbotspec(k))) {
            bot.speciality = text(cmbbotspec(k));
        }
        info.bots.push_back(std::move(bot));
    }
    return info;
}

std::string FormState::outputPath() const {
    // The file is the map name plus ".mni" inside txtfolderpath, and the joining is done by
    // joinOutputPath using the platform's Windows flag.
    return joinOutputPath(text(Ctl::txtfolderpath), text(Ctl::txtMapName) + ".mni",
                          platform().windows);
}

void FormState::maketextfile() {
    const std::string path = outputPath();
    const WriteResult result = writeMapFile(path, mapInfo());
    // A failed write reports the full path and the writer's error text, and no success message is
    // shown.
    if (!result.ok) {
        showMessage(MessageIcon::Critical, "Error!",
                    "The File " + path + " could not be written: " + result.error +
                        std::string(kCrLf) + "File Creation Aborted!");
        return;
    }
    showMessage(MessageIcon::Information, "File Created!",
                "The File " + text(Ctl::txtMapName) + ".mni has been created, in folder " +
                    folderWithSeparator(text(Ctl::txtfolderpath), platform().windows));
}

void FormState::makeFileCommand() {
    // checkitems has already shown the specific error, so this only adds the general abort message
    // before stopping.
    checkitems();
    if (checkfailed_) {
        showMessage(MessageIcon::Critical, "Error!", std::string(kCreationAborted));
        return;
    }
    maketextfile();
}

void FormState::resetFields() {
    Batch batch(*this);
    uncheckBotRows();
    // Holomatch is checked and the team game types cleared before gametype runs, so it closes and
    // clears CP, PS, OF and SPEC. The default modifiers are checked afterwards.
    setEnabled(Ctl::chkHM, true);
    setValue(Ctl::chkHM, 1);
    for (Ctl box : {Ctl::chkTH, Ctl::chkCTF, Ctl::chkBD}) {
        setEnabled(box, true);
        setValue(box, 0);
    }
    gametype();
    for (Ctl modifier : kDefaultModifiers) {
        setEnabled(modifier, true);
        setValue(modifier, 1);
    }
    setText(Ctl::txtMapName, "");
    setText(Ctl::txtLongName, "");
    selectEntry(Ctl::cmbscreenlist, 0);
    setText(Ctl::txtfolderpath2, "");
    setText(Ctl::txtfilename, "");
    // The output folder goes back to the platform's default instead of being emptied.
    setText(Ctl::txtfolderpath, platform().defaultOutputFolder());
    select(Ctl::optbotnumber, true);
    select(Ctl::optbotrange, false);
    selectEntry(Ctl::cmbbotnumber, 15);
    selectEntry(Ctl::cmbbotnumber2, 4);
    selectFirstBotEntries();
}

// ---- Preview --------------------------------------------------------------------------------

void FormState::viewCodeCommand() {
    checkitems();
    if (checkfailed_) {
        showMessage(MessageIcon::Critical, "Error!", std::string(kCreationAborted));
        return;
    }
    // The main window stays disabled until closePreview enables it again.
    setEnabled(Ctl::frmmaketextfiles, false);
    // Each preview is a fresh window with its design texts, then filled by its load step.
    setText(Ctl::txtoutput, "Data Output\r\n");
    setText(Ctl::lbloutput2, "Blah!");
    setVisible(Ctl::frmTextView, true);
    // outputtextfile then replaces both design texts with the real path and the rendered map text.
    outputtextfile();
}

void FormState::outputtextfile() {
    // Shows the same path maketextfile writes to, along with the current form's map text in
    // Preview layout.
    setText(Ctl::lbloutput2, outputPath());
    setText(Ctl::txtoutput, "");
    setText(Ctl::txtoutput, renderMapText(mapInfo(), TextLayout::Preview));
}

void FormState::closePreview() {
    setEnabled(Ctl::frmmaketextfiles, true);
    setVisible(Ctl::frmTextView, false);
}

// ---- Folder window --------------------------------------------------------------------------

void FormState::openFolderWindow() {
    // An open folder window keeps its drive list and folder; nothing is rebuilt.
    if (windowOpen(Ctl::frmopenfolder)) {
        return;
    }
    // Drive1 is edited directly through mut, so markChanged follows. Without a folders service the
    // list stays empty and the start folder blank.
    Control& drives = mut(Ctl::Drive1);
    drives.entries.clear();
    drives.selected = -1;
    drives.text.clear();
    std::string start;
    if (services_.folders != nullptr) {
        drives.entries = services_.folders->drives();
        start = services_.folders->currentFolder();
    }
    markChanged(Ctl::Drive1);
    setText(Ctl::Dir1, start);
    showDriveOf(start);
    setVisible(Ctl::frmopenfolder, true);
}

void FormState::showDriveOf(const std::string& folder) {
    Control& drives = mut(Ctl::Drive1);
    const std::string drive =
        services_.folders != nullptr ? services_.folders->driveOf(folder) : std::string();
    auto found = std::find(drives.entries.begin(), drives.entries.end(), drive);
    if (found == drives.entries.end() && !drive.empty()) {
        // A folder may lie on a volume the list left out; the list must still name it.
        drives.entries.push_back(drive);
        found = drives.entries.end() - 1;
    }
    // An empty drive, as when there is no folders service, selects nothing (-1) and empties the
    // text.
    drives.selected =
        found == drives.entries.end() ? -1 : static_cast<int>(found - drives.entries.begin());
    drives.text = drive;
    markChanged(Ctl::Drive1);
}

void FormState::driveChosen() {
    if (services_.folders == nullptr) {
        return;
    }
    const std::string drive = text(Ctl::Drive1);
    const FolderSystem::Opened opened = services_.folders->openDrive(drive);
    if (!opened.ok) {
        // On failure, the list goes back to the drive of the folder still shown in Dir1 before the
        // error appears.
        showDriveOf(text(Ctl::Dir1));
        showMessage(MessageIcon::Critical, "Error!",
                    "The drive " + drive + " can not be opened: " + opened.error);
        return;
    }
    setText(Ctl::Dir1, opened.path);
}

void FormState::openFolderEntry(const std::string& entry) {
    if (services_.folders == nullptr) {
        return;
    }
    // entry is opened relative to the folder shown in Dir1, and on success the drive list follows
    // the new path.
    const FolderSystem::Opened opened = services_.folders->openFolder(text(Ctl::Dir1), entry);
    if (!opened.ok) {
        showMessage(MessageIcon::Critical, "Error!",
                    "The folder " + entry + " can not be opened: " + opened.error);
        return;
    }
    setText(Ctl::Dir1, opened.path);
    showDriveOf(opened.path);
}

void FormState::useFolder() {
    // The chosen folder is stored with a trailing separator for the platform, and then the folder
    // window closes.
    setText(Ctl::txtfolderpath, folderWithSeparator(text(Ctl::Dir1), platform().windows));
    setVisible(Ctl::frmopenfolder, false);
}

}  // namespace plinthor
