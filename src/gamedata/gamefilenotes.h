#pragma once

// What the form asks of the game data folder: whether the game finds the map's files, answered
// by plinthor_gamedata. Plain C++, so the form's core includes it without needing Qt Gui, and the
// look-ups below it know nothing of the form above them.

#include <cstddef>
#include <functional>
#include <string>

#include "mapfile/usertext.h"

namespace plinthor {

// The map's files the form notes whether the game finds in the game data folder.
enum class GameFile : unsigned char {
    Mapshot,  // the mapshot picture, by the mapshot path
    Map,      // the map itself, maps/NAME.bsp, by the map name
};
inline constexpr std::size_t kGameFileCount = 2;

// A note said by a look-up that finished after note() had answered from memory.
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
// What the mapshot's note says of a picture found that can not be decoded, %1 telling why; the
// problems list reads it from the note too.
inline constexpr const char* kMapshotUnreadableNote =
    PLINTHOR_TEXT("plinthor", "Can not be read: %1");

// What a note says while the answer is looked up off the interface thread.
inline constexpr const char* kLookingNote = PLINTHOR_TEXT("plinthor", "Looking\u2026");

// Says whether the game would find the map's files; cheap enough to ask on every keystroke.
class GameFileChecker {
  public:
    virtual ~GameFileChecker() = default;
    // A short note such as "Found in pak3.pk3"; empty when there is nothing to check. Answered
    // from memory alone: the last known answer, or kLookingNote when there is none. The look-up
    // itself runs off the interface thread, and when its answer differs from the one given it
    // comes later, on the interface thread, to the handler given to onAnswer; a later call to
    // note() for the same file makes it void.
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
inline bool isMapshotPictureName(const std::string& path) {
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) {
        return false;
    }
    std::string suffix = path.substr(dot + 1);
    for (char& c : suffix) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return suffix == "tga" || suffix == "jpg" || suffix == "jpeg" || suffix == "png";
}

}  // namespace plinthor
