/*
 * Turns a script line into a verb, a control name and an argument, then applies it to a form.
 * parseActionLine splits the line at its first two spaces. performAction checks the name, looks up
 * the control and checks that its kind takes the verb. Only then does it call the form, so a
 * rejected line leaves the form unchanged.
 */
#include "script/actionline.h"

#include <algorithm>
#include <array>

#include "form/folderrules.h"

namespace plinthor {

namespace {

// Only decides which message an empty name gets: "needs a name" for these verbs, "unknown action"
// for any other.
constexpr std::array<std::string_view, 6> kVerbsWithName = {"click", "type", "choose",
                                                            "close", "show", "open"};

}  // namespace

ActionLine parseActionLine(std::string_view line) {
    ActionLine action;
    const auto verbEnd = line.find(' ');
    action.verb = std::string(line.substr(0, verbEnd));
    if (verbEnd == std::string_view::npos) {
        return action;
    }
    const auto nameEnd = line.find(' ', verbEnd + 1);
    // If there is no second space, the count wraps to a huge value and substr clamps it, so the
    // name runs to the end of the line. For example, "type box hello world" gives the name "box"
    // and the argument "hello world".
    action.name = std::string(line.substr(verbEnd + 1, nameEnd - verbEnd - 1));
    if (nameEnd != std::string_view::npos) {
        action.argument = std::string(line.substr(nameEnd + 1));
    }
    return action;
}

ActionResult performAction(FormState& form, const ActionLine& action) {
    const std::string& verb = action.verb;
    const bool known =
        std::find(kVerbsWithName.begin(), kVerbsWithName.end(), verb) != kVerbsWithName.end();
    if (action.name.empty()) {
        return {known ? verb + " needs a name" : "unknown action \"" + verb + "\""};
    }
    const auto found = controlByName(action.name);
    if (!found) {
        // The control is checked before the verb, so "jump nosuch" reports the unknown control,
        // not the unknown action.
        return {"unknown control \"" + action.name + "\""};
    }
    const Ctl c = *found;
    const Kind kind = form.control(c).kind;
    if (verb == "click") {
        if (kind == Kind::Window) {
            return {action.name + " is a window: use close"};
        }
        return {{}, form.click(c)};
    }
    if (verb == "type") {
        if (kind != Kind::TextBox && kind != Kind::ComboBox) {
            return {"can not type into " + action.name};
        }
        return {{}, form.type(c, action.argument)};
    }
    if (verb == "choose") {
        if (kind != Kind::ComboBox && kind != Kind::DriveList) {
            return {action.name + " is not a list"};
        }
        const auto& entries = form.control(c).entries;
        const auto entry = std::find(entries.begin(), entries.end(), action.argument);
        if (entry == entries.end()) {
            return {"no entry \"" + action.argument + "\" in " + action.name};
        }
        // find returns the first match, so if two entries have the same text, the first one's
        // index is chosen.
        return {{}, form.choose(c, static_cast<int>(entry - entries.begin()))};
    }
    if (verb == "close") {
        if (kind != Kind::Window) {
            return {action.name + " is not a window"};
        }
        return {{}, form.closeWindow(c)};
    }
    if (verb == "open") {
        if (kind != Kind::DirList) {
            return {action.name + " is not a directory list"};
        }
        return {{}, openDirectory(form, action.argument)};
    }
    return {"unknown action \"" + verb + "\""};  // "show" reads, and is the caller's
}

}  // namespace plinthor
