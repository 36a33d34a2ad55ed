/*
 * Runs the preview window, which shows the map text as it would be written and where to. Opening
 * it checks the form, disables the main window and fills both texts; Write writes the file and
 * closes; closing re-enables the main window.
 */
#include "form/previewrules.h"

#include "form/commands.h"
#include "form/formmapping.h"
#include "form/formstate.h"
#include "mapfile/maptext.h"

namespace plinthor {

void onViewCodeClick(FormState& form) {
    if (!checkOrAbort(form)) {
        return;
    }
    // The main window stays disabled until closePreview enables it again.
    form.setEnabled(Ctl::mainWindow, false);
    // Each preview is a fresh window with its design texts, then filled by its load step.
    form.setText(Ctl::previewTextBox, "Data Output\r\n");
    form.setText(Ctl::previewPathLabel, "Blah!");
    form.setVisible(Ctl::previewWindow, true);
    previewText(form);
}

void previewText(FormState& form) {
    form.setText(Ctl::previewPathLabel, outputPathOf(form));
    form.setText(Ctl::previewTextBox, "");
    form.setText(Ctl::previewTextBox, renderMapText(mapInfoOf(form), TextLayout::Preview));
}

void onWriteClick(FormState& form) {
    writeMapFile(form);
    closePreview(form);
}

void closePreview(FormState& form) {
    form.setEnabled(Ctl::mainWindow, true);
    form.setVisible(Ctl::previewWindow, false);
}

void onOutputFolderChange(FormState& form) {
    // The path label is refreshed only while the preview window is open.
    if (form.windowOpen(Ctl::previewWindow)) {
        form.setText(Ctl::previewPathLabel, outputPathOf(form));
    }
}

}  // namespace plinthor
