#include "form/writtenentries.h"

#include <string>

#include "form/formmapping.h"
#include "form/formstate.h"
#include "mapfile/maptext.h"

namespace plinthor {

namespace {

// The entries as the file would hold them, when last written or opened, and as the program
// started.
const std::string kEntriesWritten = "entries written";
const std::string kEntriesAtStart = "entries at start";

std::string entriesText(const FormState& form) {
    return renderMapText(mapInfoOf(form), TextLayout::Preview);
}

}  // namespace

void keepEntriesAsWritten(FormState& form) {
    std::string& atStart = form.memo(kEntriesAtStart);
    form.memo(kEntriesWritten) = entriesText(form);
    if (atStart.empty()) {
        atStart = form.memo(kEntriesWritten);
    }
    // The window's title bar marks entries not written; it hears of the change through its
    // window's control.
    form.editWithoutReaction(Ctl::mainWindow);
}

bool entriesUnwritten(const FormState& form) {
    // A form made without its load step holds only what it was given.
    const std::string written = form.memo(kEntriesWritten);
    if (written.empty()) {
        return false;
    }
    const std::string now = entriesText(form);
    return now != written && now != form.memo(kEntriesAtStart);
}

}  // namespace plinthor
