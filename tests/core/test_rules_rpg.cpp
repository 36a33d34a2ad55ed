// The RPG switch: locking to plain Holomatch and unlocking back to the start state.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formtest.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/optionboxes.h"

namespace plinthor {
namespace {

using testing::Form;

// The boxes the lock governs, with every bot list.
std::vector<Ctl> lockedControls() {
    // Gametype boxes, then modifier boxes, then the four controls of each bot row in row order;
    // these are the controls the RPG lock governs.
    std::vector<Ctl> controls;
    for (Ctl box : kGameTypes) {
        controls.push_back(box);
    }
    for (Ctl box : kModifiers) {
        controls.push_back(box);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl c : {botCheckBox(k), botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            controls.push_back(c);
        }
    }
    return controls;
}

void expectLocked(const FormState& form) {
    EXPECT_EQ(form.value(Ctl::rpgCheckBox), 1);
    EXPECT_TRUE(form.enabled(Ctl::rpgCheckBox));
    // Every governed control must be disabled. Only check boxes carry a value, and Holomatch is
    // the only one left checked; the bot lists are skipped by the kind test.
    for (Ctl c : lockedControls()) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_FALSE(form.enabled(c));
        if (form.control(c).kind == Kind::CheckBox) {
            EXPECT_EQ(form.value(c), c == Ctl::holomatchCheckBox ? 1 : 0);
        }
    }
    // The lock must also show in the map info taken from the form: Holomatch as the sole gametype,
    // no modifiers, specialities off and no bots.
    const MapInfo info = mapInfoOf(form);
    EXPECT_EQ(info.gametypes, std::vector<std::string>{"Holomatch"});
    EXPECT_TRUE(info.modifiers.empty());
    EXPECT_FALSE(info.specialties);
    EXPECT_TRUE(info.bots.empty());
}

// Value and enabled flag of each control equal in both forms.
void expectSameBoxes(const FormState& actual, const FormState& expected,
                     const std::vector<Ctl>& controls) {
    // Checks only value and enabled flag, unlike the five-field comparison used for Reset Fields.
    for (Ctl c : controls) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_EQ(actual.value(c), expected.value(c));
        EXPECT_EQ(actual.enabled(c), expected.enabled(c));
    }
}

// A named setup that runs on a fresh form before RPG is clicked.
struct LockCase {
    const char* name;
    std::function<void(FormState&)> before;
};

TEST(RpgLock, LocksToHolomatchAloneFromAnyStartingPoint) {
    const LockCase cases[] = {
        {"start state", [](FormState&) {}},
        // gametype runs inside the lock as these boxes clear, yet must not leave anything on.
        {"Team Holomatch and Capture the Flag with every modifier and bot",
         [](FormState& f) {
             f.click(Ctl::teamHolomatchCheckBox);
             f.click(Ctl::captureTheFlagCheckBox);
             for (Ctl m : {Ctl::controlPointsCheckBox, Ctl::powerStruggleCheckBox,
                           Ctl::oneFlagCheckBox, Ctl::specialitiesCheckBox}) {
                 f.click(m);
             }
             for (int k = 1; k <= kBotRows; ++k) {
                 f.click(botCheckBox(k));
             }
         }},
        {"Holomatch unchecked under Bomb Diffusion",
         [](FormState& f) {
             // Ends with Holomatch unchecked, so the lock must turn Holomatch back on, not merely
             // keep it.
             f.click(botCheckBox(2));
             f.click(Ctl::bombDiffusionCheckBox);
             f.click(Ctl::holomatchCheckBox);
         }},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        c.before(*form);
        // The same single click must reach the same locked state from every setup.
        ASSERT_EQ(form->click(Ctl::rpgCheckBox), UserAction::Done);
        expectLocked(*form);
    }
}

TEST(RpgLock, LockedBoxesRefuseTheUserWhileOtherFieldsStayUsable) {
    Form form;
    // The lock is set first; each later click on a governed box must return Disabled and change
    // nothing.
    form->click(Ctl::rpgCheckBox);
    for (Ctl c : {Ctl::holomatchCheckBox, Ctl::teamHolomatchCheckBox, Ctl::disintegrationCheckBox,
                  Ctl::eliminationCheckBox, Ctl::botCheckBox1, Ctl::botCheckBox7}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_EQ(form->click(c), UserAction::Disabled);
    }
    // Controls outside the lock keep working. Reset Bots is accepted under the lock, yet
    // expectLocked must still hold afterwards.
    EXPECT_EQ(form->type(Ctl::mapNameBox, "dm_lock"), UserAction::Done);
    EXPECT_EQ(form->click(Ctl::playerRangeOption), UserAction::Done);
    EXPECT_EQ(form->click(Ctl::resetBotsButton), UserAction::Done);
    expectLocked(*form);
}

TEST(RpgLock, UnlockRestoresTheStartStateOfGametypesModifiersAndBotRows) {
    // An untouched form supplies the expected values after unlocking.
    Form fresh;
    Form form;
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    form->click(botCheckBox(3));
    form->click(
        Ctl::disintegrationCheckBox);  // unchecked before the lock; unlocking checks it again
    // The first click locks and the second unlocks; only the second result is asserted.
    form->click(Ctl::rpgCheckBox);
    ASSERT_EQ(form->click(Ctl::rpgCheckBox), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::rpgCheckBox), 0);
    // Unlocking restores a fresh form's boxes, not the choices made before the lock.
    expectSameBoxes(*form, *fresh, lockedControls());
}

TEST(RpgLock, ResetFieldsDuringTheLockReopensGametypesButKeepsTheLock) {
    Form form;
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::rpgCheckBox);
    // Under the lock, Reset Fields re-enables the gametypes while RPG stays checked.
    ASSERT_EQ(form->click(Ctl::resetFieldsButton), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::rpgCheckBox), 1);
    for (Ctl c : kGameTypes) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_TRUE(form->enabled(c));
        EXPECT_EQ(form->value(c), c == Ctl::holomatchCheckBox ? 1 : 0);
    }
    // As for Holomatch alone: the five defaults on and checked, the other four off.
    Form fresh;
    // Builds a vector from the kModifiers range so it matches expectSameBoxes' parameter.
    expectSameBoxes(*form, *fresh, {kModifiers.begin(), kModifiers.end()});
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_FALSE(form->enabled(botCheckBox(k)));
        EXPECT_EQ(form->value(botCheckBox(k)), 0);
        // The bot check boxes stay refused after the reset, since the lock is still on.
        EXPECT_EQ(form->click(botCheckBox(k)), UserAction::Disabled);
    }
}

// Lock, reset to reopen the gametypes, check Team Holomatch, then unlock. The gametype chosen
// under the lock must survive the unlock.
TEST(RpgLock, UnlockKeepsAGametypeCheckedDuringTheLock) {
    Form form;
    form->click(Ctl::rpgCheckBox);
    form->click(Ctl::resetFieldsButton);
    ASSERT_EQ(form->click(Ctl::teamHolomatchCheckBox), UserAction::Done);
    ASSERT_EQ(form->click(Ctl::rpgCheckBox), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::holomatchCheckBox), 1);
    EXPECT_EQ(form->value(Ctl::teamHolomatchCheckBox), 1);
    // With Holomatch and Team Holomatch, Control Points is the only extra modifier enabled, and it
    // stays unchecked.
    EXPECT_TRUE(form->enabled(Ctl::controlPointsCheckBox));
    EXPECT_EQ(form->value(Ctl::controlPointsCheckBox), 0);
    for (Ctl c : {Ctl::powerStruggleCheckBox, Ctl::oneFlagCheckBox, Ctl::specialitiesCheckBox}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_FALSE(form->enabled(c));
    }
    for (Ctl c : {Ctl::disintegrationCheckBox, Ctl::weaponScoreCheckBox, Ctl::actionHeroCheckBox,
                  Ctl::handicapCheckBox, Ctl::eliminationCheckBox}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_TRUE(form->enabled(c));
        EXPECT_EQ(form->value(c), 1);
    }
    // After the unlock, every bot check box accepts clicks again.
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_TRUE(form->enabled(botCheckBox(k))) << "row " << k;
    }
    // A row checked now gets its team list, since Team Holomatch is on.
    form->click(botCheckBox(4));
    EXPECT_TRUE(form->enabled(botTeamBox(4)));
}

}  // namespace
}  // namespace plinthor
