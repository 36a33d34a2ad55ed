#pragma once

// Every problem of the form at once: the entries "Make MNI File" refuses, and what the file would
// take but the game would not. Read from the form alone, so the window can list them as the user
// types and the script driver can print them; nothing here looks at the disk.

#include <string>
#include <vector>

#include "form/controls.h"
#include "form/formservices.h"

namespace plinthor {

class FormState;

enum class ProblemKind { Error, Warning };

// The entries "Make MNI File" refuses, each by the number its message box shows.
enum class EntryError {
    None = 0,  // a warning's
    NoMapName = 101,
    NoLongName = 102,
    NoCustomFolder = 103,
    NoMapshotFile = 104,
    NoOutputFolder = 105,
    MapNameNotAFileName = 106,
    CharacterTheFileCanNotHold = 107,
};

constexpr int numberOf(EntryError error) {
    return static_cast<int>(error);
}

struct Problem {
    ProblemKind kind = ProblemKind::Error;
    Ctl control = Ctl::mapNameBox;  // the field to correct
    // One line, as the list and the script show it; for an error, the text of its message box.
    std::string text;
    // Which entry error, and how its message box is shown.
    EntryError error = EntryError::None;
    MessageIcon icon = MessageIcon::Critical;
    bool withHint = false;  // the box adds the line asking to correct the entry

    bool operator==(const Problem& other) const {
        return kind == other.kind && control == other.control && text == other.text &&
               error == other.error && icon == other.icon && withHint == other.withHint;
    }
};

// The entries "Make MNI File" refuses, every one, in the order the check goes through them: the
// first is the one it reports.
std::vector<Problem> entryErrors(const FormState& form);

// What the game would not take although the file can hold it: a team or speciality the game does
// not know, a player count that is no whole number or a range that runs backwards, no game type,
// a map name the game's console can not load, and the mapshot or maps/NAME.bsp not in the game
// data folder or a mapshot there that can not be read (from the notes the game-folder look-ups
// left); and a value that would come back as other text when the file is opened again. Band by
// band, as the window shows the fields.
std::vector<Problem> warnings(const FormState& form);

// The entry errors, then the warnings.
std::vector<Problem> problemsOf(const FormState& form);

// The title and text of an entry error's message box.
std::string errorTitle(const Problem& error);
std::string errorMessage(const Problem& error);

}  // namespace plinthor
