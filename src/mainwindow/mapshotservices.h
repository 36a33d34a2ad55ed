#pragma once

// What the form asks of the world around it about the mapshot picture: plain C++, so the core
// stays free of Qt Gui; the implementations live with the windows and in plinthor_mapshot.

#include <string>

namespace plinthor {

// Asks the user for a folder.
class FolderPicker {
  public:
    virtual ~FolderPicker() = default;
    // The folder chosen, starting from startFolder (may be empty); empty when the user cancels.
    virtual std::string pickFolder(const std::string& title, const std::string& startFolder) = 0;
};

// Says whether the game would find the mapshot picture; cheap enough to ask on every keystroke.
class MapshotChecker {
  public:
    virtual ~MapshotChecker() = default;
    // A short note such as "Found in pak3.pk3"; empty when there is nothing to check.
    virtual std::string note(const std::string& gameFolder, const std::string& mapshotPath) = 0;
};

// True for a file name the game reads as a mapshot: .tga, .jpg, .jpeg or .png, in any case.
bool isMapshotPictureName(const std::string& path);

}  // namespace plinthor
