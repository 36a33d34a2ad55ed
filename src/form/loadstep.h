#pragma once

namespace plinthor {

class FormState;

// What the main window does as it opens: fills its header and the count of bot names, and sets
// the custom mapshot folder, whose change composes the mapshot path.
void runLoadStep(FormState& form);

}  // namespace plinthor
