/*
 * Keeps the game-type and modifier check boxes consistent with one another.
 * `offerModifiersForGameTypes` gathers the checked game types into a bit set. It enables each
 * modifier that `offeredWith` allows for that set and the Holomatch box, then clears those not
 * offered. The restore, RPG and team-mode handlers call it after changing the game types. Each
 * function that changes boxes opens a `Batch`, so the observer hears of a whole step once.
 */
#include "form/gametypes.h"

#include "form/botroster.h"
#include "form/formstate.h"

namespace plinthor {

void offerModifiersForGameTypes(FormState& form) {
    FormState::Batch batch(form);
    // Each checked box with a game type adds its bit; rows without one add nothing.
    GameTypeSet checked = 0;
    for (const OptionBox& row : kOptionBoxes) {
        if (row.gameType && form.value(row.box) == 1) {
            checked |= bitOf(*row.gameType);
        }
    }
    const bool holomatch = form.value(Ctl::holomatchCheckBox) == 1;
    auto offered = [&](const OptionBox& row) { return offeredWith(row, holomatch, checked); };
    for (const OptionBox& row : kOptionBoxes) {
        if (isModifier(row)) {
            form.setEnabled(row.box, offered(row));
        }
    }
    // A second pass, because `setValue` runs each modifier's click reaction. This way every
    // modifier already has its final enabled state before any reaction runs.
    for (const OptionBox& row : kOptionBoxes) {
        if (isModifier(row) && !offered(row)) {
            form.setValue(row.box, 0);
        }
    }
}

void restoreDefaultGameTypes(FormState& form) {
    FormState::Batch batch(form);
    form.setEnabled(Ctl::holomatchCheckBox, true);
    form.setValue(Ctl::holomatchCheckBox, 1);
    for (Ctl box : kTeamModes) {
        form.setEnabled(box, true);
    }
    // Called after Holomatch is checked and the team modes enabled. The default modifiers are then
    // enabled and checked whether or not they were offered.
    offerModifiersForGameTypes(form);
    for (Ctl modifier : kDefaultModifiers) {
        form.setEnabled(modifier, true);
        form.setValue(modifier, 1);
    }
}

void onTeamModeClick(FormState& form, Ctl teamMode) {
    offerModifiersForGameTypes(form);
    applyTeamAvailability(form, teamMode);
}

void onRpgClick(FormState& form) {
    if (form.value(Ctl::rpgCheckBox) == 1) {
        for (Ctl box : kGameTypes) {
            // Under RPG, Holomatch stays checked, every other game type is cleared, and all game
            // types are disabled.
            form.setValue(box, box == Ctl::holomatchCheckBox ? 1 : 0);
            form.setEnabled(box, false);
        }
        for (Ctl modifier : kModifiers) {
            form.setValue(modifier, 0);
            form.setEnabled(modifier, false);
        }
        uncheckBotRows(form);
        setBotBoxesEnabled(form, false);
        return;
    }
    setBotBoxesEnabled(form, true);
    restoreDefaultGameTypes(form);
}

}  // namespace plinthor
