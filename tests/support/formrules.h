#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "form/formstate.h"

namespace plinthor::testing {

// The columns of the table below: every modifier, in an order of the table's own.
inline constexpr std::array<Ctl, 9> kModifierColumns = {
    Ctl::disintegrationCheckBox, Ctl::weaponScoreCheckBox, Ctl::controlPointsCheckBox,
    Ctl::powerStruggleCheckBox,  Ctl::oneFlagCheckBox,     Ctl::specialitiesCheckBox,
    Ctl::actionHeroCheckBox,     Ctl::handicapCheckBox,    Ctl::eliminationCheckBox,
};

// One combination of the four game types, with the modifiers it offers: one character per
// modifier, in the order of kModifierColumns, '1' offered and '0' not.
struct GametypeRow {
    int hm, th, ctf, bd;
    const char* offered;
};

// Every combination of the four game types, written out by hand so that a fault in the rule that
// computes them does not pass unseen.
inline constexpr std::array<GametypeRow, 16> kGametypeTable = {{
    {1, 0, 0, 0, "110000111"},
    {1, 1, 0, 0, "111000111"},
    {1, 1, 1, 0, "111111111"},
    {1, 1, 1, 1, "111111111"},
    {1, 0, 1, 1, "110111111"},
    {1, 0, 0, 1, "110001111"},
    {1, 1, 0, 1, "111001111"},
    {1, 0, 1, 0, "110111111"},
    {0, 0, 0, 0, "000000000"},
    {0, 1, 0, 0, "000000000"},
    {0, 0, 1, 0, "000000000"},
    {0, 0, 0, 1, "000000000"},
    {0, 1, 1, 0, "000000000"},
    {0, 1, 0, 1, "000000000"},
    {0, 0, 1, 1, "000000000"},
    {0, 1, 1, 1, "000000000"},
}};

// How a failing test names the row.
inline void PrintTo(const GametypeRow& r, std::ostream* out) {
    *out << "HM " << r.hm << ", TH " << r.th << ", CTF " << r.ctf << ", BD " << r.bd << ": "
         << r.offered;
}

// Every availability rule of the main window, checked on the form as it stands: the bot rows'
// lists, the modifiers the game types offer (by kGametypeTable), the RPG lock, the player count and
// the preview.
void expectAvailabilityRules(const FormState& form);

// Every control of the form as it stands.
std::vector<Control> controlsOf(const FormState& form);

// Each difference in text, value, selected entry, enabled flag or visibility between two
// snapshots, one line each, for the controls compared (all when none is given).
std::vector<std::string> controlDifferences(const std::vector<Control>& a,
                                            const std::vector<Control>& b,
                                            const std::function<bool(Ctl)>& compared = {});

}  // namespace plinthor::testing
