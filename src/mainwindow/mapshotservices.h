#pragma once

// What the form asks of the world around it about the mapshot picture: plain C++, so the core
// stays free of Qt Gui; the implementations live with the windows and in plinthor_mapshot.

#include <functional>
#include <string>

namespace plinthor {

// Asks the user for a folder.
class FolderPicker {
  public:
    virtual ~FolderPicker() = default;
    // The folder chosen, starting from startFolder (may be empty); empty when the user cancels.
    virtual std::string pickFolder(const std::string& title, const std::string& startFolder) = 0;
};

// The note said by a look-up that finished after note() had returned kLookingNote.
struct MapshotNoteAnswer {
    std::string gameFolder;
    std::string mapshotPath;
    std::string note;
};

// What the note says while the answer is looked up off the interface thread.
inline constexpr const char* kLookingNote = "Looking\u2026";

// Says whether the game would find the mapshot picture; cheap enough to ask on every keystroke.
class MapshotChecker {
  public:
    virtual ~MapshotChecker() = default;
    // A short note such as "Found in pak3.pk3"; empty when there is nothing to check. When the
    // answer needs archives read, kLookingNote, and the answer comes later, on the interface
    // thread, to the handler given to onAnswer; a later call to note() makes it void.
    virtual std::string note(const std::string& gameFolder, const std::string& mapshotPath) = 0;
    virtual void onAnswer(std::function<void(const MapshotNoteAnswer&)> handler) {
        static_cast<void>(handler);
    }
    // Waits for the look-up under way, if any, and gives its answer to the handler now: for a
    // script, whose output must not depend on timing.
    virtual void finishLookups() {}
};

// True for a file name the game reads as a mapshot: .tga, .jpg, .jpeg or .png, in any case.
bool isMapshotPictureName(const std::string& path);

}  // namespace plinthor
