#pragma once

// The bot rows: their lists follow the row's box, the team modes and Specialities.

namespace plinthor {

class FormState;
enum class Ctl : unsigned char;

void onBotRowClick(FormState& form, int row);
void onSpecialitiesClick(FormState& form);
// Offers or withdraws the checked rows' team lists after a click on a team mode.
void applyTeamAvailability(FormState& form, Ctl clickedTeamMode);
void setBotBoxesEnabled(FormState& form, bool enabled);
void uncheckBotRows(FormState& form);
// Every name list, then every team list, then every speciality list, at its first entry.
void selectFirstBotEntries(FormState& form);
// "Reset Bots".
void resetBots(FormState& form);

}  // namespace plinthor
