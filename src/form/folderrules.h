#pragma once

// The folder window: picks the output folder from drives and directories.

#include <string>

namespace plinthor {

class FormState;
enum class UserAction;

void openFolderWindow(FormState& form);
void onDriveClick(FormState& form);
void onUseFolderClick(FormState& form);
void closeFolderWindow(FormState& form);
// A double click on a folder of the directory list: a folder name inside the folder shown, or
// an absolute path.
UserAction openDirectory(FormState& form, const std::string& entry);

}  // namespace plinthor
