/*
 * Checks a FormState against the main window's availability rules and compares snapshots of its
 * controls. expectAvailabilityRules records gtest failures without stopping, reading each
 * control's value and its enabled and visible flags through the form. offeredByTable finds the
 * kGametypeTable row that matches the four game-type values and reads the modifier's character
 * from that row. controlsOf takes a snapshot indexed by Ctl value, and controlDifferences compares
 * two such snapshots index by index.
 */
#include "formrules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "form/optionboxes.h"

namespace plinthor::testing {

namespace {

// Whether the game types as the form holds them offer the modifier.
bool offeredByTable(const FormState& form, Ctl modifier) {
    // Rows match on exact values, so a game-type box holding anything other than 0 or 1 finds no
    // row.
    const auto row = std::find_if(kGametypeTable.begin(), kGametypeTable.end(), [&](auto& r) {
        return r.hm == form.value(Ctl::holomatchCheckBox) &&
               r.th == form.value(Ctl::teamHolomatchCheckBox) &&
               r.ctf == form.value(Ctl::captureTheFlagCheckBox) &&
               r.bd == form.value(Ctl::bombDiffusionCheckBox);
    });
    // The column is the modifier's place in kModifierColumns; e.g. specialitiesCheckBox is column
    // 5, so for row {1,0,0,1} with "110001111" offered[5] is '1'.
    const auto at = std::find(kModifierColumns.begin(), kModifierColumns.end(), modifier);
    // A missing row or column records a failure but returns not offered, so the caller's remaining
    // checks still run.
    if (row == kGametypeTable.end() || at == kModifierColumns.end()) {
        ADD_FAILURE() << "no row of the game type table for " << controlName(modifier);
        return false;
    }
    return row->offered[at - kModifierColumns.begin()] == '1';
}

}  // namespace

void expectAvailabilityRules(const FormState& form) {
    // Holomatch alone is not a team mode, so the bot team lists stay disabled while it is the only
    // game type.
    const bool teamMode = form.value(Ctl::teamHolomatchCheckBox) == 1 ||
                          form.value(Ctl::captureTheFlagCheckBox) == 1 ||
                          form.value(Ctl::bombDiffusionCheckBox) == 1;
    for (int k = 1; k <= kBotRows; ++k) {
        const bool on = form.value(botCheckBox(k)) == 1;
        EXPECT_EQ(form.enabled(botNameBox(k)), on) << "row " << k;
        EXPECT_EQ(form.enabled(botTeamBox(k)), on && teamMode) << "row " << k;
        EXPECT_EQ(form.enabled(botSpecialityBox(k)),
                  on && form.value(Ctl::specialitiesCheckBox) == 1)
            << "row " << k;
    }
    // A modifier that cannot be chosen must also hold 0, whatever the game types.
    for (Ctl modifier : kModifiers) {
        if (!form.enabled(modifier)) {
            EXPECT_EQ(form.value(modifier), 0) << controlName(modifier);
        }
    }

    // With the RPG box on, every bot check box is disabled and unchecked, while the RPG box itself
    // stays enabled so the lock can be lifted.
    const bool locked = form.value(Ctl::rpgCheckBox) == 1;
    EXPECT_TRUE(form.enabled(Ctl::rpgCheckBox));
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_EQ(form.enabled(botCheckBox(k)), !locked) << "row " << k;
        if (locked) {
            EXPECT_EQ(form.value(botCheckBox(k)), 0) << "row " << k;
        }
    }
    // Locked boxes stand at Holomatch alone; otherwise (also after Reset Fields during the lock)
    // the modifiers on offer follow the game types exactly.
    const bool boxesLocked = !form.enabled(Ctl::holomatchCheckBox);
    // A disabled Holomatch box is read as the lock's sign and must coincide with the RPG box being
    // on.
    if (boxesLocked) {
        EXPECT_TRUE(locked);
        EXPECT_EQ(form.value(Ctl::holomatchCheckBox), 1);
        for (Ctl box : kGameTypes) {
            EXPECT_FALSE(form.enabled(box)) << controlName(box);
        }
        for (Ctl modifier : kModifiers) {
            EXPECT_FALSE(form.enabled(modifier)) << controlName(modifier);
        }
    } else {
        for (Ctl box : kGameTypes) {
            EXPECT_TRUE(form.enabled(box)) << controlName(box);
        }
        for (Ctl modifier : kModifiers) {
            EXPECT_EQ(form.enabled(modifier), offeredByTable(form, modifier))
                << controlName(modifier);
        }
    }

    // Exactly one of the two player-count options is on, and the last-player-count list shows only
    // with the range option.
    EXPECT_NE(form.value(Ctl::playerNumberOption), form.value(Ctl::playerRangeOption));
    EXPECT_EQ(form.visible(Ctl::lastPlayerCountList), form.value(Ctl::playerRangeOption) == 1);
    EXPECT_EQ(form.enabled(Ctl::mainWindow), !form.windowOpen(Ctl::previewWindow));
}

std::vector<Control> controlsOf(const FormState& form) {
    std::vector<Control> controls;
    // The index of each entry equals its Ctl value, which controlDifferences relies on when it
    // casts indices back to Ctl.
    for (std::size_t i = 0; i < kControlCount; ++i) {
        controls.push_back(form.control(static_cast<Ctl>(i)));
    }
    return controls;
}

std::vector<std::string> controlDifferences(const std::vector<Control>& a,
                                            const std::vector<Control>& b,
                                            const std::function<bool(Ctl)>& compared) {
    std::vector<std::string> found;
    // Stops at the shortest of the two snapshots and kControlCount, so entries beyond that are not
    // reported.
    for (std::size_t i = 0; i < kControlCount && i < a.size() && i < b.size(); ++i) {
        const auto c = static_cast<Ctl>(i);
        // An empty std::function converts to false, so with no predicate every control is
        // compared.
        if (compared && !compared(c)) {
            continue;
        }
        const Control& x = a[i];
        const Control& y = b[i];
        const std::string name(controlName(c));
        // Each differing field adds its own line with a's side first, e.g. "name: value 1 against
        // 0".
        if (x.text != y.text) {
            found.push_back(name + ": text \"" + x.text + "\" against \"" + y.text + "\"");
        }
        if (x.value != y.value) {
            found.push_back(name + ": value " + std::to_string(x.value) + " against " +
                            std::to_string(y.value));
        }
        if (x.selected != y.selected) {
            found.push_back(name + ": entry " + std::to_string(x.selected) + " against " +
                            std::to_string(y.selected));
        }
        if (x.enabled != y.enabled) {
            found.push_back(name + (x.enabled ? ": enabled" : ": disabled") + " against " +
                            (y.enabled ? "enabled" : "disabled"));
        }
        if (x.visible != y.visible) {
            found.push_back(name + (x.visible ? ": visible" : ": hidden") + " against " +
                            (y.visible ? "visible" : "hidden"));
        }
    }
    return found;
}

}  // namespace plinthor::testing
