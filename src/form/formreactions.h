#pragma once

#include "form/formstate.h"

namespace plinthor {

// Which rule reacts to which control, in all three windows: what every form is made with. It sits
// above the rules of the main window and of the side windows, as the main window opens the side
// windows and they act on the main window.
const Reactions& formReactions();

}  // namespace plinthor
