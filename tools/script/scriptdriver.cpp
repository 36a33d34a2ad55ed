/*
 * Replays a line-based script of user actions on a FormState with no windows. run reads the lines,
 * and runLine splits each one into a verb, a control name and the rest. It checks the control's
 * kind before it acts, and it prints the actions the form refuses. Message boxes go through
 * Recorder to the same stream as the state lines, so the output follows the order of events. The
 * first bad line is reported on the error stream and stops the run with 2.
 */
#include "script/scriptdriver.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace plinthor {

// Escapes CR, LF, tab, quote and backslash so each value stays on one output line: a text of a,
// newline, b prints as "a\nb". Every other byte, UTF-8 included, passes through unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out.push_back(ch);
        }
    }
    out.push_back('"');
    return out;
}

class ScriptDriver::Recorder : public MessageBoxes {
  public:
    explicit Recorder(std::ostream& out) : out_(out) {}
    // Each message is one line; every icon but Critical prints as information.
    void show(MessageIcon icon, const std::string& title, const std::string& text) override {
        out_ << "message " << (icon == MessageIcon::Critical ? "critical" : "information") << ' '
             << quoted(title) << ' ' << quoted(text) << '\n';
    }

  private:
    std::ostream& out_;
};

ScriptDriver::ScriptDriver(std::ostream& out, std::ostream& errors, FolderSystem* folders,
                           Platform platform)
    : out_(out), errors_(errors), recorder_(std::make_unique<Recorder>(out)) {
    FormServices services;
    services.messages = recorder_.get();
    services.folders = folders;
    services.platform = std::move(platform);
    form_ = std::make_unique<FormState>(std::move(services));
}

ScriptDriver::~ScriptDriver() = default;

int ScriptDriver::run(std::istream& in) {
    std::string line;
    int lineNumber = 0;
    // Exit is checked before each line is read: once an action asks the program to exit, the rest
    // of the script is left unread and run returns 0.
    while (!form_->exitRequested() && std::getline(in, line)) {
        ++lineNumber;
        // Drops a trailing CR so scripts with CRLF line ends work.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Blank lines and # lines are skipped but still counted, so error numbers match the
        // script's lines.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The first failing line ends the run; the effects and output of earlier lines remain.
        if (!runLine(line, lineNumber)) {
            return 2;
        }
    }
    return 0;
}

bool ScriptDriver::fail(int lineNumber, const std::string& what) {
    errors_ << "plinthor-script: line " << lineNumber << ": " << what << '\n';
    // Always false, so callers can return fail(...) directly.
    return false;
}

void ScriptDriver::show(Ctl c) {
    const Control& ctl = form_->control(c);
    out_ << controlName(c) << " = ";
    switch (ctl.kind) {
        case Kind::CheckBox:
            out_ << ctl.value;
            break;
        case Kind::OptionButton:
            // Only a value of 1 counts as selected.
            out_ << (ctl.value == 1 ? "selected" : "not selected");
            break;
        default:
            out_ << quoted(ctl.text);
            break;
    }
    if (!ctl.enabled) {
        out_ << " disabled";
    }
    if (!ctl.visible) {
        out_ << " hidden";
    }
    out_ << '\n';
}

bool ScriptDriver::runLine(const std::string& line, int lineNumber) {
    // Words are split at single spaces. The name runs to the second space and rest is everything
    // after it, spaces included: "type longNameBox Jump Station" types "Jump Station". Without a
    // second space, rest is empty.
    const auto verbEnd = line.find(' ');
    const std::string verb = line.substr(0, verbEnd);
    if (verb == "state") {
        // state must stand alone; anything after it is an error.
        if (verbEnd != std::string::npos) {
            return fail(lineNumber, "state takes no name");
        }
        for (Ctl c : mainWindowOrder()) {
            show(c);
        }
        return true;
    }
    // Known verbs with no name get their own message, and any other word is an unknown action.
    if (verbEnd == std::string::npos) {
        return fail(lineNumber, verb == "click" || verb == "type" || verb == "choose" ||
                                        verb == "close" || verb == "show" || verb == "open"
                                    ? verb + " needs a name"
                                    : "unknown action \"" + verb + "\"");
    }
    const auto nameEnd = line.find(' ', verbEnd + 1);
    // When there is no second space, nameEnd is npos and the length wraps to a huge value, which
    // substr clamps to the end of the line.
    const std::string name = line.substr(verbEnd + 1, nameEnd - verbEnd - 1);
    const std::string rest =
        nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);
    const auto found = controlByName(name);
    if (!found) {
        return fail(lineNumber, "unknown control \"" + name + "\"");
    }
    const Ctl c = *found;
    const Kind kind = form_->control(c).kind;

    // show returns before this point, so only acting verbs reach the outcome report.
    UserAction outcome = UserAction::Done;
    if (verb == "show") {
        show(c);
        return true;
    } else if (verb == "click") {
        if (kind == Kind::Window) {
            return fail(lineNumber, name + " is a window: use close");
        }
        outcome = form_->click(c);
    } else if (verb == "type") {
        if (kind != Kind::TextBox && kind != Kind::ComboBox) {
            return fail(lineNumber, "can not type into " + name);
        }
        outcome = form_->type(c, rest);
    } else if (verb == "choose") {
        if (kind != Kind::ComboBox && kind != Kind::DriveList) {
            return fail(lineNumber, name + " is not a list");
        }
        const auto& entries = form_->control(c).entries;
        // The exact text of an entry is matched and its index is passed: with entries Red and
        // Blue, "choose botTeamBox2 Blue" chooses 1.
        const auto entry = std::find(entries.begin(), entries.end(), rest);
        if (entry == entries.end()) {
            return fail(lineNumber, "no entry \"" + rest + "\" in " + name);
        }
        outcome = form_->choose(c, static_cast<int>(entry - entries.begin()));
    } else if (verb == "close") {
        if (kind != Kind::Window) {
            return fail(lineNumber, name + " is not a window");
        }
        outcome = form_->closeWindow(c);
    } else if (verb == "open") {
        if (kind != Kind::DirList) {
            return fail(lineNumber, name + " is not a directory list");
        }
        // The control is only checked to be a DirList; the folder opened is rest.
        outcome = form_->openDirectory(rest);
    } else {
        return fail(lineNumber, "unknown action \"" + verb + "\"");
    }

    // Refusals are printed on the output stream with "! " and are not errors, so the script goes
    // on.
    switch (outcome) {
        case UserAction::Disabled:
            out_ << "! " << name << " is disabled\n";
            break;
        case UserAction::Hidden:
            out_ << "! " << name << " is hidden\n";
            break;
        case UserAction::ReadOnly:
            out_ << "! " << name << " is read-only\n";
            break;
        case UserAction::Done:
            break;
    }
    return true;
}

}  // namespace plinthor
