// The state after start and after Reset Fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formtest.h"
#include "mapfile/appidentity.h"

namespace plinthor {
namespace {

using testing::Form;

// The default Form matches the Unix-like test platform, whose home gives "/home/mapper/" as the
// output folder. Each expectation pins one label, field or window that the load step sets. The
// mapshot path is composed as "mapshots/" before anything is typed.
TEST(StartState, LoadStepFillsLabelsAndComposesTheMapshotPath) {
    Form form;
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/");
    EXPECT_EQ(form->text(Ctl::botsAvailableNote), "Number of Bots Available:- 25");
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 0 times");
    // The caption is a version line and a credit line joined by "\r\n". The web and mail addresses
    // come from AppIdentity, so this expectation follows them if they change.
    EXPECT_EQ(form->text(Ctl::headerCaption),
              std::string("Plinthor, Version 1.0.3\r\n Created by ") + "Kestrune - " +
                  AppIdentity::webAddress + " - " + AppIdentity::emailAddress);
    EXPECT_EQ(form->text(Ctl::customFolderBox), "");
    EXPECT_FALSE(form->visible(Ctl::customFolderBox));
    EXPECT_FALSE(form->enabled(Ctl::customFolderBox));
    EXPECT_EQ(form->text(Ctl::outputFolderBox), "/home/mapper/");
    // The hidden second player count starts at "16". Reset Fields leaves "5" there instead, which
    // is why the reset tests leave this control out of their fresh-form comparison.
    EXPECT_EQ(form->text(Ctl::lastPlayerCountList), "16");
    EXPECT_FALSE(form->visible(Ctl::lastPlayerCountList));
    // No message box may be raised while the form starts.
    EXPECT_TRUE(form.messages.messages.empty());
    EXPECT_TRUE(form->windowOpen(Ctl::mainWindow));
    EXPECT_FALSE(form->windowOpen(Ctl::previewWindow));
    EXPECT_FALSE(form->windowOpen(Ctl::folderWindow));
}

TEST(StartState, HolomatchAloneWithTheDefaultModifiersAndNoBots) {
    Form form;
    // One expected entry per gametype or modifier box: its checked value and whether a click on it
    // is accepted.
    struct Box {
        Ctl box;
        int value;
        bool enabled;
    };
    // With Holomatch alone, the five default modifiers are checked and enabled. The four extra
    // modifiers (Control Points, Power Struggle, One Flag, Specialities) are unchecked and
    // disabled.
    for (const Box& b :
         {Box{Ctl::holomatchCheckBox, 1, true}, Box{Ctl::teamHolomatchCheckBox, 0, true},
          Box{Ctl::captureTheFlagCheckBox, 0, true}, Box{Ctl::bombDiffusionCheckBox, 0, true},
          Box{Ctl::rpgCheckBox, 0, true}, Box{Ctl::disintegrationCheckBox, 1, true},
          Box{Ctl::weaponScoreCheckBox, 1, true}, Box{Ctl::actionHeroCheckBox, 1, true},
          Box{Ctl::handicapCheckBox, 1, true}, Box{Ctl::eliminationCheckBox, 1, true},
          Box{Ctl::controlPointsCheckBox, 0, false}, Box{Ctl::powerStruggleCheckBox, 0, false},
          Box{Ctl::oneFlagCheckBox, 0, false}, Box{Ctl::specialitiesCheckBox, 0, false}}) {
        // Names the control in any failure, since the same two checks run for all fourteen boxes.
        SCOPED_TRACE(std::string(controlName(b.box)));
        EXPECT_EQ(form->value(b.box), b.value);
        EXPECT_EQ(form->enabled(b.box), b.enabled);
    }
    // Bot rows are numbered from 1 to kBotRows inclusive, as botCheckBox(k) and the other row
    // helpers expect.
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form->value(botCheckBox(k)), 0);
        EXPECT_TRUE(form->enabled(botCheckBox(k)));
        EXPECT_EQ(form->text(botNameBox(k)), "Jurot");
        EXPECT_EQ(form->text(botTeamBox(k)), "Red");
        EXPECT_EQ(form->text(botSpecialityBox(k)), "Medic");
        // A row's three lists stay disabled while its check box is unchecked.
        for (Ctl list : {botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            EXPECT_FALSE(form->enabled(list));
        }
    }
}

TEST(StartState, CreditLineSitsOnTheSecondLine) {
    Form form;
    const std::string& label = form->text(Ctl::headerCaption);
    // The assertion guards the substr below. The second find, starting two characters past the
    // first line end, proves the caption has exactly two lines.
    const auto lineEnd = label.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(label.find("\r\n", lineEnd + 2), std::string::npos);
    const std::string credit = label.substr(lineEnd + 2);
    // rfind with position 0 can only match at the very start. So a credit line beginning " Created
    // by Kestrune - " gives 0, while one with any extra leading character gives npos.
    EXPECT_EQ(credit.rfind(" Created by Kestrune - ", 0), 0u) << credit;
    EXPECT_NE(credit.find("example.org"), std::string::npos) << credit;
    EXPECT_NE(credit.find('@'), std::string::npos) << credit;
}

// The default output folder depends on the platform: Windows gives the root of drive C, and
// elsewhere the home folder with a trailing separator. A home of "/" stays "/" rather than
// becoming "//".
TEST(StartState, DefaultOutputFolderFollowsThePlatform) {
    Form windows(testing::windowsPlatform());
    EXPECT_EQ(windows->text(Ctl::outputFolderBox), "C:\\");
    Platform rootHome = testing::unixPlatform();
    rootHome.homeFolder = "/";
    Form root(rootHome);
    EXPECT_EQ(root->text(Ctl::outputFolderBox), "/");
}

// Leaves hardly an entry at its default; with Holomatch off every modifier ends disabled,
// otherwise the four extra modifiers end checked.
void disturbEverything(FormState& form, bool holomatchOff) {
    form.type(Ctl::mapNameBox, "dm_x");
    form.type(Ctl::longNameBox, "X");
    form.type(Ctl::mapshotFileBox, "x.tga");
    form.choose(Ctl::mapshotFolderList, 4);
    form.type(Ctl::customFolderBox, "custom/");
    form.type(Ctl::outputFolderBox, "/tmp/elsewhere");
    // The range option is selected first because the second count list is hidden at start, and
    // choosing from a hidden control is refused.
    form.click(Ctl::playerRangeOption);
    form.choose(Ctl::playerCountList, 3);
    form.choose(Ctl::lastPlayerCountList, 20);
    // The extra gametypes are clicked before the modifier loop. Under Holomatch alone the four
    // extra modifiers are disabled, and a click on them would be refused.
    form.click(Ctl::teamHolomatchCheckBox);
    form.click(Ctl::captureTheFlagCheckBox);
    form.click(Ctl::bombDiffusionCheckBox);
    // Each click toggles a box: the four extra modifiers go from unchecked to checked, and the
    // five defaults from checked to unchecked.
    for (Ctl m : {Ctl::controlPointsCheckBox, Ctl::powerStruggleCheckBox, Ctl::oneFlagCheckBox,
                  Ctl::specialitiesCheckBox, Ctl::disintegrationCheckBox, Ctl::weaponScoreCheckBox,
                  Ctl::actionHeroCheckBox, Ctl::handicapCheckBox, Ctl::eliminationCheckBox}) {
        form.click(m);
    }
    // Every row is checked, and its lists move away from the defaults "Jurot", "Red" and "Medic".
    // The name is chosen by entry k, the team by entry 1, and the speciality is typed.
    for (int k = 1; k <= kBotRows; ++k) {
        form.click(botCheckBox(k));
        form.choose(botNameBox(k), k);
        form.choose(botTeamBox(k), 1);
        form.type(botSpecialityBox(k), "Cook");
    }
    // Changes the "Randomised 0 times" note, which Reset Fields is then expected to keep.
    form.click(Ctl::randomiseBotsButton);
    if (holomatchOff) {
        form.click(Ctl::holomatchCheckBox);
    }
}

// Compares every control of the main window with a fresh form, except those listed.
void expectLikeFresh(const FormState& form, const Platform& platform,
                     std::initializer_list<Ctl> except) {
    // The reference form is built on the same platform, so platform-dependent defaults such as the
    // output folder compare equal.
    Form fresh(platform);
    for (Ctl c : mainWindowOrder()) {
        // Controls named in except are skipped so the caller can check them by hand.
        if (std::find(except.begin(), except.end(), c) != except.end()) {
            continue;
        }
        SCOPED_TRACE(std::string(controlName(c)));
        const Control& now = form.control(c);
        const Control& start = fresh->control(c);
        // All five fields are compared. A control that regains its value but stays disabled, or
        // shown when it should be hidden, still fails.
        EXPECT_EQ(now.text, start.text);
        EXPECT_EQ(now.value, start.value);
        EXPECT_EQ(now.selected, start.selected);
        EXPECT_EQ(now.enabled, start.enabled);
        EXPECT_EQ(now.visible, start.visible);
    }
}

TEST(ResetFields, ReturnsEveryEntryToItsStartState) {
    // Four runs, one for each platform with Holomatch left on and one with it turned off. These
    // give different disturbed states: the extra modifiers end checked in one and disabled in the
    // other.
    for (const Platform& platform : {testing::unixPlatform(), testing::windowsPlatform()}) {
        for (bool holomatchOff : {false, true}) {
            SCOPED_TRACE(std::string(platform.windows ? "Windows" : "elsewhere") +
                         (holomatchOff ? ", Holomatch off" : ", Holomatch on"));
            Form form(platform);
            disturbEverything(*form, holomatchOff);
            const std::string randomised = form->text(Ctl::randomisedNote);
            ASSERT_NE(randomised, "Randomised 0 times");
            // Clears boxes raised while disturbing, so the next check sees only what Reset Fields
            // raises.
            form.messages.messages.clear();

            // Done means the click was accepted; a disabled or hidden button would give another
            // UserAction.
            ASSERT_EQ(form->click(Ctl::resetFieldsButton), UserAction::Done);
            EXPECT_TRUE(form.messages.messages.empty());
            // The hidden second count gets "5", unlike at start, and the randomiser's count stays.
            expectLikeFresh(*form, platform, {Ctl::lastPlayerCountList, Ctl::randomisedNote});
            EXPECT_EQ(form->text(Ctl::lastPlayerCountList), "5");
            EXPECT_FALSE(form->visible(Ctl::lastPlayerCountList));
            EXPECT_EQ(form->text(Ctl::randomisedNote), randomised);
            EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/");
            // The output folder returns to the platform default, not the typed "/tmp/elsewhere".
            EXPECT_EQ(form->text(Ctl::outputFolderBox),
                      platform.windows ? "C:\\" : "/home/mapper/");
        }
    }
}

TEST(ResetFields, DuringTheLockKeepsTheLockAndTheBotBoxesDisabled) {
    Form form;
    disturbEverything(*form, false);
    // disturbEverything never clicks RPG, so this single click turns the lock on.
    form->click(Ctl::rpgCheckBox);
    ASSERT_EQ(form->click(Ctl::resetFieldsButton), UserAction::Done);

    // RPG and the bot check boxes are left out of the comparison. Under the lock, Reset Fields
    // keeps RPG checked and the bot boxes unchecked but disabled.
    expectLikeFresh(*form, testing::unixPlatform(),
                    {Ctl::lastPlayerCountList, Ctl::randomisedNote, Ctl::rpgCheckBox,
                     Ctl::botCheckBox1, Ctl::botCheckBox2, Ctl::botCheckBox3, Ctl::botCheckBox4,
                     Ctl::botCheckBox5, Ctl::botCheckBox6, Ctl::botCheckBox7});
    EXPECT_EQ(form->value(Ctl::rpgCheckBox), 1);
    EXPECT_TRUE(form->enabled(Ctl::rpgCheckBox));
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form->value(botCheckBox(k)), 0);
        EXPECT_FALSE(form->enabled(botCheckBox(k)));
    }
}

}  // namespace
}  // namespace plinthor
