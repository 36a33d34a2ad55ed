#pragma once

// What the form asks of the world around it about the mapshot picture and the game data folder:
// plain C++, so the core stays free of Qt Gui; the implementations live with the windows and in
// plinthor_gamedata, which declares its own part.

#include <string>

#include "gamedata/gamefilenotes.h"

namespace plinthor {

// Asks the user for a folder.
class FolderPicker {
  public:
    virtual ~FolderPicker() = default;
    // The folder chosen, starting from startFolder (may be empty); empty when the user cancels.
    virtual std::string pickFolder(const std::string& title, const std::string& startFolder) = 0;
};

}  // namespace plinthor
