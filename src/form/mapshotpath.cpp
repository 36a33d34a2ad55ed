/*
 * Builds the mapshot path box from a folder and a file name. The folder is the folder list's text,
 * or the custom folder box when the list shows the "other" entry. A click on the list hides the
 * custom box and recomposes the path, or shows the box with a hint. chooseCustomFolder sets the
 * list and the box directly from a loaded path. The number and range options each unselect the
 * other and show or hide the list for the last count.
 */
#include "form/mapshotpath.h"

#include <algorithm>

#include "form/formstate.h"
#include "form/startvalues.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

void showCustomFolder(FormState& form) {
    form.setEnabled(Ctl::customFolderBox, true);
    form.setVisible(Ctl::customFolderBox, true);
    // The box is emptied each time it is shown, so a folder typed earlier does not carry over.
    form.setText(Ctl::customFolderBox, "");
}

}  // namespace

void composeMapshotPath(FormState& form) {
    const std::string& listText = form.text(Ctl::mapshotFolderList);
    // For example, list text "level/pictures/" with file "shot.jpg" gives
    // "level/pictures/shot.jpg". With the "other" entry, the folder is whatever the custom box
    // holds, even an empty one.
    const std::string& folder =
        listText == kOtherFolder ? form.text(Ctl::customFolderBox) : listText;
    form.setText(Ctl::mapshotPathBox, folder + form.text(Ctl::mapshotFileBox));
}

void onScreenListClick(FormState& form) {
    if (form.text(Ctl::mapshotFolderList) != kOtherFolder) {
        form.setEnabled(Ctl::customFolderBox, false);
        form.setVisible(Ctl::customFolderBox, false);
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
    // Sets the selection and the text by hand instead of through selectEntry, so none of the click
    // handling above runs while a file is loaded.
    Control& list = form.editWithoutReaction(Ctl::mapshotFolderList);
    const auto other = std::find(list.entries.begin(), list.entries.end(), kOtherFolder);
    list.selected = static_cast<int>(other - list.entries.begin());
    list.text = std::string(kOtherFolder);
    showCustomFolder(form);
    // Comes after showCustomFolder, which empties the box, so the given folder is what stays in
    // it.
    form.setText(Ctl::customFolderBox, folder);
}

void onNumberClick(FormState& form) {
    // The two options are kept exclusive by hand: each click unselects the other.
    form.select(Ctl::playerRangeOption, false);
    form.setVisible(Ctl::lastPlayerCountList, false);
    form.setEnabled(Ctl::playerCountList, true);
}

void onRangeClick(FormState& form) {
    form.select(Ctl::playerNumberOption, false);
    form.setVisible(Ctl::lastPlayerCountList, true);
}

}  // namespace plinthor
