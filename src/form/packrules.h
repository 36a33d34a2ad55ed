#pragma once

// The pack window: every file the map needs, and its release archive, NAME.pk3, written into a
// folder of the user's choice. It follows the form: the map's name and mapshot as typed, and
// maps/NAME.mni as the form would write it now. Planning and writing run off the interface
// thread (the PackJobs service); their answers come back here.

#include <optional>
#include <string>
#include <vector>

#include "gamedata/releasepack.h"

namespace plinthor {

class FormState;

// "Pack Map..." is offered once the game data folder is set and its note says the map,
// maps/NAME.bsp, is found there, loose or in an archive.
void offerPacking(FormState& form);

// "Pack Map...": opens the pack window and finds what the archive holds.
void onPackMapClick(FormState& form);
// Finds the plan again when the names it follows change while the window is open: the map's
// name, the mapshot's path, the game data folder.
void onPackedNamesChange(FormState& form);
// "Pack": writes NAME.pk3 into the folder to pack into, asking first to write the map
// information file when the form holds entries not written yet, and before replacing an archive.
void onPackClick(FormState& form);
// "Cancel": stops the plan or the writing under way; a cancelled writing leaves no file.
void onPackCancelClick(FormState& form);
// "...": the folder to pack into.
void onPackFolderClick(FormState& form);
// "Close", the title bar's close box and Escape: stops whatever runs and closes the window.
void closePackWindow(FormState& form);

// The rows the table lists as its status list chooses: every needed file, or those of one status,
// missing ones first as the plan orders them.
std::vector<const PackEntry*> shownPackEntries(const FormState& form);
// The status as the table and its list name it: "Pack", "Stock", "Elsewhere", "Missing".
const char* packStatusText(NeedStatus status);
// Where the file lies, as the table says it: the archive's name, or "loose file"; empty for a
// missing file.
std::string packFoundInText(const PackEntry& entry);
// A size in bytes as the window says it: "512 bytes", "12.3 KiB", "4.0 MiB".
std::string byteSizeText(std::int64_t bytes);

// The folder that holds the file of the plan with that path: the one it lies in loose, or the
// game data folder for one inside an archive; nothing for a missing file or another path.
std::optional<std::string> packEntryFolder(const FormState& form, const std::string& path);
// Shows that folder in the desktop's file manager; false when there is none to show.
bool showPackEntryFolder(FormState& form, const std::string& path);

}  // namespace plinthor
