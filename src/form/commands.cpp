#include "form/commands.h"

#include <string_view>
#include <vector>

#include "files/regularfile.h"
#include "form/botroster.h"
#include "form/formmapping.h"
#include "form/formstate.h"
#include "form/gametypes.h"
#include "form/knownfiles.h"
#include "form/optionboxes.h"
#include "form/problems.h"
#include "form/startvalues.h"
#include "form/writtenentries.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

constexpr std::string_view kCreationAborted =
    PLINTHOR_TEXT("plinthor", "There was an error creating the file. File Creation Aborted!");
constexpr std::string_view kWriteBeforeClosing =
    PLINTHOR_TEXT("plinthor", "Write the map information file before closing?");
constexpr std::string_view kWriteBeforeResetting =
    PLINTHOR_TEXT("plinthor", "Write the map information file before resetting the fields?");

// When the entries are not written yet, asks whether to write them, drop them or keep them, in
// the words of the question; true when they may go.
bool readyToDropEntries(FormState& form, std::string_view question) {
    if (!entriesUnwritten(form)) {
        return true;
    }
    switch (form.askBeforeClosing(form.text(Ctl::mainWindow), std::string(question))) {
        case CloseChoice::Write:
            return checkOrAbort(form) && writeMapFile(form);
        case CloseChoice::Discard:
            return true;
        case CloseChoice::Cancel:
            return false;
    }
    return false;
}

void reportWriteFailure(FormState& form, const std::string& path, const std::string& error) {
    form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                     fillIn(PLINTHOR_TEXT("plinthor",
                                          "The File %1 could not be written: %2\r\n"
                                          "File Creation Aborted!"),
                            {path, error}));
}

}  // namespace

bool firstEntryError(FormState& form) {
    // The problems list names every entry error at once; the check reports the first.
    const std::vector<Problem> errors = entryErrors(form);
    if (errors.empty()) {
        return true;
    }
    const Problem& first = errors.front();
    form.showMessage(first.icon, errorTitle(first), errorMessage(first));
    return false;
}

bool writeMapFile(FormState& form) {
    const std::string path = outputPathOf(form);
    // A folder or anything else but a file is refused before the user is asked to replace it.
    if (const std::string refusal = refusalToWrite(path); !refusal.empty()) {
        reportWriteFailure(form, path, refusal);
        return false;
    }
    if (!mayWriteOver(form, path)) {
        return false;
    }
    const WriteResult result = writeMapFile(path, mapInfoOf(form));
    if (!result.ok) {
        reportWriteFailure(form, path, result.error);
        return false;
    }
    rememberKnownFile(form, path);
    keepEntriesAsWritten(form);
    if (form.services().mapFileUsed) {
        form.services().mapFileUsed(path);
    }
    form.showMessage(
        MessageIcon::Information, PLINTHOR_TEXT("plinthor", "File Created!"),
        fillIn(PLINTHOR_TEXT("plinthor", "The File %1.mni has been created, in folder %2"),
               {form.text(Ctl::mapNameBox),
                folderWithSeparator(form.text(Ctl::outputFolderBox), form.platform().windows)}));
    return true;
}

bool checkOrAbort(FormState& form) {
    if (firstEntryError(form)) {
        return true;
    }
    form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                     std::string(kCreationAborted));
    return false;
}

void onMakeFileClick(FormState& form) {
    if (checkOrAbort(form)) {
        writeMapFile(form);
    }
}

bool readyToClose(FormState& form) {
    return readyToDropEntries(form, kWriteBeforeClosing);
}

void onExitClick(FormState& form) {
    if (!readyToClose(form)) {
        return;
    }
    form.requestExit();
    form.setVisible(Ctl::folderWindow, false);
    form.setVisible(Ctl::previewWindow, false);
    form.setVisible(Ctl::mainWindow, false);
    form.deliverChanges();
    if (form.services().exitProgram) {
        form.services().exitProgram();
    }
}

void onResetFieldsClick(FormState& form) {
    if (readyToDropEntries(form, kWriteBeforeResetting)) {
        resetFields(form);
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
    form.setText(Ctl::mapNameBox, "");
    form.setText(Ctl::longNameBox, "");
    form.selectEntry(Ctl::mapshotFolderList, 0);
    form.setText(Ctl::customFolderBox, "");
    form.setText(Ctl::mapshotFileBox, "");
    form.setText(Ctl::outputFolderBox, form.platform().defaultOutputFolder());
    form.select(Ctl::playerNumberOption, true);
    form.select(Ctl::playerRangeOption, false);
    form.selectEntry(Ctl::playerCountList, 15);
    form.selectEntry(Ctl::lastPlayerCountList, 4);
    selectFirstBotEntries(form);
}

}  // namespace plinthor
