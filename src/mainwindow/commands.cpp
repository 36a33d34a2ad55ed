/*
 * Runs the make-file, exit and reset-fields commands on the form. Making a file runs checkitems,
 * then maketextfile; checkOrAbort adds the aborted message after a failed check. Closing asks what
 * to do with entries not yet written and reuses the same check and write. maketextfile records the
 * file, marks the entries as written and calls mapFileUsed only after the write succeeds.
 * resetFields puts the fields back to their starting values inside one Batch.
 */
#include "mainwindow/commands.h"

#include <string_view>
#include <vector>

#include "mainwindow/botroster.h"
#include "mainwindow/designvalues.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/formstate.h"
#include "mainwindow/gametypes.h"
#include "mainwindow/knownfiles.h"
#include "mainwindow/optionboxes.h"
#include "mainwindow/problems.h"
#include "mainwindow/writtenentries.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"

namespace plinthor {

namespace {

constexpr std::string_view kCreationAborted =
    "There was an error creating the file. File Creation Aborted!";
constexpr std::string_view kWriteBeforeClosing = "Write the map information file before closing?";

}  // namespace

// Returns true when entryErrors finds nothing; otherwise only the first problem is shown, with its
// own icon, title and message.
bool checkitems(FormState& form) {
    // The problems list names every entry error at once; the check reports the first.
    const std::vector<Problem> errors = entryErrors(form);
    if (errors.empty()) {
        return true;
    }
    const Problem& first = errors.front();
    form.showMessage(first.icon, errorTitle(first), errorMessage(first));
    return false;
}

bool maketextfile(FormState& form) {
    const std::string path = outputPathOf(form);
    // When mayWriteOver refuses the path, nothing is written and no message is shown here.
    if (!mayWriteOver(form, path)) {
        return false;
    }
    const WriteResult result = writeMapFile(path, mapInfoOf(form));
    // On a failed write, the known file and the written-entries state stay as they were.
    if (!result.ok) {
        form.showMessage(MessageIcon::Critical, "Error!",
                         "The File " + path + " could not be written: " + result.error +
                             "\r\nFile Creation Aborted!");
        return false;
    }
    rememberKnownFile(form, path);
    keepEntriesAsWritten(form);
    // mapFileUsed is optional and is called only when it is set.
    if (form.services().mapFileUsed) {
        form.services().mapFileUsed(path);
    }
    // The message names mapNameBox's text with ".mni" and the output folder, not the path that was
    // written.
    form.showMessage(
        MessageIcon::Information, "File Created!",
        "The File " + form.text(Ctl::mapNameBox) + ".mni has been created, in folder " +
            folderWithSeparator(form.text(Ctl::outputFolderBox), form.platform().windows));
    return true;
}

// A failed check shows two messages: the problem itself, then the aborted notice.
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

// With nothing unwritten, the window closes without asking. Write closes it only if the check
// passes and the write succeeds, so a failed write keeps the window open. The return after the
// switch covers a value outside the three choices.
bool readyToClose(FormState& form) {
    if (!entriesUnwritten(form)) {
        return true;
    }
    switch (form.askBeforeClosing(form.text(Ctl::mainWindow), std::string(kWriteBeforeClosing))) {
        case CloseChoice::Write:
            return checkOrAbort(form) && maketextfile(form);
        case CloseChoice::Discard:
            return true;
        case CloseChoice::Cancel:
            return false;
    }
    return false;
}

void onExitClick(FormState& form) {
    if (!readyToClose(form)) {
        return;
    }
    // The exit is requested and all three windows are hidden before the changes are delivered and
    // exitProgram, when set, is called.
    form.requestExit();
    form.setVisible(Ctl::folderWindow, false);
    form.setVisible(Ctl::previewWindow, false);
    form.setVisible(Ctl::mainWindow, false);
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
    // Team modes are set to 0 before restoreDefaultGameTypes runs, within the same batch.
    for (Ctl box : kTeamModes) {
        form.setValue(box, 0);
    }
    restoreDefaultGameTypes(form);
    form.setText(Ctl::mapNameBox, "");
    form.setText(Ctl::longNameBox, "");
    form.selectEntry(Ctl::mapshotFolderList, 0);
    form.setText(Ctl::customFolderBox, "");
    form.setText(Ctl::mapshotFileBox, "");
    // The output folder comes back from the platform's default, not as an empty string.
    form.setText(Ctl::outputFolderBox, form.platform().defaultOutputFolder());
    form.select(Ctl::playerNumberOption, true);
    form.select(Ctl::playerRangeOption, false);
    form.selectEntry(Ctl::playerCountList, 15);
    form.selectEntry(Ctl::lastPlayerCountList, 4);
    selectFirstBotEntries(form);
}

}  // namespace plinthor
