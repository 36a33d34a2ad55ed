/*
 * Rules of the preview window: opening it over the main window, which is disabled meanwhile,
 * filling it with the map text and the output path, writing the file, and closing it. Opening
 * happens only after checkOrAbort passes. Writing always closes the preview afterwards, and
 * closing enables the main window again.
 */
#include "sidewindows/previewrules.h"

#include "mainwindow/commands.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/formstate.h"
#include "mapfile/maptext.h"

namespace plinthor {

void onViewCodeClick(FormState& form) {
    if (!checkOrAbort(form)) {
        return;
    }
    form.setEnabled(Ctl::frmmaketextfiles, false);
    // Each preview is a fresh window with its design texts, then filled by its load step.
    form.setText(Ctl::txtoutput, "Data Output\r\n");
    form.setText(Ctl::lbloutput2, "Blah!");
    form.setVisible(Ctl::frmTextView, true);
    outputtextfile(form);
}

void outputtextfile(FormState& form) {
    // The label shows the path the file would be written to, and the text box shows the same map
    // text in its preview layout.
    form.setText(Ctl::lbloutput2, outputPathOf(form));
    form.setText(Ctl::txtoutput, "");
    form.setText(Ctl::txtoutput, renderMapText(mapInfoOf(form), TextLayout::Preview));
}

void onWriteClick(FormState& form) {
    maketextfile(form);
    closePreview(form);
}

void closePreview(FormState& form) {
    form.setEnabled(Ctl::frmmaketextfiles, true);
    form.setVisible(Ctl::frmTextView, false);
}

void onOutputFolderChange(FormState& form) {
    // The label follows the output folder only while the preview is open; when it is closed,
    // opening it sets the label again through outputtextfile.
    if (form.windowOpen(Ctl::frmTextView)) {
        form.setText(Ctl::lbloutput2, outputPathOf(form));
    }
}

}  // namespace plinthor
