#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form/control.h"
#include "form/controls.h"
#include "form/formservices.h"
#include "form/knownfiles.h"
#include "form/packstate.h"
#include "mapfile/mapinfo.h"

namespace plinthor {

enum class UserAction { Done, Disabled, Hidden, ReadOnly };

using ChangedControls = std::bitset<kControlCount>;

// What the form holds of the map file last opened besides its controls: the lines it has no
// control for, written back where they stood, and the header's version with the entries the file
// was opened with, so that a file written again unchanged keeps the header it had.
struct OpenedFile {
    std::vector<KeptLine> kept;
    std::optional<std::string> headerVersion;
    std::string entriesAtOpen;  // the entries' text without the kept lines, as opened
};

class FormState;

// The events a control's reaction answers: a click (check boxes and option buttons, from the
// user or from code), a change of a text box's text, a choice of a list's entry, and a button's
// command.
enum class FormEvent { Click, TextChange, ListChoice, Command };
inline constexpr std::size_t kFormEventCount = 4;

using Reaction = void (*)(FormState& form, Ctl control);

// Which reaction each control runs for each event, and the windows' load step; the store runs
// them, the rules define them.
struct Reactions {
    void (*loadStep)(FormState& form) = nullptr;
    std::array<std::array<Reaction, kControlCount>, kFormEventCount> byEvent{};
};

// The state of every window and control: the one store. Changes made from code run the control's
// reaction at once, whether the control is enabled or visible or not.
class FormState {
  public:
    FormState(FormServices services, const Reactions& reactions);
    FormState(const FormState&) = delete;
    FormState& operator=(const FormState&) = delete;

    const Control& control(Ctl c) const { return controls_[indexOf(c)]; }
    const std::string& text(Ctl c) const { return control(c).text; }
    int value(Ctl c) const { return control(c).value; }
    bool enabled(Ctl c) const { return control(c).enabled; }
    bool visible(Ctl c) const { return control(c).visible; }
    bool windowOpen(Ctl window) const { return control(window).visible; }
    const Platform& platform() const { return services_.platform; }
    const FormServices& services() const { return services_; }

    // Called with the controls that changed once each outermost change has finished, and before
    // any message box, so a view repaints once per user action.
    void setObserver(std::function<void(const ChangedControls&)> observer) {
        observer_ = std::move(observer);
    }

    // What the user does. Refused, with nothing changed, when the control or its window is
    // disabled or hidden.
    UserAction click(Ctl c);
    UserAction type(Ctl c, const std::string& text);
    UserAction choose(Ctl c, int entry);
    UserAction closeWindow(Ctl window);
    // Done when the user can reach the control and its window; else why not.
    UserAction reach(Ctl c) const;

    // Changes from code.
    void setValue(Ctl checkBox, int value);
    void select(Ctl option, bool selected);
    void setText(Ctl c, const std::string& text);
    void selectEntry(Ctl list, int entry);
    void setEnabled(Ctl c, bool enabled);
    void setVisible(Ctl c, bool visible);
    // The control to change in place, running no reaction; the change still reaches the observer.
    Control& editWithoutReaction(Ctl c);

    // Shows a message box once the observer has heard of every change so far.
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text);
    // Asks a Yes/No question the same way; true for Yes.
    bool ask(const std::string& title, const std::string& text);
    // Asks whether to write, drop or keep entries not written yet, the same way.
    CloseChoice askBeforeClosing(const std::string& title, const std::string& text);
    // Text the rules around the store keep between user actions, by name; the store gives it no
    // meaning.
    std::string& memo(const std::string& name) { return memos_[name]; }
    std::string memo(const std::string& name) const {
        const auto found = memos_.find(name);
        return found == memos_.end() ? std::string() : found->second;
    }
    // What the game data folder's look-ups last said of the map's files; the notes' labels show
    // it in words.
    const GameFileNote& gameFileNote(GameFile file) const {
        return gameFileNotes_[static_cast<std::size_t>(file)];
    }
    void setGameFileNote(GameFile file, GameFileNote note) {
        gameFileNotes_[static_cast<std::size_t>(file)] = std::move(note);
    }
    // The map files this window opened or wrote, as it left them on disk.
    const std::vector<KnownFile>& knownFiles() const { return knownFiles_; }
    std::vector<KnownFile>& knownFiles() { return knownFiles_; }
    // What the pack window shows besides its controls: the plan of the map's release archive and
    // the job under way. Changing it tells the observer the pack window's table changed.
    const PackState& packState() const { return packState_; }
    PackState& editPackState() {
        markChanged(Ctl::packFileTable);
        return packState_;
    }
    // The file last opened; Reset Fields and opening another file replace it.
    const OpenedFile& openedFile() const { return openedFile_; }
    void setOpenedFile(OpenedFile opened) { openedFile_ = std::move(opened); }
    // Tells the observer of the changes so far, before the program waits on the user.
    void deliverChanges();
    // Runs work once the outermost change is done, once however often it is asked for: for work
    // too costly to repeat at every step of a change.
    void runWhenDone(void (*work)(FormState& form));

    bool exitRequested() const { return exitRequested_; }
    void requestExit() { exitRequested_ = true; }

    // Groups the changes of one outermost call, so the observer hears of them once.
    class Batch {
      public:
        explicit Batch(FormState& form) : form_(form) { ++form_.batchDepth_; }
        ~Batch() {
            if (--form_.batchDepth_ == 0) {
                form_.deliverChanges();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        FormState& form_;
    };

  private:
    Control& controlToChange(Ctl c) { return controls_[indexOf(c)]; }
    void markChanged(Ctl c) { changed_.set(indexOf(c)); }
    void react(FormEvent event, Ctl c);

    FormServices services_;
    const Reactions& reactions_;
    std::vector<Control> controls_;
    bool exitRequested_ = false;
    int batchDepth_ = 0;
    ChangedControls changed_;
    std::vector<void (*)(FormState&)> workWhenDone_;
    std::function<void(const ChangedControls&)> observer_;
    std::map<std::string, std::string> memos_;
    std::vector<KnownFile> knownFiles_;
    std::array<GameFileNote, kGameFileCount> gameFileNotes_;
    OpenedFile openedFile_;
    PackState packState_;
};

}  // namespace plinthor
