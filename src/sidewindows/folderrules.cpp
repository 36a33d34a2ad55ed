// The folder window: picks the output folder from drives and directories.

#include <algorithm>

#include "mainwindow/formstate.h"
#include "mapfile/outputpath.h"

namespace plinthor {

// Opening a window that is already open does nothing, so the folder the user has reached is kept.
// Otherwise the drive list is rebuilt from the folder system; with no folder system it stays empty
// with nothing selected, and the start folder is empty.
void FormState::openFolderWindow() {
    if (windowOpen(Ctl::frmopenfolder)) {
        return;
    }
    Control& drives = mut(Ctl::Drive1);
    drives.entries.clear();
    drives.selected = -1;
    drives.text.clear();
    std::string start;
    if (services_.folders != nullptr) {
        drives.entries = services_.folders->drives();
        start = services_.folders->currentFolder();
    }
    // The entries, the selection and the text were edited in place through mut, so the change is
    // marked here by hand.
    markChanged(Ctl::Drive1);
    setText(Ctl::Dir1, start);
    showDriveOf(start);
    setVisible(Ctl::frmopenfolder, true);
}

// Selects the drive that holds folder and appends it if the list lacks it. Example: entries
// {"C:\", "D:\"} and drive "D:\" select index 1. With no folder system, or an empty drive, the
// selection is -1 and the text is empty.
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
    drives.selected =
        found == drives.entries.end() ? -1 : static_cast<int>(found - drives.entries.begin());
    drives.text = drive;
    markChanged(Ctl::Drive1);
}

void FormState::onDriveClick() {
    if (services_.folders == nullptr) {
        return;
    }
    const std::string drive = text(Ctl::Drive1);
    const FolderSystem::Opened opened = services_.folders->openDrive(drive);
    if (!opened.ok) {
        // The drive that failed is still shown in the list, so the list is set back to the drive
        // of the folder Dir1 still shows, before the message appears.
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
    // entry is resolved against the folder Dir1 shows now; a failure leaves Dir1 and the drive
    // list unchanged.
    const FolderSystem::Opened opened = services_.folders->openFolder(text(Ctl::Dir1), entry);
    if (!opened.ok) {
        showMessage(MessageIcon::Critical, "Error!",
                    "The folder " + entry + " can not be opened: " + opened.error);
        return;
    }
    setText(Ctl::Dir1, opened.path);
    showDriveOf(opened.path);
}

void FormState::onUseFolderClick() {
    // The folder is written with a trailing separator of the platform's kind, and then the folder
    // window closes.
    setText(Ctl::txtfolderpath, folderWithSeparator(text(Ctl::Dir1), platform().windows));
    setVisible(Ctl::frmopenfolder, false);
}

}  // namespace plinthor
