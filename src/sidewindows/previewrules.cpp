// The preview window: opened by "View Code", showing the file's text before it is written.

#include "mainwindow/formstate.h"
#include "mapfile/formmapping.h"
#include "mapfile/maptext.h"

namespace plinthor {

void FormState::onViewCodeClick() {
    if (!checkOrAbort()) {
        return;
    }
    setEnabled(Ctl::frmmaketextfiles, false);
    // Each preview is a fresh window with its design texts, then filled by its load step.
    setText(Ctl::txtoutput, "Data Output\r\n");
    setText(Ctl::lbloutput2, "Blah!");
    setVisible(Ctl::frmTextView, true);
    outputtextfile();
}

void FormState::outputtextfile() {
    setText(Ctl::lbloutput2, outputPathOf(*this));
    setText(Ctl::txtoutput, "");
    setText(Ctl::txtoutput, renderMapText(mapInfoOf(*this), TextLayout::Preview));
}

// No check runs again: the form can not change while the preview is open.
void FormState::onWriteClick() {
    maketextfile();
    closePreview();
}

void FormState::closePreview() {
    setEnabled(Ctl::frmmaketextfiles, true);
    setVisible(Ctl::frmTextView, false);
}

}  // namespace plinthor
