#pragma once

// Whether the main window's entries are written: the entries as a file would hold them, kept when
// written or opened and as the program starts, against those the form holds now.

namespace plinthor {

class FormState;

// Remembers the main window's entries as written or opened, so that none of them counts as
// unwritten; the window's load step remembers them as the program starts, too.
void keepEntriesAsWritten(FormState& form);
// True when the entries differ from those last written or opened and from those at the start.
bool entriesUnwritten(const FormState& form);

}  // namespace plinthor
