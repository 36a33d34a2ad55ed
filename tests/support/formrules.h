#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/formstate.h"

namespace plinthor::testing {

// Every availability rule of the main window, checked on the form as it stands: the bot rows'
// lists, the modifiers the game types offer, the RPG lock, the player count and the preview.
void expectAvailabilityRules(const FormState& form);

// Every control of the form as it stands.
std::vector<Control> controlsOf(const FormState& form);

// Each difference in text, value, selected entry, enabled flag or visibility between two
// snapshots, one line each, for the controls compared (all when none is given).
std::vector<std::string> controlDifferences(const std::vector<Control>& a,
                                            const std::vector<Control>& b,
                                            const std::function<bool(Ctl)>& compared = {});

}  // namespace plinthor::testing
