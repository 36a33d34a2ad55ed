#include "mainwindow/commands.h"

#include <string_view>
#include <utility>
#include <vector>

#include "mainwindow/botroster.h"
#include "mainwindow/designvalues.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/formstate.h"
#include "mainwindow/gametypes.h"
#include "mainwindow/loadfile.h"
#include "mainwindow/optionboxes.h"
#include "mapfile/encoding.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"

namespace plinthor {

namespace {

constexpr std::string_view kCorrectAndRetry = "Please correct this and try again!";
constexpr std::string_view kCreationAborted =
    "There was an error creating the file. File Creation Aborted!";

void failEntry(FormState& form, int number, MessageIcon icon, const std::string& text,
               bool withHint) {
    std::string message = "Error " + std::to_string(number) + ":- " + text;
    if (withHint) {
        message.append("\r\n").append(kCorrectAndRetry);
    }
    form.showMessage(icon, "Error:- " + std::to_string(number), message);
}

bool mapNameFitsFileName(const FormState& form) {
    const std::string& name = form.text(Ctl::txtMapName);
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

bool valuesFitFile(FormState& form) {
    const MapInfo info = mapInfoOf(form);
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
            failEntry(form, 107, MessageIcon::Critical,
                      "The " + field +
                          " contains a character that a map information file can not hold: " +
                          describeCharacter(unfit.front()),
                      true);
            return false;
        }
    }
    return true;
}

}  // namespace

bool checkitems(FormState& form) {
    if (form.text(Ctl::txtMapName).empty()) {
        failEntry(form, 101, MessageIcon::Information, "No Map Name Provided! Aborting Procedure!",
                  false);
        return false;
    }
    if (form.text(Ctl::txtLongName).empty()) {
        failEntry(form, 102, MessageIcon::Information,
                  "No Long Map Name Provided! Aborting Procedure!", false);
        return false;
    }
    if (form.text(Ctl::cmbscreenlist) == kOtherFolder && form.text(Ctl::txtfolderpath2).empty()) {
        failEntry(form, 103, MessageIcon::Critical,
                  "You have specified that a custom folder be used for the mapshot, yet you have "
                  "not provided the folder location.",
                  true);
        return false;
    }
    if (form.text(Ctl::txtfilename).empty()) {
        failEntry(form, 104, MessageIcon::Critical, "You have Not specified a Mapshot filename.",
                  true);
        return false;
    }
    if (form.text(Ctl::txtfolderpath).empty()) {
        failEntry(form, 105, MessageIcon::Critical,
                  "The Folder path is empty please provide a path!", true);
        return false;
    }
    if (!mapNameFitsFileName(form)) {
        failEntry(form, 106, MessageIcon::Critical, "The Map Name can not be used as a file name.",
                  true);
        return false;
    }
    return valuesFitFile(form);
}

void maketextfile(FormState& form) {
    const std::string path = outputPathOf(form);
    const WriteResult result = writeMapFile(path, mapInfoOf(form));
    if (!result.ok) {
        form.showMessage(MessageIcon::Critical, "Error!",
                         "The File " + path + " could not be written: " + result.error +
                             "\r\nFile Creation Aborted!");
        return;
    }
    keepEntriesAsWritten(form);
    if (form.services().mapFileUsed) {
        form.services().mapFileUsed(path);
    }
    form.showMessage(
        MessageIcon::Information, "File Created!",
        "The File " + form.text(Ctl::txtMapName) + ".mni has been created, in folder " +
            folderWithSeparator(form.text(Ctl::txtfolderpath), form.platform().windows));
}

bool checkOrAbort(FormState& form) {
    if (checkitems(form)) {
        return true;
    }
    form.showMessage(MessageIcon::Critical, "Error!", std::string(kCreationAborted));
    return false;
}

void onMakeFileClick(FormState& form) {
    if (checkOrAbort(form)) {
        maketextfile(form);
    }
}

void onExitClick(FormState& form) {
    form.requestExit();
    form.setVisible(Ctl::frmopenfolder, false);
    form.setVisible(Ctl::frmTextView, false);
    form.setVisible(Ctl::frmmaketextfiles, false);
    form.deliverChanges();
    if (form.services().exitProgram) {
        form.services().exitProgram();
    }
}

void resetFields(FormState& form) {
    FormState::Batch batch(form);
    // A reset form belongs to no file: the lines kept from the last one opened go too.
    form.setOpenedFile({});
    uncheckBotRows(form);
    for (Ctl box : kTeamModes) {
        form.setValue(box, 0);
    }
    restoreDefaultGameTypes(form);
    form.setText(Ctl::txtMapName, "");
    form.setText(Ctl::txtLongName, "");
    form.selectEntry(Ctl::cmbscreenlist, 0);
    form.setText(Ctl::txtfolderpath2, "");
    form.setText(Ctl::txtfilename, "");
    form.setText(Ctl::txtfolderpath, form.platform().defaultOutputFolder());
    form.select(Ctl::optbotnumber, true);
    form.select(Ctl::optbotrange, false);
    form.selectEntry(Ctl::cmbbotnumber, 15);
    form.selectEntry(Ctl::cmbbotnumber2, 4);
    selectFirstBotEntries(form);
}

}  // namespace plinthor
