/*
 * Keeps each bot row's name, team and speciality lists enabled only as far as its check box, the
 * team modes and Specialities allow, and unchecks or resets the rows. The handlers read values
 * from FormState and set only enabled flags; the reset helpers change values, and resetBots runs
 * both under one FormState::Batch.
 */
#include "form/botroster.h"

#include "form/formstate.h"
#include "form/optionboxes.h"

namespace plinthor {

namespace {

bool anyTeamModeOn(const FormState& form) {
    for (Ctl teamMode : kTeamModes) {
        if (form.value(teamMode) == 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

// An unchecked row loses all three lists. A checked row gets its name list, and gets its team or
// speciality list only when a team mode or Specialities is on; otherwise that list is left as it
// was, not disabled.
void onBotRowClick(FormState& form, int k) {
    if (form.value(botCheckBox(k)) != 1) {
        form.setEnabled(botNameBox(k), false);
        form.setEnabled(botTeamBox(k), false);
        form.setEnabled(botSpecialityBox(k), false);
        return;
    }
    form.setEnabled(botNameBox(k), true);
    if (anyTeamModeOn(form)) {
        form.setEnabled(botTeamBox(k), true);
    }
    if (form.value(Ctl::specialitiesCheckBox) == 1) {
        form.setEnabled(botSpecialityBox(k), true);
    }
}

void onSpecialitiesClick(FormState& form) {
    const bool on = form.value(Ctl::specialitiesCheckBox) == 1;
    for (int k = 1; k <= kBotRows; ++k) {
        if (!on) {
            form.setEnabled(botSpecialityBox(k), false);
        } else if (form.value(botCheckBox(k)) == 1) {
            form.setEnabled(botSpecialityBox(k), true);
        }
    }
}

void applyTeamAvailability(FormState& form, Ctl clickedTeamMode) {
    if (form.value(clickedTeamMode) == 1) {
        for (int k = 1; k <= kBotRows; ++k) {
            if (form.value(botCheckBox(k)) == 1) {
                form.setEnabled(botTeamBox(k), true);
            }
        }
        return;
    }
    // Turning a team mode off withdraws the team lists only when every other team mode reads 0,
    // and then from all rows, checked or not.
    for (Ctl other : kTeamModes) {
        if (other != clickedTeamMode && form.value(other) != 0) {
            return;
        }
    }
    for (int k = 1; k <= kBotRows; ++k) {
        form.setEnabled(botTeamBox(k), false);
    }
}

void setBotBoxesEnabled(FormState& form, bool enabled) {
    for (int k = 1; k <= kBotRows; ++k) {
        form.setEnabled(botCheckBox(k), enabled);
    }
}

void uncheckBotRows(FormState& form) {
    for (int k = 1; k <= kBotRows; ++k) {
        form.setValue(botCheckBox(k), 0);
    }
}

void selectFirstBotEntries(FormState& form) {
    for (auto list : {botNameBox, botTeamBox, botSpecialityBox}) {
        for (int k = 1; k <= kBotRows; ++k) {
            form.selectEntry(list(k), 0);
        }
    }
}

void resetBots(FormState& form) {
    FormState::Batch batch(form);
    uncheckBotRows(form);
    selectFirstBotEntries(form);
}

}  // namespace plinthor
