/*
 * Runs the folder window that picks the output folder. Opening it fills the drive list from the
 * FolderSystem service and shows the current folder. Choosing a drive, or double-clicking an
 * entry, replaces the directory list's text with the opened path. "Use" copies that path, with a
 * separator at the end, into the output folder box and hides the window. showDriveOf keeps the
 * drive list's text and selection on the drive of whatever folder is shown. Without a FolderSystem
 * the lists stay empty and drive choices and entries do nothing.
 */
#include "form/folderrules.h"

#include <algorithm>

#include "form/formstate.h"
#include "mapfile/outputpath.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

void showDriveOf(FormState& form, const std::string& folder) {
    // The drive list is changed through editWithoutReaction rather than setText, unlike the
    // directory list below.
    Control& drives = form.editWithoutReaction(Ctl::folderDriveList);
    FolderSystem* const folders = form.services().folders;
    // Without a FolderSystem the drive is empty, so the selection ends at -1 unless the list holds
    // an empty entry.
    const std::string drive = folders != nullptr ? folders->driveOf(folder) : std::string();
    auto found = std::find(drives.entries.begin(), drives.entries.end(), drive);
    if (found == drives.entries.end() && !drive.empty()) {
        // A folder may lie on a volume the list left out; the list must still name it.
        drives.entries.push_back(drive);
        found = drives.entries.end() - 1;
    }
    // Example: entries {"C:\", "D:\"} and a folder on D: give selected 1; a drive added just above
    // becomes the last index.
    drives.selected =
        found == drives.entries.end() ? -1 : static_cast<int>(found - drives.entries.begin());
    drives.text = drive;
}

// Entry is resolved against the folder the directory list shows now. On failure both lists stay as
// they were and only the message appears.
void openFolderEntry(FormState& form, const std::string& entry) {
    FolderSystem* const folders = form.services().folders;
    if (folders == nullptr) {
        return;
    }
    const FolderSystem::Opened opened =
        folders->openFolder(form.text(Ctl::folderDirectoryList), entry);
    if (!opened.ok) {
        form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                         fillIn(PLINTHOR_TEXT("plinthor", "The folder %1 can not be opened: %2"),
                                {entry, opened.error}));
        return;
    }
    form.setText(Ctl::folderDirectoryList, opened.path);
    showDriveOf(form, opened.path);
}

}  // namespace

void openFolderWindow(FormState& form) {
    // A second browse click while the window is open keeps the folder already reached instead of
    // starting over.
    if (form.windowOpen(Ctl::folderWindow)) {
        return;
    }
    // Cleared first so that, without a FolderSystem, no drives from an earlier opening remain.
    Control& drives = form.editWithoutReaction(Ctl::folderDriveList);
    drives.entries.clear();
    drives.selected = -1;
    drives.text.clear();
    std::string start;
    if (FolderSystem* const folders = form.services().folders) {
        drives.entries = folders->drives();
        start = folders->currentFolder();
    }
    form.setText(Ctl::folderDirectoryList, start);
    showDriveOf(form, start);
    form.setVisible(Ctl::folderWindow, true);
}

void onDriveClick(FormState& form) {
    FolderSystem* const folders = form.services().folders;
    if (folders == nullptr) {
        return;
    }
    const std::string drive = form.text(Ctl::folderDriveList);
    const FolderSystem::Opened opened = folders->openDrive(drive);
    if (!opened.ok) {
        // The drive list already names the failed drive, so its selection goes back to the drive
        // of the folder still shown before the message.
        showDriveOf(form, form.text(Ctl::folderDirectoryList));
        form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                         fillIn(PLINTHOR_TEXT("plinthor", "The drive %1 can not be opened: %2"),
                                {drive, opened.error}));
        return;
    }
    // On success the drive list keeps the chosen drive, so showDriveOf is not needed here.
    form.setText(Ctl::folderDirectoryList, opened.path);
}

void onUseFolderClick(FormState& form) {
    form.setText(Ctl::outputFolderBox,
                 folderWithSeparator(form.text(Ctl::folderDirectoryList), form.platform().windows));
    form.setVisible(Ctl::folderWindow, false);
}

void closeFolderWindow(FormState& form) {
    form.setVisible(Ctl::folderWindow, false);
}

UserAction openDirectory(FormState& form, const std::string& entry) {
    // Any answer of reach other than Done is passed back as it is, and nothing is opened.
    if (const UserAction refusal = form.reach(Ctl::folderDirectoryList);
        refusal != UserAction::Done) {
        return refusal;
    }
    // The batch spans the whole opening, the error message on failure included.
    FormState::Batch batch(form);
    openFolderEntry(form, entry);
    return UserAction::Done;
}

}  // namespace plinthor
