/*
 * Holds the state of every window and control in one store, and turns user actions and changes
 * from code into reactions and change notices. User actions first check `reach`, then go through
 * the setters. A setter compares the new state with the old, stores it, marks the control's bit in
 * `changed_`, and runs the reaction that the `Reactions` table gives for that event and control.
 * The setters open a `Batch`. Only when the outermost `Batch` ends does `deliverChanges` run the
 * queued work and hand the observer the changed bits, once. Message boxes deliver pending changes
 * first, so the view is current before the program waits.
 */
#include "form/formstate.h"

#include <QDir>

#include <algorithm>
#include <memory>

#include "form/randomsource.h"
#include "form/startvalues.h"
#include "mapfile/encoding.h"
#include "mapfile/outputpath.h"

namespace plinthor {

Platform Platform::current() {
    Platform platform;
#ifdef _WIN32
    platform.windows = true;
#endif
    // Native separators, so on Windows the home folder is written with backslashes.
    platform.homeFolder = QDir::toNativeSeparators(QDir::homePath()).toStdString();
    return platform;
}

std::string Platform::defaultOutputFolder() const {
    // On Windows the default is the drive root; elsewhere it is the home folder passed through
    // `folderWithSeparator`.
    return windows ? std::string("C:\\") : folderWithSeparator(homeFolder, false);
}

FormState::FormState(FormServices services, const Reactions& reactions)
    : services_(std::move(services)),
      reactions_(reactions),
      controls_(controlsAtStart(services_.platform)) {
    // The shared pointer lets every copy of the function draw from the same `RandomSource`.
    if (!services_.random) {
        services_.random = [source = std::make_shared<RandomSource>()] { return source->next(); };
    }
    // The batch makes work queued during the load step run once, when the constructor ends. No
    // observer can be set yet, so the changed bits are cleared without being sent.
    Batch batch(*this);
    if (reactions_.loadStep != nullptr) {
        reactions_.loadStep(*this);
    }
}

void FormState::react(FormEvent event, Ctl c) {
    // A null entry in the table means the control has no reaction to that event.
    if (const Reaction reaction = reactions_.byEvent[static_cast<std::size_t>(event)][indexOf(c)]) {
        reaction(*this, c);
    }
}

void FormState::runWhenDone(void (*work)(FormState&)) {
    // Work is matched by function pointer, so asking twice within one batch still runs it once.
    if (std::find(workWhenDone_.begin(), workWhenDone_.end(), work) == workWhenDone_.end()) {
        workWhenDone_.push_back(work);
    }
}

void FormState::deliverChanges() {
    // The work may change controls itself, which the observer then hears of with the rest.
    while (!workWhenDone_.empty()) {
        const auto work = workWhenDone_.front();
        // Erased before it runs. Work that queues itself again is run again, and work it queues
        // joins this same loop.
        workWhenDone_.erase(workWhenDone_.begin());
        work(*this);
    }
    if (changed_.none()) {
        return;
    }
    // Copied and reset before the observer runs, so changes the observer makes start a fresh set.
    const ChangedControls changed = changed_;
    changed_.reset();
    if (observer_) {
        observer_(changed);
    }
}

void FormState::showMessage(MessageIcon icon, const std::string& title, const std::string& text) {
    deliverChanges();
    services_.messages->show(icon, title, text);
}

bool FormState::ask(const std::string& title, const std::string& text) {
    deliverChanges();
    return services_.messages->ask(title, text);
}

CloseChoice FormState::askBeforeClosing(const std::string& title, const std::string& text) {
    deliverChanges();
    return services_.messages->askBeforeClosing(title, text);
}

// Marked before the caller edits, because the edit happens through the returned reference. It is
// marked even if nothing ends up changed.
Control& FormState::editWithoutReaction(Ctl c) {
    markChanged(c);
    return controlToChange(c);
}

void FormState::setValue(Ctl c, int value) {
    Batch batch(*this);
    Control& ctl = controlToChange(c);
    // An unchanged value returns with no mark and no reaction, so setting a box to what it holds
    // never counts as a click.
    if (ctl.value == value) {
        return;
    }
    ctl.value = value;
    markChanged(c);
    react(FormEvent::Click, c);
}

void FormState::select(Ctl option, bool selected) {
    Batch batch(*this);
    Control& ctl = controlToChange(option);
    const int value = selected ? 1 : 0;
    if (ctl.value == value) {
        return;
    }
    ctl.value = value;
    markChanged(option);
    // Only selecting runs the Click reaction; clearing an option is silent.
    if (selected) {
        react(FormEvent::Click, option);
    }
}

void FormState::setText(Ctl c, const std::string& text) {
    Batch batch(*this);
    Control& ctl = controlToChange(c);
    if (ctl.text != text) {
        ctl.text = text;
        markChanged(c);
    }
    // A text box's reaction runs even when its text was already the same.
    if (ctl.kind == Kind::ComboBox) {
        // Typed text runs no reaction; the selection follows the text where it names an entry.
        const auto found = std::find(ctl.entries.begin(), ctl.entries.end(), text);
        // For example, with entries {"a","b"}, the text "b" selects 1 and the text "c" selects -1.
        ctl.selected =
            found == ctl.entries.end() ? -1 : static_cast<int>(found - ctl.entries.begin());
    } else if (ctl.kind == Kind::TextBox) {
        react(FormEvent::TextChange, c);
    }
}

void FormState::selectEntry(Ctl list, int entry) {
    Batch batch(*this);
    Control& ctl = controlToChange(list);
    // An entry out of range changes nothing and runs no reaction.
    if (entry < 0 || entry >= static_cast<int>(ctl.entries.size())) {
        return;
    }
    if (ctl.selected != entry || ctl.text != ctl.entries[static_cast<std::size_t>(entry)]) {
        ctl.selected = entry;
        ctl.text = ctl.entries[static_cast<std::size_t>(entry)];
        markChanged(list);
    }
    // Runs even when the same entry was already chosen.
    react(FormEvent::ListChoice, list);
}

void FormState::setEnabled(Ctl c, bool enabled) {
    Batch batch(*this);
    Control& ctl = controlToChange(c);
    if (ctl.enabled != enabled) {
        ctl.enabled = enabled;
        markChanged(c);
    }
}

void FormState::setVisible(Ctl c, bool visible) {
    Batch batch(*this);
    Control& ctl = controlToChange(c);
    if (ctl.visible != visible) {
        ctl.visible = visible;
        markChanged(c);
    }
}

UserAction FormState::reach(Ctl c) const {
    const Ctl window = windowOf(c);
    // The window is checked before the control, and hidden before disabled at each level. A hidden
    // window holding a disabled control gives Hidden.
    for (Ctl level : {window, c}) {
        if (!visible(level)) {
            return UserAction::Hidden;
        }
        if (!enabled(level)) {
            return UserAction::Disabled;
        }
    }
    return UserAction::Done;
}

UserAction FormState::click(Ctl c) {
    if (const UserAction refusal = reach(c); refusal != UserAction::Done) {
        return refusal;
    }
    Batch batch(*this);
    switch (control(c).kind) {
        case Kind::CheckBox:
            // Toggles: 1 becomes 0, and any other value becomes 1.
            setValue(c, value(c) == 1 ? 0 : 1);
            break;
        case Kind::OptionButton:
            select(c, true);
            break;
        case Kind::Button:
            react(FormEvent::Command, c);
            break;
        // Other kinds accept the click without change and still report Done.
        default:
            break;
    }
    return UserAction::Done;
}

UserAction FormState::type(Ctl c, const std::string& text) {
    if (const UserAction refusal = reach(c); refusal != UserAction::Done) {
        return refusal;
    }
    if (c == Ctl::previewTextBox) {
        return UserAction::ReadOnly;
    }
    // As the window's box takes no more, typing from a script keeps no more.
    if (const std::optional<std::size_t> longest = longestText(c)) {
        setText(c, firstCharacters(text, *longest));
        return UserAction::Done;
    }
    setText(c, text);
    return UserAction::Done;
}

UserAction FormState::choose(Ctl c, int entry) {
    if (const UserAction refusal = reach(c); refusal != UserAction::Done) {
        return refusal;
    }
    selectEntry(c, entry);
    return UserAction::Done;
}

// Closing a window runs the reaction its title bar's close box has: the window's own control.
UserAction FormState::closeWindow(Ctl window) {
    // `reach` also finds the window of a window, so a window's own visible and enabled state
    // decide whether it can be closed.
    if (const UserAction refusal = reach(window); refusal != UserAction::Done) {
        return refusal;
    }
    Batch batch(*this);
    react(FormEvent::Command, window);
    return UserAction::Done;
}

}  // namespace plinthor
