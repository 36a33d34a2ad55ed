// The checks before any file is written, and the commands of the window's command band.

#include <string_view>
#include <utility>
#include <vector>

#include "mainwindow/formstate.h"
#include "mapfile/encoding.h"
#include "mapfile/formmapping.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"

namespace plinthor {

namespace {

constexpr std::string_view kCorrectAndRetry = "Please correct this and try again!";
constexpr std::string_view kCreationAborted =
    "There was an error creating the file. File Creation Aborted!";

}  // namespace

void FormState::failEntry(int number, MessageIcon icon, const std::string& text, bool withHint) {
    std::string message = "Error " + std::to_string(number) + ":- " + text;
    if (withHint) {
        message.append("\r\n").append(kCorrectAndRetry);
    }
    showMessage(icon, "Error:- " + std::to_string(number), message);
}

bool FormState::mapNameFitsFileName() const {
    const std::string& name = text(Ctl::txtMapName);
    if (name == "." || name == "..") {
        return false;
    }
    for (char32_t cp : decodeUtf8(name)) {
        if (isControlCharacter(cp) ||
            std::u32string_view(U"/\\:*?\"<>|").find(cp) != std::u32string_view::npos) {
            return false;
        }
    }
    return true;
}

bool FormState::valuesFitFile() {
    const MapInfo info = mapInfoOf(*this);
    std::vector<std::pair<std::string, const std::string*>> fields = {
        {"Map Name", &info.mapName},
        {"Long Name", &info.longName},
        {"Complete Path", &info.screenshot},
    };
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
    for (const auto& [field, value] : fields) {
        if (const std::u32string unfit = charactersUnfitForValue(*value); !unfit.empty()) {
            failEntry(107, MessageIcon::Critical,
                      "The " + field +
                          " contains a character that a map information file can not hold: " +
                          describeCharacter(unfit.front()),
                      true);
            return false;
        }
    }
    return true;
}

bool FormState::checkitems() {
    if (text(Ctl::txtMapName).empty()) {
        failEntry(101, MessageIcon::Information, "No Map Name Provided! Aborting Procedure!",
                  false);
        return false;
    }
    if (text(Ctl::txtLongName).empty()) {
        failEntry(102, MessageIcon::Information, "No Long Map Name Provided! Aborting Procedure!",
                  false);
        return false;
    }
    if (text(Ctl::cmbscreenlist) == kOtherFolder && text(Ctl::txtfolderpath2).empty()) {
        failEntry(103, MessageIcon::Critical,
                  "You have specified that a custom folder be used for the mapshot, yet you have "
                  "not provided the folder location.",
                  true);
        return false;
    }
    if (text(Ctl::txtfilename).empty()) {
        failEntry(104, MessageIcon::Critical, "You have Not specified a Mapshot filename.", true);
        return false;
    }
    if (text(Ctl::txtfolderpath).empty()) {
        failEntry(105, MessageIcon::Critical, "The Folder path is empty please provide a path!",
                  true);
        return false;
    }
    if (!mapNameFitsFileName()) {
        failEntry(106, MessageIcon::Critical, "The Map Name can not be used as a file name.", true);
        return false;
    }
    return valuesFitFile();
}

void FormState::maketextfile() {
    const std::string path = outputPathOf(*this);
    const WriteResult result = writeMapFile(path, mapInfoOf(*this));
    if (!result.ok) {
        showMessage(MessageIcon::Critical, "Error!",
                    "The File " + path + " could not be written: " + result.error +
                        "\r\nFile Creation Aborted!");
        return;
    }
    if (services_.mapFileUsed) {
        services_.mapFileUsed(path);
    }
    showMessage(MessageIcon::Information, "File Created!",
                "The File " + text(Ctl::txtMapName) + ".mni has been created, in folder " +
                    folderWithSeparator(text(Ctl::txtfolderpath), platform().windows));
}

bool FormState::checkOrAbort() {
    if (checkitems()) {
        return true;
    }
    showMessage(MessageIcon::Critical, "Error!", std::string(kCreationAborted));
    return false;
}

void FormState::onMakeFileClick() {
    if (checkOrAbort()) {
        maketextfile();
    }
}

void FormState::onExitClick() {
    exitRequested_ = true;
    setVisible(Ctl::frmopenfolder, false);
    setVisible(Ctl::frmTextView, false);
    setVisible(Ctl::frmmaketextfiles, false);
    flush();
    if (services_.exitProgram) {
        services_.exitProgram();
    }
}

void FormState::resetFields() {
    Batch batch(*this);
    uncheckBotRows();
    setEnabled(Ctl::chkHM, true);
    setValue(Ctl::chkHM, 1);
    for (Ctl box : kTeamModes) {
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
    setText(Ctl::txtfolderpath, platform().defaultOutputFolder());
    select(Ctl::optbotnumber, true);
    select(Ctl::optbotrange, false);
    selectEntry(Ctl::cmbbotnumber, 15);
    selectEntry(Ctl::cmbbotnumber2, 4);
    selectFirstBotEntries();
}

}  // namespace plinthor
