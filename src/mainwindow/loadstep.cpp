#include "mainwindow/loadstep.h"

#include "mainwindow/formstate.h"
#include "mainwindow/gamefolder.h"
#include "mainwindow/loadfile.h"
#include "mapfile/appidentity.h"

namespace plinthor {

void runLoadStep(FormState& form) {
    form.setText(Ctl::txtfolderpath2, "");
    form.setText(Ctl::lblnumberofbots,
                 "Number of Bots Available:- " +
                     std::to_string(form.control(Ctl::cmbbotname).entries.size()));
    form.setText(Ctl::Label12, std::string(AppIdentity::title) + ", Version " + versionText() +
                                   "\r\n Created by " + AppIdentity::author + " - " +
                                   AppIdentity::webAddress + " - " + AppIdentity::emailAddress);
    keepEntriesAsWritten(form);
    listenForGameFileNotes(form);
}

}  // namespace plinthor
