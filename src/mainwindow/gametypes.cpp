// The game types decide which modifiers are offered; the RPG box locks them all to Holomatch.

#include "mainwindow/formstate.h"

namespace plinthor {

// Enables each modifier that the checked game types offer and disables the rest. Example: with
// chkHM and chkCTF on, chkPS, chkOF and chkSPEC are offered, while chkCP is disabled.
void FormState::gametype() {
    Batch batch(*this);
    const bool holomatch = value(Ctl::chkHM) == 1;
    const bool team = value(Ctl::chkTH) == 1;
    const bool flag = value(Ctl::chkCTF) == 1;
    const bool bomb = value(Ctl::chkBD) == 1;
    // Without Holomatch no modifier is offered; with it, the other game types open their own.
    auto offered = [&](Ctl modifier) {
        if (!holomatch) {
            return false;
        }
        switch (modifier) {
            case Ctl::chkCP:
                return team;
            case Ctl::chkPS:
            case Ctl::chkOF:
                return flag;
            case Ctl::chkSPEC:
                return flag || bomb;
            default:
                // Modifiers not named above are offered whenever chkHM is on.
                return true;
        }
    };
    for (Ctl modifier : kModifiers) {
        setEnabled(modifier, offered(modifier));
    }
    // Offered modifiers keep their checked value; only those not offered are cleared to 0.
    for (Ctl modifier : kModifiers) {
        if (!offered(modifier)) {
            setValue(modifier, 0);
        }
    }
}

// A checked chkrpg locks chkHM on and sets the other game types, every modifier and the bot boxes
// off and disabled. Unchecking restores chkHM, the team modes and the default modifiers.
void FormState::onRpgClick() {
    if (value(Ctl::chkrpg) == 1) {
        for (Ctl box : {Ctl::chkHM, Ctl::chkTH, Ctl::chkCTF, Ctl::chkBD}) {
            setValue(box, box == Ctl::chkHM ? 1 : 0);
            setEnabled(box, false);
        }
        for (Ctl modifier : kModifiers) {
            setValue(modifier, 0);
            setEnabled(modifier, false);
        }
        // Bot rows are unchecked before their boxes are disabled.
        uncheckBotRows();
        setBotBoxesEnabled(false);
        return;
    }
    setBotBoxesEnabled(true);
    setEnabled(Ctl::chkHM, true);
    setValue(Ctl::chkHM, 1);
    for (Ctl box : kTeamModes) {
        setEnabled(box, true);
    }
    for (Ctl modifier : kDefaultModifiers) {
        setEnabled(modifier, true);
        setValue(modifier, 1);
    }
    // Run last so that any default modifier the current game types do not offer is disabled and
    // cleared again.
    gametype();
}

}  // namespace plinthor
