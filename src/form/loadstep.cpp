/*
 * Fills the main window's texts as it opens and starts listening for notes from the game file.
 */
#include "form/loadstep.h"

#include "form/formstate.h"
#include "form/gamefolder.h"
#include "form/writtenentries.h"
#include "mapfile/appidentity.h"
#include "mapfile/usertext.h"

namespace plinthor {

void runLoadStep(FormState& form) {
    form.setText(Ctl::customFolderBox, "");
    // The count shown is the number of entries in the bot name master list.
    form.setText(Ctl::botsAvailableNote,
                 fillIn(PLINTHOR_TEXT("plinthor", "Number of Bots Available:- %1"),
                        {std::to_string(form.control(Ctl::botNameMasterList).entries.size())}));
    form.setText(
        Ctl::headerCaption,
        fillIn(PLINTHOR_TEXT("plinthor", "%1, Version %2\r\n Created by %3 - %4 - %5"),
               {std::string(AppIdentity::title), versionText(), std::string(AppIdentity::author),
                std::string(AppIdentity::webAddress), std::string(AppIdentity::emailAddress)}));
    // The entries as they stand at startup count as written, so opening a file straight away asks
    // nothing about replacing them.
    keepEntriesAsWritten(form);
    listenForGameFileNotes(form);
}

}  // namespace plinthor
