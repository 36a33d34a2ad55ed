#pragma once

// The preview window: opened by "View Code", showing the file's text before it is written.

namespace plinthor {

class FormState;

void onViewCodeClick(FormState& form);
// Fills the preview with the file's text and the path it would get.
void previewText(FormState& form);
// "Write MNI File": no check runs again, as the form can not change while the preview is open.
void onWriteClick(FormState& form);
void closePreview(FormState& form);
// The preview always names the place "Write MNI File" will write to.
void onOutputFolderChange(FormState& form);

}  // namespace plinthor
