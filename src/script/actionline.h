#pragma once

#include <string>
#include <string_view>

#include "form/formstate.h"

namespace plinthor {

// One user action written as a line, "VERB NAME ARGUMENT": the script driver's language, the
// fuzzer's input and the way tests spell actions.
struct ActionLine {
    std::string verb;
    std::string name;      // empty when the line holds the verb alone
    std::string argument;  // everything after the name and one space, kept byte for byte
};

ActionLine parseActionLine(std::string_view line);

struct ActionResult {
    std::string error;  // why the line can not be carried out; empty when it was
    UserAction outcome = UserAction::Done;
};

// Carries out "click", "type", "choose" (by the entry's text), "close" and "open" (a folder in
// the folder window) as a user would. Any other verb, an unknown control or an action the
// control does not take is an error, and changes nothing.
ActionResult performAction(FormState& form, const ActionLine& action);

}  // namespace plinthor
