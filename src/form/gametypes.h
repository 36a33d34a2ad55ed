#pragma once

// The game types decide which modifiers are offered; the RPG box locks them all to Holomatch.

#include "form/optionboxes.h"

namespace plinthor {

class FormState;

// Offers the modifiers the checked game types offer, and clears the rest.
void offerModifiersForGameTypes(FormState& form);
// Holomatch on, every game type offered as it stands, and the modifiers checked at start.
void restoreDefaultGameTypes(FormState& form);
void onRpgClick(FormState& form);
// A click on a game type that splits the bots into teams: the modifiers and the bots' team lists.
void onTeamModeClick(FormState& form, Ctl teamMode);

}  // namespace plinthor
