/*
 * Prepares the main window at start. It clears the custom folder box, shows the bot name master
 * list's count and the header caption, remembers the entries and starts listening for game file
 * notes.
 */
#include "mainwindow/loadstep.h"

#include "mainwindow/formstate.h"
#include "mainwindow/gamefolder.h"
#include "mainwindow/writtenentries.h"
#include "mapfile/appidentity.h"

namespace plinthor {

void runLoadStep(FormState& form) {
    form.setText(Ctl::customFolderBox, "");
    form.setText(Ctl::botsAvailableNote,
                 "Number of Bots Available:- " +
                     std::to_string(form.control(Ctl::botNameMasterList).entries.size()));
    form.setText(Ctl::headerCaption, std::string(AppIdentity::title) + ", Version " +
                                         versionText() + "\r\n Created by " + AppIdentity::author +
                                         " - " + AppIdentity::webAddress + " - " +
                                         AppIdentity::emailAddress);
    // Remembered here, so entriesUnwritten stays false until the user changes something.
    keepEntriesAsWritten(form);
    listenForGameFileNotes(form);
}

}  // namespace plinthor
