/*
 * Keeps the enabled state of each bot row's name, team and speciality lists in step with the row's
 * check box, the team-mode boxes and the speciality box. Each handler reapplies the rule only for
 * what its click changes: the row, every row's speciality list, or every row's team list.
 * resetBots unchecks the rows and selects each list's first entry while one Batch made from the
 * form is alive.
 */
#include "mainwindow/botroster.h"

#include "mainwindow/formstate.h"
#include "mainwindow/optionboxes.h"

namespace plinthor {

namespace {

// Only a value of exactly 1 counts as on here.
bool anyTeamModeOn(const FormState& form) {
    for (Ctl teamMode : kTeamModes) {
        if (form.value(teamMode) == 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

// An unchecked row disables all three of its lists. A checked row enables its name list, and
// enables its team and speciality lists only when their switch is on; when a switch is off, that
// list is left as it was.
void onBotRowClick(FormState& form, int k) {
    if (form.value(chkbot(k)) != 1) {
        form.setEnabled(cmbbotname(k), false);
        form.setEnabled(cmbbotteam(k), false);
        form.setEnabled(cmbbotspec(k), false);
        return;
    }
    form.setEnabled(cmbbotname(k), true);
    if (anyTeamModeOn(form)) {
        form.setEnabled(cmbbotteam(k), true);
    }
    if (form.value(Ctl::chkSPEC) == 1) {
        form.setEnabled(cmbbotspec(k), true);
    }
}

// Off disables the speciality list of every row. On enables it only for checked rows and leaves
// unchecked rows' lists untouched.
void onSpecialitiesClick(FormState& form) {
    const bool on = form.value(Ctl::chkSPEC) == 1;
    for (int k = 1; k <= kBotRows; ++k) {
        if (!on) {
            form.setEnabled(cmbbotspec(k), false);
        } else if (form.value(chkbot(k)) == 1) {
            form.setEnabled(cmbbotspec(k), true);
        }
    }
}

// When the clicked mode is now on, every checked row's team list is enabled.
void applyTeamAvailability(FormState& form, Ctl clickedTeamMode) {
    if (form.value(clickedTeamMode) == 1) {
        for (int k = 1; k <= kBotRows; ++k) {
            if (form.value(chkbot(k)) == 1) {
                form.setEnabled(cmbbotteam(k), true);
            }
        }
        return;
    }
    // Example: two modes on and one clicked off; the other still has a nonzero value, so the team
    // lists stay as they are.
    for (Ctl other : kTeamModes) {
        if (other != clickedTeamMode && form.value(other) != 0) {
            return;
        }
    }
    for (int k = 1; k <= kBotRows; ++k) {
        form.setEnabled(cmbbotteam(k), false);
    }
}

// Only the rows' check boxes change; their lists keep their state.
void setBotBoxesEnabled(FormState& form, bool enabled) {
    for (int k = 1; k <= kBotRows; ++k) {
        form.setEnabled(chkbot(k), enabled);
    }
}

void uncheckBotRows(FormState& form) {
    for (int k = 1; k <= kBotRows; ++k) {
        form.setValue(chkbot(k), 0);
    }
}

void selectFirstBotEntries(FormState& form) {
    for (auto list : {cmbbotname, cmbbotteam, cmbbotspec}) {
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
