#pragma once

// The checks before any file is written, and the commands of the window's command band.

namespace plinthor {

class FormState;

// True when every entry passes; else says which failed, by number.
bool firstEntryError(FormState& form);
// firstEntryError, and on a failure the message that nothing was written.
bool checkOrAbort(FormState& form);
// Writes the file and says where it went; asks first before writing over a file this window
// neither opened nor wrote, or one changed on disk since. True when written.
bool writeMapFile(FormState& form);
// Before the window closes: when the entries are not written yet, asks whether to write them,
// drop them or stay. True when the window may close.
bool readyToClose(FormState& form);
// Returns every entry to its default, asking nothing.
void resetFields(FormState& form);
// "Reset Fields": when the entries are not written yet, asks first as closing does, and resets
// only when they are written or the user drops them.
void onResetFieldsClick(FormState& form);
void onMakeFileClick(FormState& form);
void onExitClick(FormState& form);

}  // namespace plinthor
