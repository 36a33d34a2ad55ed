#pragma once

// The mapshot path, composed from a folder and a file name, and the recommended player count.

#include <string>

namespace plinthor {

class FormState;

void composeMapshotPath(FormState& form);
void onScreenListClick(FormState& form);
// "Other..." with a folder already known: the box asking the user to type one is not wanted.
void chooseCustomFolder(FormState& form, const std::string& folder);
void onNumberClick(FormState& form);
void onRangeClick(FormState& form);

}  // namespace plinthor
