#pragma once

// What the form asks of the world around it about the mapshot picture and the game data folder:
// plain C++, so the core stays free of Qt Gui; the implementations live with the windows and in
// plinthor_mapshot.

#include <cstddef>
#include <functional>
#include <string>

#include "mapfile/usertext.h"

namespace plinthor {

// Asks the user for a folder.
class FolderPicker {
  public:
    virtual ~FolderPicker() = default;
    // The folder chosen, starting from startFolder (may be empty); empty when the user cancels.
    virtual std::string pickFolder(const std::string& title, const std::string& startFolder) = 0;
};

// The map's files the form notes whether the game finds in the game data folder.
enum class GameFile : unsigned char {
    Mapshot,  // the mapshot picture, by the mapshot path
    Map,      // the map itself, maps/NAME.bsp, by the map name
};
inline constexpr std::size_t kGameFileCount = 2;

// A note said by a look-up that finished after note() had returned kLookingNote.
struct GameFileAnswer {
    GameFile file = GameFile::Mapshot;
    std::string gameFolder;
    std::string name;  // the mapshot path or the map name looked up
    std::string note;
};

// What the notes say when the file is not there, before any archives that could not be read
// ("; a.pk3 could not be read"); the problems list reads them from the notes.
inline constexpr const char* kMapshotMissingNote =
    PLINTHOR_TEXT("plinthor", "Not found under the game data folder");
inline constexpr const char* kMapMissingNote = PLINTHOR_TEXT("plinthor", "Not found");

// What a note says while the answer is looked up off the interface thread.
inline constexpr const char* kLookingNote = PLINTHOR_TEXT("plinthor", "Looking\u2026");

// Says whether the game would find the map's files; cheap enough to ask on every keystroke.
class GameFileChecker {
  public:
    virtual ~GameFileChecker() = default;
    // A short note such as "Found in pak3.pk3"; empty when there is nothing to check. When the
    // answer needs a folder listed or an archive read, kLookingNote, and the answer comes later,
    // on the interface thread, to the handler given to onAnswer; a later call to note() for the
    // same file makes it void.
    virtual std::string note(GameFile file, const std::string& gameFolder,
                             const std::string& name) = 0;
    virtual void onAnswer(std::function<void(const GameFileAnswer&)> handler) {
        static_cast<void>(handler);
    }
    // Waits for the look-ups under way, if any, and gives their answers to the handler now: for a
    // script, whose output must not depend on timing.
    virtual void finishLookups() {}
};

// True for a file name the game reads as a mapshot: .tga, .jpg, .jpeg or .png, in any case.
bool isMapshotPictureName(const std::string& path);

}  // namespace plinthor
