/*
 * Holds every control's state, built from the design values and then the load step, and applies
 * changes from code and from the user. Each public change opens a Batch, and nested Batches only
 * count depth. When the outermost Batch ends, flush refreshes the mapshot note if it was marked
 * stale and passes the changed controls to the observer once. User actions first check that the
 * control and its window are visible and enabled, then go through the same setters that code uses,
 * which run the control's reaction.
 */
#include "mainwindow/formstate.h"

#include <QDir>

#include <algorithm>

#include "mainwindow/designvalues.h"
#include "mapfile/outputpath.h"

namespace plinthor {

// windows follows the compile target, not the running system; homeFolder uses the system's native
// separators.
Platform Platform::current() {
    Platform platform;
#ifdef _WIN32
    platform.windows = true;
#endif
    platform.homeFolder = QDir::toNativeSeparators(QDir::homePath()).toStdString();
    return platform;
}

std::string Platform::defaultOutputFolder() const {
    return windows ? std::string("C:\\") : folderWithSeparator(homeFolder, false);
}

// controls_ is built from services_.platform, so services_ must stay declared before controls_.
// The Batch makes the whole load reach the observer as one change.
FormState::FormState(FormServices services)
    : services_(std::move(services)), controls_(designControls(services_.platform)) {
    Batch batch(*this);
    load();
}

void FormState::markChanged(Ctl c) {
    changed_.set(indexOf(c));
}

void FormState::flush() {
    // The mapshot is looked up once the change is done, not at every step of it: a reset or a load
    // recomposes the path several times, and each look may read every archive's directory.
    if (mapshotNoteStale_) {
        mapshotNoteStale_ = false;
        updateMapshotNote();
    }
    if (changed_.none()) {
        return;
    }
    // Copied and cleared before the observer runs, so changes the observer makes itself are
    // reported in a later flush rather than mixed into this one.
    const ChangedControls changed = changed_;
    changed_.reset();
    if (observer_) {
        observer_(changed);
    }
}

void FormState::showMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    // Pending changes are flushed before the box is shown, even in the middle of a Batch.
    flush();
    services_.messages->show(icon, title, text);
}

void FormState::setValue(Ctl c, int value) {
    Batch batch(*this);
    Control& ctl = mut(c);
    // An unchanged value returns early and runs no reaction.
    if (ctl.value == value) {
        return;
    }
    ctl.value = value;
    markChanged(c);
    onClick(c);
}

void FormState::select(Ctl option, bool selected) {
    Batch batch(*this);
    Control& ctl = mut(option);
    const int value = selected ? 1 : 0;
    if (ctl.value == value) {
        return;
    }
    ctl.value = value;
    markChanged(option);
    // Clearing a button marks the change but runs no reaction; only selecting it does.
    if (selected) {
        onClick(option);
    }
}

void FormState::setText(Ctl c, const std::string& text) {
    Batch batch(*this);
    Control& ctl = mut(c);
    if (ctl.text != text) {
        ctl.text = text;
        markChanged(c);
    }
    // This runs even when the text is unchanged: a combo box recomputes its selection, -1 when no
    // entry matches, and a text box runs its reaction every time.
    if (ctl.kind == Kind::ComboBox) {
        // Typed text runs no reaction; the selection follows the text where it names an entry.
        const auto found = std::find(ctl.entries.begin(), ctl.entries.end(), text);
        ctl.selected =
            found == ctl.entries.end() ? -1 : static_cast<int>(found - ctl.entries.begin());
    } else if (ctl.kind == Kind::TextBox) {
        onTextChange(c);
    }
}

void FormState::selectEntry(Ctl list, int entry) {
    Batch batch(*this);
    Control& ctl = mut(list);
    // An out-of-range entry is ignored. An in-range one runs onListClick even when it is already
    // selected.
    if (entry < 0 || entry >= static_cast<int>(ctl.entries.size())) {
        return;
    }
    if (ctl.selected != entry || ctl.text != ctl.entries[static_cast<std::size_t>(entry)]) {
        ctl.selected = entry;
        ctl.text = ctl.entries[static_cast<std::size_t>(entry)];
        markChanged(list);
    }
    onListClick(list);
}

void FormState::setEnabled(Ctl c, bool enabled) {
    Batch batch(*this);
    Control& ctl = mut(c);
    if (ctl.enabled != enabled) {
        ctl.enabled = enabled;
        markChanged(c);
    }
}

void FormState::setVisible(Ctl c, bool visible) {
    Batch batch(*this);
    Control& ctl = mut(c);
    if (ctl.visible != visible) {
        ctl.visible = visible;
        markChanged(c);
    }
}

bool FormState::userCanReach(Ctl c, UserAction& refusal) const {
    const Ctl window = windowOf(c);
    // Checks the window before the control, and at each level visibility before enablement, so a
    // hidden window reports Hidden even when the control is also disabled.
    for (Ctl level : {window, c}) {
        if (!visible(level)) {
            refusal = UserAction::Hidden;
            return false;
        }
        if (!enabled(level)) {
            refusal = UserAction::Disabled;
            return false;
        }
    }
    return true;
}

UserAction FormState::click(Ctl c) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(c, refusal)) {
        return refusal;
    }
    Batch batch(*this);
    // Other kinds are left unchanged but still report Done.
    switch (control(c).kind) {
        case Kind::CheckBox:
            setValue(c, value(c) == 1 ? 0 : 1);
            break;
        case Kind::OptionButton:
            select(c, true);
            break;
        case Kind::Button:
            onCommand(c);
            break;
        default:
            break;
    }
    return UserAction::Done;
}

UserAction FormState::type(Ctl c, const std::string& text) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(c, refusal)) {
        return refusal;
    }
    // The preview's text box refuses typing only after passing the reach check, so a closed
    // preview reports Hidden rather than ReadOnly.
    if (c == Ctl::txtoutput) {
        return UserAction::ReadOnly;
    }
    setText(c, text);
    return UserAction::Done;
}

UserAction FormState::choose(Ctl c, int entry) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(c, refusal)) {
        return refusal;
    }
    selectEntry(c, entry);
    return UserAction::Done;
}

UserAction FormState::closeWindow(Ctl window) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(window, refusal)) {
        return refusal;
    }
    Batch batch(*this);
    // Any window other than the preview and the folder window is closed by running the exit
    // command.
    if (window == Ctl::frmTextView) {
        closePreview();
    } else if (window == Ctl::frmopenfolder) {
        setVisible(Ctl::frmopenfolder, false);
    } else {
        onCommand(Ctl::cmdexit);
    }
    return UserAction::Done;
}

UserAction FormState::openMapFile(const std::string& path) {
    UserAction refusal = UserAction::Done;
    // Opening a file needs frmmaketextfiles itself to be visible and enabled; no control inside it
    // is checked.
    if (!userCanReach(Ctl::frmmaketextfiles, refusal)) {
        return refusal;
    }
    loadMapFile(path);
    return UserAction::Done;
}

UserAction FormState::openDirectory(const std::string& entry) {
    UserAction refusal = UserAction::Done;
    if (!userCanReach(Ctl::Dir1, refusal)) {
        return refusal;
    }
    Batch batch(*this);
    openFolderEntry(entry);
    return UserAction::Done;
}

}  // namespace plinthor
