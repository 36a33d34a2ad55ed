// The mapshot path, composed from a folder and a file name, and the recommended player count.

#include <algorithm>

#include "mainwindow/formstate.h"

namespace plinthor {

void FormState::composeMapshotPath() {
    const std::string& listText = text(Ctl::cmbscreenlist);
    const std::string& folder = listText == kOtherFolder ? text(Ctl::txtfolderpath2) : listText;
    setText(Ctl::txtcompletepath, folder + text(Ctl::txtfilename));
}

void FormState::onScreenListClick() {
    if (text(Ctl::cmbscreenlist) != kOtherFolder) {
        setEnabled(Ctl::txtfolderpath2, false);
        setVisible(Ctl::txtfolderpath2, false);
        composeMapshotPath();
        return;
    }
    showCustomFolder();
    showMessage(MessageIcon::Information, "Info!",
                "Please enter into the text box next to this one,\r\n"
                "the folder path of the image file\r\n"
                "that will be used as the mapshot for the level.\r\n"
                "Please remember that all back slashes should be forward slashes\r\n"
                "and dont forget the ending forward slash.\r\n"
                "For Example 'level/pictures/'");
}

void FormState::showCustomFolder() {
    setEnabled(Ctl::txtfolderpath2, true);
    setVisible(Ctl::txtfolderpath2, true);
    setText(Ctl::txtfolderpath2, "");
}

// "Other..." with a folder already known: the box asking the user to type one is not wanted.
void FormState::chooseCustomFolder(const std::string& folder) {
    Control& list = mut(Ctl::cmbscreenlist);
    const auto other = std::find(list.entries.begin(), list.entries.end(), kOtherFolder);
    list.selected = static_cast<int>(other - list.entries.begin());
    list.text = std::string(kOtherFolder);
    markChanged(Ctl::cmbscreenlist);
    showCustomFolder();
    setText(Ctl::txtfolderpath2, folder);
}

void FormState::onNumberClick() {
    select(Ctl::optbotrange, false);
    setVisible(Ctl::cmbbotnumber2, false);
    setEnabled(Ctl::cmbbotnumber, true);
}

void FormState::onRangeClick() {
    select(Ctl::optbotnumber, false);
    setVisible(Ctl::cmbbotnumber2, true);
}

}  // namespace plinthor
