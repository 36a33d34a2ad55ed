// Start-up, and which rule each event of each control runs.

#include "mainwindow/formstate.h"
#include "mapfile/appidentity.h"
#include "mapfile/formmapping.h"

namespace plinthor {

// The bot count comes from the number of entries in the name list, and Label12 joins the title,
// version and author details over two lines.
void FormState::load() {
    // Setting the custom folder runs its change reaction, which composes the mapshot path.
    setText(Ctl::txtfolderpath2, "");
    setText(Ctl::lblnumberofbots, "Number of Bots Available:- " +
                                      std::to_string(control(Ctl::cmbbotname).entries.size()));
    setText(Ctl::Label12, std::string(AppIdentity::title) + ", Version " + versionText() +
                              "\r\n Created by " + AppIdentity::author + " - " +
                              AppIdentity::webAddress + " - " + AppIdentity::emailAddress);
}

// Bot rows are tested before the switch because their controls differ from row to row.
void FormState::onClick(Ctl c) {
    // botRowOf maps any control of a bot row to its row number, or to 0. Only the row's check box
    // itself, not its lists, takes this path.
    if (const int row = botRowOf(c); row != 0 && c == chkbot(row)) {
        onBotRowClick(row);
        return;
    }
    switch (c) {
        case Ctl::chkSPEC:
            onSpecialitiesClick();
            break;
        case Ctl::chkHM:
            gametype();
            break;
        // Unlike Holomatch, the three team game types also pass the clicked box to
        // applyTeamAvailability after gametype.
        case Ctl::chkTH:
        case Ctl::chkCTF:
        case Ctl::chkBD:
            gametype();
            applyTeamAvailability(c);
            break;
        case Ctl::chkrpg:
            onRpgClick();
            break;
        case Ctl::optbotnumber:
            onNumberClick();
            break;
        case Ctl::optbotrange:
            onRangeClick();
            break;
        default:
            break;
    }
}

void FormState::onTextChange(Ctl c) {
    switch (c) {
        case Ctl::txtfilename:
        case Ctl::txtfolderpath2:
            composeMapshotPath();
            break;
        case Ctl::txtfolderpath:
            // The preview always names the place "Write MNI File" will write to.
            if (windowOpen(Ctl::frmTextView)) {
                setText(Ctl::lbloutput2, outputPathOf(*this));
            }
            break;
        // Both changes only mark the note stale; nothing is recomputed in this handler.
        case Ctl::txtcompletepath:
        case Ctl::txtgamefolder:
            // Looked at once the whole change is done (see flush).
            mapshotNoteStale_ = true;
            break;
        default:
            break;
    }
}

// Only the screen list and the drive list react to a click; clicks on other lists are ignored.
void FormState::onListClick(Ctl c) {
    if (c == Ctl::cmbscreenlist) {
        onScreenListClick();
    } else if (c == Ctl::Drive1) {
        onDriveClick();
    }
}

// Maps each command button to its handler; buttons not listed do nothing.
void FormState::onCommand(Ctl button) {
    switch (button) {
        case Ctl::cmdrnd:
            randomiseBots();
            break;
        case Ctl::cmdresetbots:
            resetBots();
            break;
        case Ctl::cmdmakefile:
            onMakeFileClick();
            break;
        case Ctl::cmdviewtext:
            onViewCodeClick();
            break;
        case Ctl::cmdreset:
            resetFields();
            break;
        case Ctl::cmdexit:
            onExitClick();
            break;
        case Ctl::Command4:
            openFolderWindow();
            break;
        case Ctl::cmdopen:
            onOpenClick();
            break;
        case Ctl::cmdReturn:
            closePreview();
            break;
        case Ctl::cmdWrite:
            onWriteClick();
            break;
        case Ctl::cmduse:
            onUseFolderClick();
            break;
        // Cancel only hides the folder window and leaves the folder path field as it was.
        case Ctl::cmdcancel:
            setVisible(Ctl::frmopenfolder, false);
            break;
        case Ctl::cmdgamefolder:
            onGameFolderClick();
            break;
        // The mapshot viewer is optional, so without the service this button does nothing.
        case Ctl::cmdviewmapshot:
            if (services_.viewMapshot) {
                services_.viewMapshot();
            }
            break;
        default:
            break;
    }
}

}  // namespace plinthor
