#pragma once

// Opening a map information file: the form is filled as the user would fill it, through its own
// rules, and whatever it can not hold is listed for the user instead of being dropped unseen.

#include <string>
#include <vector>

#include "form/leftoutline.h"

namespace plinthor {

class FormState;
struct MapFileContents;
enum class UserAction;

// "Open MNI File...": asks which file, then loads it.
void onOpenClick(FormState& form);
// A map information file dropped on the main window or named on the command line; refused,
// with nothing changed, while the main window can not be reached.
UserAction openMapFile(FormState& form, const std::string& path);
// Fills the form from a map information file as the user would have, and tells the user what
// it could not hold; a file it can not read changes nothing, nor does a No to replacing entries
// not written yet. True when loaded.
bool loadMapFile(FormState& form, const std::string& path);
// The same from contents already read, without any message; filePath names the output folder.
std::vector<LeftOutLine> loadMapContents(FormState& form, const MapFileContents& contents,
                                         const std::string& filePath);

}  // namespace plinthor
