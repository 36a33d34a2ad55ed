#pragma once

#include <array>
#include <string_view>

#include "mainwindow/controls.h"

namespace plinthor {

// A check box and the value the file gives it.
struct Keyword {
    Ctl box;
    std::string_view keyword;
};

// In the order the file lists them, which is not the window's order.
inline constexpr std::array<Keyword, 4> kGametypeKeywords = {{
    {Ctl::chkHM, "Holomatch"},
    {Ctl::chkTH, "TeamHolomatch"},
    {Ctl::chkCTF, "CaptureTheFlag"},
    {Ctl::chkBD, "BombDiffusion"},
}};

// Every modifier but Specialities, which has a line of its own.
inline constexpr std::array<Keyword, 8> kModifierKeywords = {{
    {Ctl::chkDIS, "instantkill"},
    {Ctl::chkWS, "weaponscore"},
    {Ctl::chkCP, "controlpoints"},
    {Ctl::chkPS, "powerstruggle"},
    {Ctl::chkOF, "oneflag"},
    {Ctl::chkAHERO, "actionhero"},
    {Ctl::chkAHAND, "handicap"},
    {Ctl::chkELIM, "elimination"},
}};

}  // namespace plinthor
