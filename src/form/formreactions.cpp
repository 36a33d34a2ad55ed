/*
 * Builds the one reaction table every form is made with, mapping an event and a control to the
 * function that handles it. makeReactions fills the table, indexed by event and then by the
 * control's index, and sets the load step. formReactions builds the table once and hands out the
 * same instance afterwards. Each assignment overwrites whatever was there, so a later row for the
 * same event and control replaces an earlier one. The bot row boxes go in first and the fixed rows
 * after them, so a fixed row would win over a bot row.
 */
#include "form/formreactions.h"

#include "form/botroster.h"
#include "form/commands.h"
#include "form/folderrules.h"
#include "form/gamefolder.h"
#include "form/gametypes.h"
#include "form/loadfile.h"
#include "form/loadstep.h"
#include "form/mapshotpath.h"
#include "form/packrules.h"
#include "form/previewrules.h"
#include "form/randomiser.h"

namespace plinthor {

namespace {

// A rule that needs the form only, whichever control ran it.
template <void (*rule)(FormState&)>
void run(FormState& form, Ctl /*control*/) {
    // Each rule instantiates its own adapter with the Reaction shape and drops the control. Rules
    // that need the control, such as onTeamModeClick, go into the table directly.
    rule(form);
}

void onBotRowBoxClick(FormState& form, Ctl box) {
    // botRowOf turns the clicked box back into its row number, so one function serves every bot
    // row.
    onBotRowClick(form, botRowOf(box));
}

// One line of the table; a control may appear in several rows under different events.
struct ReactionRow {
    FormEvent event;
    Ctl control;
    Reaction reaction;
};

using E = FormEvent;

// clang-format off
constexpr ReactionRow kReactionRows[] = {
    // The main window; each bot row's box besides, in makeReactions.
    {E::Click,      Ctl::specialitiesCheckBox,         &run<onSpecialitiesClick>},
    {E::Click,      Ctl::holomatchCheckBox,           &run<offerModifiersForGameTypes>},
    {E::Click,      Ctl::teamHolomatchCheckBox,           &onTeamModeClick},
    {E::Click,      Ctl::captureTheFlagCheckBox,          &onTeamModeClick},
    {E::Click,      Ctl::bombDiffusionCheckBox,           &onTeamModeClick},
    {E::Click,      Ctl::rpgCheckBox,          &run<onRpgClick>},
    {E::Click,      Ctl::playerNumberOption,    &run<onNumberClick>},
    {E::Click,      Ctl::playerRangeOption,     &run<onRangeClick>},
    {E::TextChange, Ctl::mapshotFileBox,     &run<composeMapshotPath>},
    {E::TextChange, Ctl::customFolderBox,  &run<composeMapshotPath>},
    {E::TextChange, Ctl::outputFolderBox,   &run<onOutputFolderChange>},
    // The notes on the mapshot and the map follow the names they look up and the game data
    // folder; answers read off the interface thread come through listenForGameFileNotes, which
    // the load step sets up.
    {E::TextChange, Ctl::mapNameBox,      &run<onMapNameChange>},
    {E::TextChange, Ctl::mapshotPathBox, &run<onMapshotPlaceChange>},
    {E::TextChange, Ctl::gameFolderBox,   &run<onGameFolderChange>},
    {E::ListChoice, Ctl::mapshotFolderList,   &run<onScreenListClick>},
    {E::Command,    Ctl::randomiseBotsButton,          &run<randomiseBots>},
    {E::Command,    Ctl::resetBotsButton,    &run<resetBots>},
    {E::Command,    Ctl::makeFileButton,     &run<onMakeFileClick>},
    {E::Command,    Ctl::viewCodeButton,     &run<onViewCodeClick>},
    {E::Command,    Ctl::resetFieldsButton,        &run<onResetFieldsClick>},
    {E::Command,    Ctl::exitButton,         &run<onExitClick>},
    {E::Command,    Ctl::mainWindow, &run<onExitClick>},
    {E::Command,    Ctl::outputFolderBrowseButton,        &run<openFolderWindow>},
    {E::Command,    Ctl::openFileButton,         &run<onOpenClick>},
    {E::Command,    Ctl::gameFolderBrowseButton,   &run<onGameFolderClick>},
    {E::Command,    Ctl::viewMapshotButton,  &run<onViewMapshotClick>},
    {E::Command,    Ctl::packMapButton,      &run<onPackMapClick>},
    // The preview window.
    {E::Command,    Ctl::previewReturnButton,       &run<closePreview>},
    {E::Command,    Ctl::previewWindow,     &run<closePreview>},
    {E::Command,    Ctl::previewWriteButton,        &run<onWriteClick>},
    // The folder window.
    {E::ListChoice, Ctl::folderDriveList,          &run<onDriveClick>},
    {E::Command,    Ctl::folderUseButton,          &run<onUseFolderClick>},
    {E::Command,    Ctl::folderCancelButton,       &run<closeFolderWindow>},
    {E::Command,    Ctl::folderWindow,   &run<closeFolderWindow>},
    // The pack window.
    {E::Command,    Ctl::packWriteButton,          &run<onPackClick>},
    {E::Command,    Ctl::packCancelButton,         &run<onPackCancelClick>},
    {E::Command,    Ctl::packFolderBrowseButton,   &run<onPackFolderClick>},
    {E::Command,    Ctl::packCloseButton,          &run<closePackWindow>},
    {E::Command,    Ctl::packWindow,               &run<closePackWindow>},
};
// clang-format on

Reactions makeReactions() {
    Reactions reactions;
    reactions.loadStep = &runLoadStep;
    // One click reaction per bot check box, rows 1 to kBotRows, each routed through
    // onBotRowBoxClick.
    for (int k = 1; k <= kBotRows; ++k) {
        reactions.byEvent[static_cast<std::size_t>(E::Click)][indexOf(botCheckBox(k))] =
            &onBotRowBoxClick;
    }
    for (const ReactionRow& row : kReactionRows) {
        // A control with no row keeps whatever the table holds by default for that event.
        reactions.byEvent[static_cast<std::size_t>(row.event)][indexOf(row.control)] = row.reaction;
    }
    return reactions;
}

}  // namespace

const Reactions& formReactions() {
    // A function-local static is built on first call only, and C++ makes that first build
    // thread-safe.
    static const Reactions reactions = makeReactions();
    return reactions;
}

}  // namespace plinthor
