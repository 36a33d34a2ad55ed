/*
 * Keeps the mapshot path composed of a folder and a file name. The folder is a list entry, or,
 * with kOtherFolder chosen, text typed into a second folder box that is shown only then.
 * onScreenListClick hides or shows that box as the list changes. chooseCustomFolder selects
 * kOtherFolder without a reaction. The number and range options show the second bot count list
 * only for a range.
 */
#include "mainwindow/mapshotpath.h"

#include <algorithm>

#include "mainwindow/designvalues.h"
#include "mainwindow/formstate.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

void showCustomFolder(FormState& form) {
    form.setEnabled(Ctl::txtfolderpath2, true);
    form.setVisible(Ctl::txtfolderpath2, true);
    form.setText(Ctl::txtfolderpath2, "");
}

}  // namespace

void composeMapshotPath(FormState& form) {
    const std::string& listText = form.text(Ctl::cmbscreenlist);
    // Example: kOtherFolder, "level/pictures/" and "shot.jpg" give "level/pictures/shot.jpg". No
    // separator is added, so the folder needs its own.
    const std::string& folder =
        listText == kOtherFolder ? form.text(Ctl::txtfolderpath2) : listText;
    form.setText(Ctl::txtcompletepath, folder + form.text(Ctl::txtfilename));
}

void onScreenListClick(FormState& form) {
    if (form.text(Ctl::cmbscreenlist) != kOtherFolder) {
        form.setEnabled(Ctl::txtfolderpath2, false);
        form.setVisible(Ctl::txtfolderpath2, false);
        composeMapshotPath(form);
        return;
    }
    showCustomFolder(form);
    form.showMessage(MessageIcon::Information, PLINTHOR_TEXT("plinthor", "Info!"),
                     PLINTHOR_TEXT("plinthor",
                                   "Please enter into the text box next to this one,\r\n"
                                   "the folder path of the image file\r\n"
                                   "that will be used as the mapshot for the level.\r\n"
                                   "Please remember that all back slashes should be forward "
                                   "slashes\r\n"
                                   "and dont forget the ending forward slash.\r\n"
                                   "For Example 'level/pictures/'"));
}

void chooseCustomFolder(FormState& form, const std::string& folder) {
    Control& list = form.editWithoutReaction(Ctl::cmbscreenlist);
    const auto other = std::find(list.entries.begin(), list.entries.end(), kOtherFolder);
    list.selected = static_cast<int>(other - list.entries.begin());
    list.text = std::string(kOtherFolder);
    showCustomFolder(form);
    // Set after showCustomFolder, which empties the box.
    form.setText(Ctl::txtfolderpath2, folder);
}

void onNumberClick(FormState& form) {
    form.select(Ctl::optbotrange, false);
    form.setVisible(Ctl::cmbbotnumber2, false);
    form.setEnabled(Ctl::cmbbotnumber, true);
}

void onRangeClick(FormState& form) {
    form.select(Ctl::optbotnumber, false);
    form.setVisible(Ctl::cmbbotnumber2, true);
}

}  // namespace plinthor
