// Thousands of seeded random user actions; after each one the availability rules must still hold.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

#include "formtest.h"

namespace plinthor {
namespace {

constexpr std::array<Ctl, 9> kModifiers = {
    Ctl::chkDIS,  Ctl::chkWS,    Ctl::chkCP,    Ctl::chkPS,   Ctl::chkOF,
    Ctl::chkSPEC, Ctl::chkAHERO, Ctl::chkAHAND, Ctl::chkELIM,
};
constexpr std::array<Ctl, 4> kGameTypes = {Ctl::chkHM, Ctl::chkTH, Ctl::chkCTF, Ctl::chkBD};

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

const std::vector<std::string> kTexts = {
    "",         "dm_arena", "Arena \"X\"",  "levels/",
    "Other...", "shot.tga", "caf\xC3\xA9",  "line\nbreak",
    "a/b",      "..",       "\xE2\x82\xAC", "\xC5\x81",
    "   ",
};

TEST(RandomUserActions, KeepEveryAvailabilityRule) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<Ctl> candidates;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        if (c != Ctl::cmdexit && c != Ctl::frmmaketextfiles) {
            candidates.push_back(c);
        }
    }

    const std::string folder = dir.path().toStdString();
    const std::vector<std::string> outputFolders = {folder, folder + "/", folder + "/missing", ""};
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        testing::Form form;
        form->type(Ctl::txtfolderpath, dir.path().toStdString());
        expectInvariants(*form);
        // The walk must reach the states the rules are about, or it proves little.
        bool sawLock = false, sawPreview = false, sawTeamList = false, sawSpecList = false;
        for (int step = 0; step < 3000 && !::testing::Test::HasFailure(); ++step) {
            const Ctl c = candidates[rng() % candidates.size()];
            const Control& control = form->control(c);
            std::string action = std::string(controlName(c));
            switch (control.kind) {
                case Kind::ComboBox:
                    if (rng() % 4 == 0) {
                        const std::string& text = kTexts[rng() % kTexts.size()];
                        action = "type " + action + " " + text;
                        form->type(c, text);
                    } else {
                        const int entry = static_cast<int>(rng() % control.entries.size());
                        action = "choose " + action + " " + control.entries[entry];
                        form->choose(c, entry);
                    }
                    break;
                case Kind::TextBox: {
                    // The output folder stays inside the temporary folder: a relative one would
                    // write beside the test.
                    const std::string text = c == Ctl::txtfolderpath
                                                 ? outputFolders[rng() % outputFolders.size()]
                                                 : kTexts[rng() % kTexts.size()];
                    action = "type " + action + " " + text;
                    form->type(c, text);
                    break;
                }
                case Kind::Window:
                    action = "close " + action;
                    form->closeWindow(c);
                    break;
                default:
                    action = "click " + action;
                    form->click(c);
                    break;
            }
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
