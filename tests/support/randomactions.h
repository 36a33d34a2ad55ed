#pragma once

#include <random>
#include <string>
#include <vector>

#include "form/formstate.h"

namespace plinthor::testing {

// Seeded random user actions on the main window and its side windows, as action lines: any
// control but Exit and those of packing is clicked, typed into, chosen from or closed, with texts
// that include quotes, line breaks and characters outside the game's code page.
class RandomActions {
  public:
    // The output folder is only ever set to one of outputFolders, so no walk writes outside them.
    RandomActions(unsigned seed, std::vector<std::string> outputFolders);

    std::string next(const FormState& form);

  private:
    std::mt19937 rng_;
    std::vector<std::string> outputFolders_;
    std::vector<Ctl> candidates_;
};

}  // namespace plinthor::testing
