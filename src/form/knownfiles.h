#pragma once

// The map information files this window has opened or written, each as it left it on disk, so
// that writing over any other file, or over one another program changed since, is asked about
// first.

#include <string>

#include "files/atomicwrite.h"

namespace plinthor {

class FormState;

// A map information file this window opened or wrote, as it left it on disk.
struct KnownFile {
    std::string path;  // as the system spells it out in full, in one case where names have none
    FileVersionStamp stamp;
};

// Remembers the file at path as it is on disk now; called once it was opened or written.
void rememberKnownFile(FormState& form, const std::string& path);

enum class ReplaceCase {
    None,           // nothing is there, or it is a file this window left as it is
    Unknown,        // a file this window neither opened nor wrote
    ChangedOnDisk,  // a file this window opened or wrote, changed since by another program
};
ReplaceCase replaceCaseOf(const FormState& form, const std::string& path);

// Asks before the map file at path, named by the form's map name and output folder, is written
// over when replaceCaseOf says so; true when it may be written.
bool mayWriteOver(FormState& form, const std::string& path);

}  // namespace plinthor
