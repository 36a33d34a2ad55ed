#pragma once

// Opening a map information file: the form is filled as the user would fill it, through its own
// rules, and whatever it can not hold is listed for the user instead of being dropped unseen.

#include <string>
#include <vector>

namespace plinthor {

class FormState;
struct MapFileContents;
enum class UserAction;

// A line of an opened file that the form can not hold, so that writing the file again leaves it
// out.
struct LeftOutLine {
    int line = 0;
    std::string shown;   // what the line holds, e.g. modifier "oneflag"
    std::string reason;  // why the form can not hold it
};

// Remembers the main window's entries as written or opened, so that none of them counts as
// unwritten; the window's load step remembers them as the program starts, too.
void keepEntriesAsWritten(FormState& form);
// True when the entries differ from those last written or opened and from those at the start.
bool entriesUnwritten(const FormState& form);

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
