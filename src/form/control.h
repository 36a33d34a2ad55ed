#pragma once

// What the form holds of one control: its kind, text, value, entries and state.

#include <string>
#include <vector>

#include "form/controls.h"

namespace plinthor {

struct Control {
    Kind kind = Kind::Label;
    std::string text;  // text, caption or selected entry's text
    std::string toolTip;
    int value = 0;  // check box 0/1; option button 1 when selected
    std::vector<std::string> entries;
    int selected = -1;  // index into entries, or -1
    bool enabled = true;
    bool visible = true;
};

}  // namespace plinthor
