// Thousands of seeded random user actions; after each one the availability rules must still hold.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "formtest.h"
#include "randomactions.h"
#include "script/actionline.h"

namespace plinthor {
namespace {

// Which modifiers the game types offer, written from the availability table row by row.
bool offered(const FormState& form, Ctl modifier) {
    const int hm = form.value(Ctl::chkHM), th = form.value(Ctl::chkTH);
    const int ctf = form.value(Ctl::chkCTF), bd = form.value(Ctl::chkBD);
    if (hm != 1) {
        return false;
    }
    if (modifier == Ctl::chkCP) {
        return th == 1;
    }
    if (modifier == Ctl::chkPS || modifier == Ctl::chkOF) {
        return ctf == 1;
    }
    if (modifier == Ctl::chkSPEC) {
        return ctf == 1 || bd == 1;
    }
    return true;
}

void expectInvariants(const FormState& form) {
    const bool teamMode =
        form.value(Ctl::chkTH) == 1 || form.value(Ctl::chkCTF) == 1 || form.value(Ctl::chkBD) == 1;
    for (int k = 1; k <= kBotRows; ++k) {
        const bool on = form.value(chkbot(k)) == 1;
        EXPECT_EQ(form.enabled(cmbbotname(k)), on) << "row " << k;
        EXPECT_EQ(form.enabled(cmbbotteam(k)), on && teamMode) << "row " << k;
        EXPECT_EQ(form.enabled(cmbbotspec(k)), on && form.value(Ctl::chkSPEC) == 1) << "row " << k;
    }
    for (Ctl modifier : kModifiers) {
        if (!form.enabled(modifier)) {
            EXPECT_EQ(form.value(modifier), 0) << controlName(modifier);
        }
    }

    const bool locked = form.value(Ctl::chkrpg) == 1;
    EXPECT_TRUE(form.enabled(Ctl::chkrpg));
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_EQ(form.enabled(chkbot(k)), !locked) << "row " << k;
        if (locked) {
            EXPECT_EQ(form.value(chkbot(k)), 0) << "row " << k;
        }
    }
    // Locked boxes stand at Holomatch alone; otherwise (also after Reset Fields during the lock)
    // the modifiers on offer follow the game types exactly.
    const bool boxesLocked = !form.enabled(Ctl::chkHM);
    if (boxesLocked) {
        EXPECT_TRUE(locked);
        EXPECT_EQ(form.value(Ctl::chkHM), 1);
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
            EXPECT_EQ(form.enabled(modifier), offered(form, modifier)) << controlName(modifier);
        }
    }

    EXPECT_NE(form.value(Ctl::optbotnumber), form.value(Ctl::optbotrange));
    EXPECT_EQ(form.visible(Ctl::cmbbotnumber2), form.value(Ctl::optbotrange) == 1);
    EXPECT_EQ(form.enabled(Ctl::frmmaketextfiles), !form.windowOpen(Ctl::frmTextView));
}

TEST(RandomUserActions, KeepEveryAvailabilityRule) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::vector<std::string> outputFolders = {folder, folder + "/", folder + "/missing", ""};
    // Seeds whose walks reach the lock, the preview, and team and speciality lists.
    for (unsigned seed : {5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        testing::RandomActions actions(seed, outputFolders);
        testing::Form form;
        form->type(Ctl::txtfolderpath, dir.path().toStdString());
        expectInvariants(*form);
        // The walk must reach the states the rules are about, or it proves little.
        bool sawLock = false, sawPreview = false, sawTeamList = false, sawSpecList = false;
        for (int step = 0; step < 3000 && !::testing::Test::HasFailure(); ++step) {
            const std::string action = actions.next(*form);
            ASSERT_EQ(performAction(*form, parseActionLine(action)).error, "") << action;
            SCOPED_TRACE("step " + std::to_string(step) + ": " + action);
            expectInvariants(*form);
            sawLock |= form->value(Ctl::chkrpg) == 1;
            sawPreview |= form->windowOpen(Ctl::frmTextView);
            for (int k = 1; k <= kBotRows; ++k) {
                sawTeamList |= form->enabled(cmbbotteam(k));
                sawSpecList |= form->enabled(cmbbotspec(k));
            }
        }
        EXPECT_TRUE(sawLock && sawPreview && sawTeamList && sawSpecList)
            << sawLock << sawPreview << sawTeamList << sawSpecList;
    }
}

}  // namespace
}  // namespace plinthor
