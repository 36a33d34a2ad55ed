// The state after start and after Reset Fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formtest.h"
#include "mapfile/appidentity.h"

namespace plinthor {
namespace {

using testing::Form;

TEST(StartState, LoadStepFillsLabelsAndComposesTheMapshotPath) {
    Form form;
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "mapshots/");
    EXPECT_EQ(form->text(Ctl::lblnumberofbots), "Number of Bots Available:- 25");
    EXPECT_EQ(form->text(Ctl::Label5), "Randomised 0 times");
    EXPECT_EQ(form->text(Ctl::Label12), std::string("Plinthor, Version 1.0.3\r\n Created by ") +
                                            "Kestrune - " + AppIdentity::webAddress + " - " +
                                            AppIdentity::emailAddress);
    EXPECT_EQ(form->text(Ctl::txtfolderpath2), "");
    EXPECT_FALSE(form->visible(Ctl::txtfolderpath2));
    EXPECT_FALSE(form->enabled(Ctl::txtfolderpath2));
    EXPECT_EQ(form->text(Ctl::txtfolderpath), "/home/mapper/");
    EXPECT_EQ(form->text(Ctl::cmbbotnumber2), "16");
    EXPECT_FALSE(form->visible(Ctl::cmbbotnumber2));
    EXPECT_TRUE(form.messages.messages.empty());
    EXPECT_TRUE(form->windowOpen(Ctl::frmmaketextfiles));
    EXPECT_FALSE(form->windowOpen(Ctl::frmTextView));
    EXPECT_FALSE(form->windowOpen(Ctl::frmopenfolder));
}

TEST(StartState, HolomatchAloneWithTheDefaultModifiersAndNoBots) {
    Form form;
    struct Box {
        Ctl box;
        int value;
        bool enabled;
    };
    for (const Box& b :
         {Box{Ctl::chkHM, 1, true}, Box{Ctl::chkTH, 0, true}, Box{Ctl::chkCTF, 0, true},
          Box{Ctl::chkBD, 0, true}, Box{Ctl::chkrpg, 0, true}, Box{Ctl::chkDIS, 1, true},
          Box{Ctl::chkWS, 1, true}, Box{Ctl::chkAHERO, 1, true}, Box{Ctl::chkAHAND, 1, true},
          Box{Ctl::chkELIM, 1, true}, Box{Ctl::chkCP, 0, false}, Box{Ctl::chkPS, 0, false},
          Box{Ctl::chkOF, 0, false}, Box{Ctl::chkSPEC, 0, false}}) {
        SCOPED_TRACE(std::string(controlName(b.box)));
        EXPECT_EQ(form->value(b.box), b.value);
        EXPECT_EQ(form->enabled(b.box), b.enabled);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form->value(chkbot(k)), 0);
        EXPECT_TRUE(form->enabled(chkbot(k)));
        EXPECT_EQ(form->text(cmbbotname(k)), "Jurot");
        EXPECT_EQ(form->text(cmbbotteam(k)), "Red");
        EXPECT_EQ(form->text(cmbbotspec(k)), "Medic");
        for (Ctl list : {cmbbotname(k), cmbbotteam(k), cmbbotspec(k)}) {
            EXPECT_FALSE(form->enabled(list));
        }
    }
}

TEST(StartState, CreditLineSitsOnTheSecondLine) {
    Form form;
    const std::string& label = form->text(Ctl::Label12);
    const auto lineEnd = label.find("\r\n");
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(label.find("\r\n", lineEnd + 2), std::string::npos);
    const std::string credit = label.substr(lineEnd + 2);
    EXPECT_EQ(credit.rfind(" Created by Kestrune - ", 0), 0u) << credit;
    EXPECT_NE(credit.find("example.org"), std::string::npos) << credit;
    EXPECT_NE(credit.find('@'), std::string::npos) << credit;
}

TEST(StartState, DefaultOutputFolderFollowsThePlatform) {
    Form windows(testing::windowsPlatform());
    EXPECT_EQ(windows->text(Ctl::txtfolderpath), "C:\\");
    Platform rootHome = testing::unixPlatform();
    rootHome.homeFolder = "/";
    Form root(rootHome);
    EXPECT_EQ(root->text(Ctl::txtfolderpath), "/");
}

// Leaves hardly an entry at its default; with Holomatch off every modifier ends disabled,
// otherwise the four extra modifiers end checked.
void disturbEverything(FormState& form, bool holomatchOff) {
    form.type(Ctl::txtMapName, "dm_x");
    form.type(Ctl::txtLongName, "X");
    form.type(Ctl::txtfilename, "x.tga");
    form.choose(Ctl::cmbscreenlist, 4);
    form.type(Ctl::txtfolderpath2, "custom/");
    form.type(Ctl::txtfolderpath, "/tmp/elsewhere");
    form.click(Ctl::optbotrange);
    form.choose(Ctl::cmbbotnumber, 3);
    form.choose(Ctl::cmbbotnumber2, 20);
    form.click(Ctl::chkTH);
    form.click(Ctl::chkCTF);
    form.click(Ctl::chkBD);
    for (Ctl m : {Ctl::chkCP, Ctl::chkPS, Ctl::chkOF, Ctl::chkSPEC, Ctl::chkDIS, Ctl::chkWS,
                  Ctl::chkAHERO, Ctl::chkAHAND, Ctl::chkELIM}) {
        form.click(m);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        form.click(chkbot(k));
        form.choose(cmbbotname(k), k);
        form.choose(cmbbotteam(k), 1);
        form.type(cmbbotspec(k), "Cook");
    }
    form.click(Ctl::cmdrnd);
    if (holomatchOff) {
        form.click(Ctl::chkHM);
    }
}

// Compares every control of the main window with a fresh form, except those listed.
void expectLikeFresh(const FormState& form, const Platform& platform,
                     std::initializer_list<Ctl> except) {
    Form fresh(platform);
    for (Ctl c : mainWindowOrder()) {
        if (std::find(except.begin(), except.end(), c) != except.end()) {
            continue;
        }
        SCOPED_TRACE(std::string(controlName(c)));
        const Control& now = form.control(c);
        const Control& start = fresh->control(c);
        EXPECT_EQ(now.text, start.text);
        EXPECT_EQ(now.value, start.value);
        EXPECT_EQ(now.selected, start.selected);
        EXPECT_EQ(now.enabled, start.enabled);
        EXPECT_EQ(now.visible, start.visible);
    }
}

TEST(ResetFields, ReturnsEveryEntryToItsStartState) {
    for (const Platform& platform : {testing::unixPlatform(), testing::windowsPlatform()}) {
        for (bool holomatchOff : {false, true}) {
            SCOPED_TRACE(std::string(platform.windows ? "Windows" : "elsewhere") +
                         (holomatchOff ? ", Holomatch off" : ", Holomatch on"));
            Form form(platform);
            disturbEverything(*form, holomatchOff);
            const std::string randomised = form->text(Ctl::Label5);
            ASSERT_NE(randomised, "Randomised 0 times");
            form.messages.messages.clear();

            ASSERT_EQ(form->click(Ctl::cmdreset), UserAction::Done);
            EXPECT_TRUE(form.messages.messages.empty());
            // The hidden second count gets "5", unlike at start, and the randomiser's count stays.
            expectLikeFresh(*form, platform, {Ctl::cmbbotnumber2, Ctl::Label5});
            EXPECT_EQ(form->text(Ctl::cmbbotnumber2), "5");
            EXPECT_FALSE(form->visible(Ctl::cmbbotnumber2));
            EXPECT_EQ(form->text(Ctl::Label5), randomised);
            EXPECT_EQ(form->text(Ctl::txtcompletepath), "mapshots/");
            EXPECT_EQ(form->text(Ctl::txtfolderpath), platform.windows ? "C:\\" : "/home/mapper/");
        }
    }
}

TEST(ResetFields, DuringTheLockKeepsTheLockAndTheBotBoxesDisabled) {
    Form form;
    disturbEverything(*form, false);
    form->click(Ctl::chkrpg);
    ASSERT_EQ(form->click(Ctl::cmdreset), UserAction::Done);

    expectLikeFresh(*form, testing::unixPlatform(),
                    {Ctl::cmbbotnumber2, Ctl::Label5, Ctl::chkrpg, Ctl::chkbot1, Ctl::chkbot2,
                     Ctl::chkbot3, Ctl::chkbot4, Ctl::chkbot5, Ctl::chkbot6, Ctl::chkbot7});
    EXPECT_EQ(form->value(Ctl::chkrpg), 1);
    EXPECT_TRUE(form->enabled(Ctl::chkrpg));
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form->value(chkbot(k)), 0);
        EXPECT_FALSE(form->enabled(chkbot(k)));
    }
}

}  // namespace
}  // namespace plinthor
