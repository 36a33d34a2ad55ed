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
    std::vector<Ctl> controls;
    for (Ctl box : kGameTypes) {
        controls.push_back(box);
    }
    for (Ctl box : kModifiers) {
        controls.push_back(box);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl c : {chkbot(k), cmbbotname(k), cmbbotteam(k), cmbbotspec(k)}) {
            controls.push_back(c);
        }
    }
    return controls;
}

void expectLocked(const FormState& form) {
    EXPECT_EQ(form.value(Ctl::chkrpg), 1);
    EXPECT_TRUE(form.enabled(Ctl::chkrpg));
    for (Ctl c : lockedControls()) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_FALSE(form.enabled(c));
        if (form.control(c).kind == Kind::CheckBox) {
            EXPECT_EQ(form.value(c), c == Ctl::chkHM ? 1 : 0);
        }
    }
    const MapInfo info = mapInfoOf(form);
    EXPECT_EQ(info.gametypes, std::vector<std::string>{"Holomatch"});
    EXPECT_TRUE(info.modifiers.empty());
    EXPECT_FALSE(info.specialties);
    EXPECT_TRUE(info.bots.empty());
}

// Value and enabled flag of each control equal in both forms.
void expectSameBoxes(const FormState& actual, const FormState& expected,
                     const std::vector<Ctl>& controls) {
    for (Ctl c : controls) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_EQ(actual.value(c), expected.value(c));
        EXPECT_EQ(actual.enabled(c), expected.enabled(c));
    }
}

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
             f.click(Ctl::chkTH);
             f.click(Ctl::chkCTF);
             for (Ctl m : {Ctl::chkCP, Ctl::chkPS, Ctl::chkOF, Ctl::chkSPEC}) {
                 f.click(m);
             }
             for (int k = 1; k <= kBotRows; ++k) {
                 f.click(chkbot(k));
             }
         }},
        {"Holomatch unchecked under Bomb Diffusion",
         [](FormState& f) {
             f.click(chkbot(2));
             f.click(Ctl::chkBD);
             f.click(Ctl::chkHM);
         }},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        c.before(*form);
        ASSERT_EQ(form->click(Ctl::chkrpg), UserAction::Done);
        expectLocked(*form);
    }
}

TEST(RpgLock, LockedBoxesRefuseTheUserWhileOtherFieldsStayUsable) {
    Form form;
    form->click(Ctl::chkrpg);
    for (Ctl c : {Ctl::chkHM, Ctl::chkTH, Ctl::chkDIS, Ctl::chkELIM, Ctl::chkbot1, Ctl::chkbot7}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_EQ(form->click(c), UserAction::Disabled);
    }
    EXPECT_EQ(form->type(Ctl::txtMapName, "dm_lock"), UserAction::Done);
    EXPECT_EQ(form->click(Ctl::optbotrange), UserAction::Done);
    EXPECT_EQ(form->click(Ctl::cmdresetbots), UserAction::Done);
    expectLocked(*form);
}

TEST(RpgLock, UnlockRestoresTheStartStateOfGametypesModifiersAndBotRows) {
    Form fresh;
    Form form;
    form->click(Ctl::chkTH);
    form->click(Ctl::chkCTF);
    form->click(Ctl::chkSPEC);
    form->click(chkbot(3));
    form->click(Ctl::chkDIS);  // unchecked before the lock; unlocking checks it again
    form->click(Ctl::chkrpg);
    ASSERT_EQ(form->click(Ctl::chkrpg), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::chkrpg), 0);
    expectSameBoxes(*form, *fresh, lockedControls());
}

TEST(RpgLock, ResetFieldsDuringTheLockReopensGametypesButKeepsTheLock) {
    Form form;
    form->click(Ctl::chkTH);
    form->click(Ctl::chkrpg);
    ASSERT_EQ(form->click(Ctl::cmdreset), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::chkrpg), 1);
    for (Ctl c : kGameTypes) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_TRUE(form->enabled(c));
        EXPECT_EQ(form->value(c), c == Ctl::chkHM ? 1 : 0);
    }
    // As for Holomatch alone: the five defaults on and checked, the other four off.
    Form fresh;
    expectSameBoxes(*form, *fresh, {kModifiers.begin(), kModifiers.end()});
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_FALSE(form->enabled(chkbot(k)));
        EXPECT_EQ(form->value(chkbot(k)), 0);
        EXPECT_EQ(form->click(chkbot(k)), UserAction::Disabled);
    }
}

TEST(RpgLock, UnlockKeepsAGametypeCheckedDuringTheLock) {
    Form form;
    form->click(Ctl::chkrpg);
    form->click(Ctl::cmdreset);
    ASSERT_EQ(form->click(Ctl::chkTH), UserAction::Done);
    ASSERT_EQ(form->click(Ctl::chkrpg), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::chkHM), 1);
    EXPECT_EQ(form->value(Ctl::chkTH), 1);
    EXPECT_TRUE(form->enabled(Ctl::chkCP));
    EXPECT_EQ(form->value(Ctl::chkCP), 0);
    for (Ctl c : {Ctl::chkPS, Ctl::chkOF, Ctl::chkSPEC}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_FALSE(form->enabled(c));
    }
    for (Ctl c : {Ctl::chkDIS, Ctl::chkWS, Ctl::chkAHERO, Ctl::chkAHAND, Ctl::chkELIM}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_TRUE(form->enabled(c));
        EXPECT_EQ(form->value(c), 1);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_TRUE(form->enabled(chkbot(k))) << "row " << k;
    }
    // A row checked now gets its team list, since Team Holomatch is on.
    form->click(chkbot(4));
    EXPECT_TRUE(form->enabled(cmbbotteam(4)));
}

}  // namespace
}  // namespace plinthor
