#pragma once

// What the form asks of the game data folder: whether the game finds the map's files, answered
// by plinthor_gamedata. Plain C++, so the form's core includes it without needing Qt Gui, and the
// look-ups below it know nothing of the form above them.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "mapfile/usertext.h"

namespace plinthor {

// The map's files the form notes whether the game finds in the game data folder.
enum class GameFile : unsigned char {
    Mapshot,  // the mapshot picture, by the mapshot path
    Map,      // the map itself, maps/NAME.bsp, by the map name
};
inline constexpr std::size_t kGameFileCount = 2;

// Where the look-up of a file stands, and what it found.
enum class GameFileState : unsigned char {
    NotChecked,  // no game data folder or no name: nothing to say
    Looking,     // looked up off the interface thread; the answer comes later
    Found,
    Unreadable,  // found, but the picture does not decode: the game would not show it
    Missing,
};

// What the form notes of a file: the problems list reads it, the note's label shows its words.
struct GameFileNote {
    GameFileState state = GameFileState::NotChecked;
    std::string archive;  // when found in an archive, its file name; empty for a loose file
    // The archives looked in that could not be read, by file name, in the order searched: a
    // damaged one, or one the user may not read, might hold the file.
    std::vector<std::string> unreadableArchives;
    std::string reason;  // when Unreadable, why the picture does not decode

    bool operator==(const GameFileNote& other) const {
        return state == other.state && archive == other.archive &&
               unreadableArchives == other.unreadableArchives && reason == other.reason;
    }
    bool operator!=(const GameFileNote& other) const { return !(*this == other); }
};

// A note said by a look-up that finished after note() had answered from memory.
struct GameFileAnswer {
    GameFile file = GameFile::Mapshot;
    std::string gameFolder;
    std::string name;  // the mapshot path or the map name looked up
    GameFileNote note;
};

// What the notes say when the file is not there, before any archives that could not be read
// ("; a.pk3 could not be read").
inline constexpr const char* kMapshotMissingNote =
    PLINTHOR_TEXT("plinthor", "Not found under the game data folder");
inline constexpr const char* kMapMissingNote = PLINTHOR_TEXT("plinthor", "Not found");
// What the mapshot's note says of a picture found that can not be decoded, %1 telling why.
inline constexpr const char* kMapshotUnreadableNote =
    PLINTHOR_TEXT("plinthor", "Can not be read: %1");

// What a note says while the answer is looked up off the interface thread.
inline constexpr const char* kLookingNote = PLINTHOR_TEXT("plinthor", "Looking\u2026");

// The text followed by the archives that could not be read, if any: "; a.pk3 could not be read",
// or "; 2 archives could not be read: a.pk3, b.pk3".
inline std::string withUnreadableArchives(const std::string& text,
                                          const std::vector<std::string>& archives) {
    if (archives.empty()) {
        return text;
    }
    if (archives.size() == 1) {
        return fillIn(PLINTHOR_TEXT("plinthor", "%1; %2 could not be read"),
                      {text, archives.front()});
    }
    std::string listed;
    for (std::size_t i = 0; i < archives.size(); ++i) {
        listed += (i == 0 ? "" : ", ") + archives[i];
    }
    return fillIn(PLINTHOR_TEXT("plinthor", "%1; %2 archives could not be read: %3"),
                  {text, std::to_string(archives.size()), listed});
}

// The note's words, as its label shows them: "Found in pak3.pk3", "Found in maps/", "Not found",
// each followed by the archives that could not be read; empty when nothing was checked.
inline std::string noteText(GameFile file, const GameFileNote& note) {
    std::string text;
    switch (note.state) {
        case GameFileState::NotChecked:
            return {};
        case GameFileState::Looking:
            return kLookingNote;
        case GameFileState::Found:
            if (!note.archive.empty()) {
                text = fillIn(PLINTHOR_TEXT("plinthor", "Found in %1"), {note.archive});
            } else {
                text = file == GameFile::Map
                           ? PLINTHOR_TEXT("plinthor", "Found in maps/")
                           : PLINTHOR_TEXT("plinthor", "Found in the game data folder");
            }
            break;
        case GameFileState::Unreadable:
            return fillIn(kMapshotUnreadableNote, {note.reason});
        case GameFileState::Missing:
            text = file == GameFile::Map ? kMapMissingNote : kMapshotMissingNote;
            break;
    }
    return withUnreadableArchives(text, note.unreadableArchives);
}

// Says whether the game would find the map's files; cheap enough to ask on every keystroke.
class GameFileChecker {
  public:
    virtual ~GameFileChecker() = default;
    // What is known of the file, such as found in pak3.pk3; NotChecked when there is nothing to
    // check. Answered from memory alone: the last known answer, or Looking when there is none.
    // The look-up itself runs off the interface thread, and when its answer differs from the one
    // given it comes later, on the interface thread, to the handler given to onAnswer; a later
    // call to note() for the same file makes it void.
    virtual GameFileNote note(GameFile file, const std::string& gameFolder,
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
