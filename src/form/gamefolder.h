#pragma once

// The game data folder: picking it, saying whether the mapshot and the map itself lie where the
// game will look, and filling the mapshot's path from a picture dropped on the window.

#include <string>

#include "form/folderpicker.h"

namespace plinthor {

class FormState;

void onGameFolderClick(FormState& form);
// "View Mapshot...": opens the viewer, where the program has one.
void onViewMapshotClick(FormState& form);
// Looks again whether the mapshot is there, once the change under way is done: a reset or a load
// recomposes the path several times, and each look may read every archive's directory. The map's
// name, its mapshot and the game data folder are what the pack window's plan follows too.
void onMapshotPlaceChange(FormState& form);
// Looks again, the same way, whether the map itself, maps/NAME.bsp, is there.
void onMapNameChange(FormState& form);
// Looks again for both, under the new game data folder.
void onGameFolderChange(FormState& form);
// Has the answers looked up off the interface thread shown on this form; the load step asks it
// once, as the form is made.
void listenForGameFileNotes(FormState& form);
// Shows a note looked up off the interface thread, only while the form still shows the game
// data folder and the mapshot path or map name it was looked up for.
void applyGameFileNote(FormState& form, const GameFileAnswer& answer);
// Fills the mapshot's file name and, where the picture lies under the game data folder, its
// folder. False, with nothing changed, for a file that is no picture or while the user can not
// reach the file name (the preview is open).
bool dropMapshotPicture(FormState& form, const std::string& picturePath);

}  // namespace plinthor
