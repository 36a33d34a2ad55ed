// The state after start: what the load step fills in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formtest.h"
#include "mapfile/appidentity.h"

namespace plinthor {
namespace {

using testing::Form;

// The path box shows only "mapshots/" because the file name box starts empty, so the composed path
// is the first listed folder joined to nothing.
TEST(StartState, LoadStepFillsLabelsAndComposesTheMapshotPath) {
    Form form;
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/");
    EXPECT_EQ(form->text(Ctl::botsAvailableNote), "Number of Bots Available:- 25");
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 0 times");
    // The caption is built by joining adjacent string literals, so PLINTHOR_PROJECT_VERSION must
    // expand to a string literal; the "\r\n" breaks the label into two lines.
    EXPECT_EQ(form->text(Ctl::headerCaption),
              std::string("Plinthor, Version " PLINTHOR_PROJECT_VERSION "\r\n Created by ") +
                  "Kestrune - " + AppIdentity::webAddress + " - " + AppIdentity::emailAddress);
    EXPECT_EQ(form->text(Ctl::customFolderBox), "");
    EXPECT_FALSE(form->visible(Ctl::customFolderBox));
    EXPECT_FALSE(form->enabled(Ctl::customFolderBox));
    // The expected output folder depends on the platform the default Form is built with;
    // DefaultOutputFolderFollowsThePlatform checks the other cases.
    EXPECT_EQ(form->text(Ctl::outputFolderBox), "/home/mapper/");
    EXPECT_EQ(form->text(Ctl::lastPlayerCountList), "16");
    EXPECT_FALSE(form->visible(Ctl::lastPlayerCountList));
    // The load step must not raise any message box.
    EXPECT_TRUE(form.messages.messages.empty());
    EXPECT_TRUE(form->windowOpen(Ctl::mainWindow));
    EXPECT_FALSE(form->windowOpen(Ctl::previewWindow));
    EXPECT_FALSE(form->windowOpen(Ctl::folderWindow));
}

TEST(StartState, HolomatchAloneWithTheDefaultModifiersAndNoBots) {
    Form form;
    // Each entry pairs a check box with its expected value (1 checked, 0 unchecked) and whether it
    // starts enabled; only Holomatch is checked among the game types, and the last four start
    // disabled.
    struct Box {
        Ctl box;
        int value;
        bool enabled;
    };
    for (const Box& b :
         {Box{Ctl::holomatchCheckBox, 1, true}, Box{Ctl::teamHolomatchCheckBox, 0, true},
          Box{Ctl::captureTheFlagCheckBox, 0, true}, Box{Ctl::bombDiffusionCheckBox, 0, true},
          Box{Ctl::rpgCheckBox, 0, true}, Box{Ctl::disintegrationCheckBox, 1, true},
          Box{Ctl::weaponScoreCheckBox, 1, true}, Box{Ctl::actionHeroCheckBox, 1, true},
          Box{Ctl::handicapCheckBox, 1, true}, Box{Ctl::eliminationCheckBox, 1, true},
          Box{Ctl::controlPointsCheckBox, 0, false}, Box{Ctl::powerStruggleCheckBox, 0, false},
          Box{Ctl::oneFlagCheckBox, 0, false}, Box{Ctl::specialitiesCheckBox, 0, false}}) {
        // The loop body is shared, so the trace names the box whose check failed.
        SCOPED_TRACE(std::string(controlName(b.box)));
        EXPECT_EQ(form->value(b.box), b.value);
        EXPECT_EQ(form->enabled(b.box), b.enabled);
    }
    // Rows run from 1 to kBotRows inclusive; each row's check box is enabled but unchecked, while
    // its three lists already hold defaults and stay disabled.
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form->value(botCheckBox(k)), 0);
        EXPECT_TRUE(form->enabled(botCheckBox(k)));
        EXPECT_EQ(form->text(botNameBox(k)), "Jurot");
        EXPECT_EQ(form->text(botTeamBox(k)), "Red");
        EXPECT_EQ(form->text(botSpecialityBox(k)), "Medic");
        for (Ctl list : {botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            EXPECT_FALSE(form->enabled(list));
        }
    }
}

TEST(StartState, CreditLineSitsOnTheSecondLine) {
    Form form;
    const std::string& label = form->text(Ctl::headerCaption);
    const auto lineEnd = label.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    // Searching again from lineEnd + 2 skips both characters of the first break, so this passes
    // only if the label has exactly one "\r\n".
    EXPECT_EQ(label.find("\r\n", lineEnd + 2), std::string::npos);
    const std::string credit = label.substr(lineEnd + 2);
    // rfind from position 0 returns 0 only when credit begins with the given text, which makes
    // this a starts-with check.
    EXPECT_EQ(credit.rfind(" Created by Kestrune - ", 0), 0u) << credit;
    // These two checks look for pieces of the web and email addresses rather than pinning their
    // exact values.
    EXPECT_NE(credit.find("example.org"), std::string::npos) << credit;
    EXPECT_NE(credit.find('@'), std::string::npos) << credit;
}

TEST(StartState, DefaultOutputFolderFollowsThePlatform) {
    Form windows(testing::windowsPlatform());
    // The escaped literal is "C:" followed by a single backslash.
    EXPECT_EQ(windows->text(Ctl::outputFolderBox), "C:\\");
    Platform rootHome = testing::unixPlatform();
    // With a home folder of "/", the expected output folder is "/" and not a doubled separator.
    rootHome.homeFolder = "/";
    Form root(rootHome);
    EXPECT_EQ(root->text(Ctl::outputFolderBox), "/");
}

}  // namespace
}  // namespace plinthor
