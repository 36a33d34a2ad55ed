// The bot rows: their lists follow the row's box, the team modes and Specialities.

#include "mainwindow/formstate.h"

namespace plinthor {

void FormState::onBotRowClick(int k) {
    if (value(chkbot(k)) != 1) {
        setEnabled(cmbbotname(k), false);
        setEnabled(cmbbotteam(k), false);
        setEnabled(cmbbotspec(k), false);
        return;
    }
    setEnabled(cmbbotname(k), true);
    if (value(Ctl::chkTH) == 1 || value(Ctl::chkCTF) == 1 || value(Ctl::chkBD) == 1) {
        setEnabled(cmbbotteam(k), true);
    }
    if (value(Ctl::chkSPEC) == 1) {
        setEnabled(cmbbotspec(k), true);
    }
}

void FormState::onSpecialitiesClick() {
    const bool on = value(Ctl::chkSPEC) == 1;
    for (int k = 1; k <= kBotRows; ++k) {
        if (!on) {
            setEnabled(cmbbotspec(k), false);
        } else if (value(chkbot(k)) == 1) {
            setEnabled(cmbbotspec(k), true);
        }
    }
}

void FormState::applyTeamAvailability(Ctl clickedTeamMode) {
    if (value(clickedTeamMode) == 1) {
        for (int k = 1; k <= kBotRows; ++k) {
            if (value(chkbot(k)) == 1) {
                setEnabled(cmbbotteam(k), true);
            }
        }
        return;
    }
    for (Ctl other : kTeamModes) {
        if (other != clickedTeamMode && value(other) != 0) {
            return;
        }
    }
    for (int k = 1; k <= kBotRows; ++k) {
        setEnabled(cmbbotteam(k), false);
    }
}

void FormState::setBotBoxesEnabled(bool enabled) {
    for (int k = 1; k <= kBotRows; ++k) {
        setEnabled(chkbot(k), enabled);
    }
}

void FormState::uncheckBotRows() {
    for (int k = 1; k <= kBotRows; ++k) {
        setValue(chkbot(k), 0);
    }
}

// Every name list, then every team list, then every speciality list.
void FormState::selectFirstBotEntries() {
    for (auto list : {cmbbotname, cmbbotteam, cmbbotspec}) {
        for (int k = 1; k <= kBotRows; ++k) {
            selectEntry(list(k), 0);
        }
    }
}

void FormState::resetBots() {
    Batch batch(*this);
    uncheckBotRows();
    selectFirstBotEntries();
}

}  // namespace plinthor
