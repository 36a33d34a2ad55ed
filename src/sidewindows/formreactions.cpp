/*
 * Builds the table that ties each form event on a control to the rule that reacts to it, for the
 * main, preview and folder windows. Each row names an event, a control and a Reaction; rules that
 * need only the form are wrapped by the run template, so every reaction takes both the form and
 * the control. makeReactions spreads the rows into a grid indexed by event and control index, and
 * attaches the load step runner. formReactions builds that grid on its first call and hands out
 * the same instance after that. The window controls share the rule of their exit, return or cancel
 * button.
 */
#include "sidewindows/formreactions.h"

#include "mainwindow/botroster.h"
#include "mainwindow/commands.h"
#include "mainwindow/gamefolder.h"
#include "mainwindow/gametypes.h"
#include "mainwindow/loadfile.h"
#include "mainwindow/loadstep.h"
#include "mainwindow/mapshotpath.h"
#include "mainwindow/randomiser.h"
#include "sidewindows/folderrules.h"
#include "sidewindows/previewrules.h"

namespace plinthor {

namespace {

// A rule that needs the form only, whichever control ran it.
template <void (*rule)(FormState&)>
void run(FormState& form, Ctl /*control*/) {
    rule(form);
}

// All seven bot row check boxes share this reaction; botRowOf turns the clicked box back into the
// number of its row.
void onBotRowBoxClick(FormState& form, Ctl box) {
    onBotRowClick(form, botRowOf(box));
}

// One row of the table: when event happens on control, reaction runs.
struct ReactionRow {
    FormEvent event;
    Ctl control;
    Reaction reaction;
};

using E = FormEvent;

// clang-format off
constexpr ReactionRow kReactionRows[] = {
    // The main window.
    {E::Click,      Ctl::chkbot1,         &onBotRowBoxClick},
    {E::Click,      Ctl::chkbot2,         &onBotRowBoxClick},
    {E::Click,      Ctl::chkbot3,         &onBotRowBoxClick},
    {E::Click,      Ctl::chkbot4,         &onBotRowBoxClick},
    {E::Click,      Ctl::chkbot5,         &onBotRowBoxClick},
    {E::Click,      Ctl::chkbot6,         &onBotRowBoxClick},
    {E::Click,      Ctl::chkbot7,         &onBotRowBoxClick},
    {E::Click,      Ctl::chkSPEC,         &run<onSpecialitiesClick>},
    {E::Click,      Ctl::chkHM,           &run<gametype>},
    {E::Click,      Ctl::chkTH,           &onTeamModeClick},
    {E::Click,      Ctl::chkCTF,          &onTeamModeClick},
    {E::Click,      Ctl::chkBD,           &onTeamModeClick},
    {E::Click,      Ctl::chkrpg,          &run<onRpgClick>},
    {E::Click,      Ctl::optbotnumber,    &run<onNumberClick>},
    {E::Click,      Ctl::optbotrange,     &run<onRangeClick>},
    {E::TextChange, Ctl::txtfilename,     &run<composeMapshotPath>},
    {E::TextChange, Ctl::txtfolderpath2,  &run<composeMapshotPath>},
    {E::TextChange, Ctl::txtfolderpath,   &run<onOutputFolderChange>},
    // The notes on the mapshot and the map follow the names they look up and the game data
    // folder; answers read off the interface thread come through listenForGameFileNotes, which
    // the load step sets up.
    {E::TextChange, Ctl::txtMapName,      &run<onMapNameChange>},
    {E::TextChange, Ctl::txtcompletepath, &run<onMapshotPlaceChange>},
    {E::TextChange, Ctl::txtgamefolder,   &run<onGameFolderChange>},
    {E::ListChoice, Ctl::cmbscreenlist,   &run<onScreenListClick>},
    {E::Command,    Ctl::cmdrnd,          &run<randomiseBots>},
    {E::Command,    Ctl::cmdresetbots,    &run<resetBots>},
    {E::Command,    Ctl::cmdmakefile,     &run<onMakeFileClick>},
    {E::Command,    Ctl::cmdviewtext,     &run<onViewCodeClick>},
    {E::Command,    Ctl::cmdreset,        &run<resetFields>},
    {E::Command,    Ctl::cmdexit,         &run<onExitClick>},
    {E::Command,    Ctl::frmmaketextfiles, &run<onExitClick>},
    {E::Command,    Ctl::Command4,        &run<openFolderWindow>},
    {E::Command,    Ctl::cmdopen,         &run<onOpenClick>},
    {E::Command,    Ctl::cmdgamefolder,   &run<onGameFolderClick>},
    {E::Command,    Ctl::cmdviewmapshot,  &run<onViewMapshotClick>},
    // The preview window.
    {E::Command,    Ctl::cmdReturn,       &run<closePreview>},
    {E::Command,    Ctl::frmTextView,     &run<closePreview>},
    {E::Command,    Ctl::cmdWrite,        &run<onWriteClick>},
    // The folder window.
    {E::ListChoice, Ctl::Drive1,          &run<onDriveClick>},
    {E::Command,    Ctl::cmduse,          &run<onUseFolderClick>},
    {E::Command,    Ctl::cmdcancel,       &run<closeFolderWindow>},
    {E::Command,    Ctl::frmopenfolder,   &run<closeFolderWindow>},
};
// clang-format on

Reactions makeReactions() {
    Reactions reactions;
    reactions.loadStep = &runLoadStep;
    // Each row writes one cell of the grid. A control with no row for an event keeps the grid's
    // default cell, and a second row for the same cell would replace the first.
    for (const ReactionRow& row : kReactionRows) {
        reactions.byEvent[static_cast<std::size_t>(row.event)][indexOf(row.control)] = row.reaction;
    }
    return reactions;
}

}  // namespace

const Reactions& formReactions() {
    // A function-local static is built once, on the first call, and C++ makes that first build
    // thread-safe; every later call returns the same table.
    static const Reactions reactions = makeReactions();
    return reactions;
}

}  // namespace plinthor
