// Which modifiers each combination of game types offers, and what clearing them sets off.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "formrules.h"
#include "formtest.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/gametypes.h"
#include "mainwindow/optionboxes.h"

namespace plinthor {
namespace {

using testing::Form;
using testing::GametypeRow;
using testing::kModifierColumns;

// Checked at start, so a user who never touches them finds them checked while they are offered.
bool isDefaultModifier(Ctl c) {
    // Exactly these five modifiers count as defaults. The tests use them to predict which
    // modifiers are checked after a path of clicks, and which reopen when Holomatch comes back.
    return c == Ctl::disintegrationCheckBox || c == Ctl::weaponScoreCheckBox ||
           c == Ctl::actionHeroCheckBox || c == Ctl::handicapCheckBox ||
           c == Ctl::eliminationCheckBox;
}

// Builds a parameter name such as "HM1_TH0_CTF1_BD0" from the row's four box values. The names are
// unique because the table test below requires each combination to appear only once.
std::string rowName(const ::testing::TestParamInfo<GametypeRow>& info) {
    const GametypeRow& r = info.param;
    return "HM" + std::to_string(r.hm) + "_TH" + std::to_string(r.th) + "_CTF" +
           std::to_string(r.ctf) + "_BD" + std::to_string(r.bd);
}

// Runs once for each row of kGametypeTable. The helpers can be static because GetParam is a static
// member of the gtest parameter interface.
class GametypeTable : public ::testing::TestWithParam<GametypeRow> {
  protected:
    // Column i of the row's offered string, where '1' means modifier kModifierColumns[i] is
    // offered. The table tests below check that the columns line up with the window's modifiers.
    static bool offered(std::size_t i) { return GetParam().offered[i] == '1'; }

    // Sets the four game types from code, each change running its reactions.
    static void setGametypes(FormState& form) {
        // The order is Holomatch, then the three team types. The test calls gametype itself
        // afterwards, so the end state does not depend on which reaction ran last.
        form.setValue(Ctl::holomatchCheckBox, GetParam().hm);
        form.setValue(Ctl::teamHolomatchCheckBox, GetParam().th);
        form.setValue(Ctl::captureTheFlagCheckBox, GetParam().ctf);
        form.setValue(Ctl::bombDiffusionCheckBox, GetParam().bd);
    }

    // The user's clicks that lead from the start state to this row, Holomatch first or last.
    static void clickGametypes(FormState& form, bool holomatchFirst) {
        const GametypeRow& r = GetParam();
        if (holomatchFirst && r.hm == 0) {
            ASSERT_EQ(form.click(Ctl::holomatchCheckBox), UserAction::Done);
        }
        for (auto [box, wanted] : {std::pair{Ctl::teamHolomatchCheckBox, r.th},
                                   std::pair{Ctl::captureTheFlagCheckBox, r.ctf},
                                   std::pair{Ctl::bombDiffusionCheckBox, r.bd}}) {
            if (wanted == 1) {
                ASSERT_EQ(form.click(box), UserAction::Done);
            }
        }
        // The same single Holomatch click, placed after the team types so that both orders reach
        // the row.
        if (!holomatchFirst && r.hm == 0) {
            ASSERT_EQ(form.click(Ctl::holomatchCheckBox), UserAction::Done);
        }
    }
};

// Every modifier is forced to the same value before gametype runs. With 1, only withdrawn
// modifiers may drop to 0. With 0, gametype must not check any offered one. Offered modifiers must
// be enabled and keep the forced value, and every other modifier must be disabled and 0.
TEST_P(GametypeTable, EnablesOfferedModifiersClearsTheRestAndKeepsOfferedValues) {
    for (int before : {0, 1}) {
        SCOPED_TRACE("every modifier " + std::to_string(before) + " before gametype");
        Form form;
        setGametypes(*form);
        for (Ctl m : kModifiers) {
            form->setValue(m, before);
        }
        // Called after the modifiers are forced, so the result shows gametype's own rule rather
        // than the reactions of the setValue calls before it.
        gametype(*form);
        for (std::size_t i = 0; i < kModifierColumns.size(); ++i) {
            SCOPED_TRACE(std::string(controlName(kModifierColumns[i])));
            EXPECT_EQ(form->enabled(kModifierColumns[i]), offered(i));
            EXPECT_EQ(form->value(kModifierColumns[i]), offered(i) ? before : 0);
        }
    }
}

// Reaches the row through user clicks in both orders. The expected value compares as 1 only for a
// default modifier that the row also offers.
TEST_P(GametypeTable, UserClicksReachTheRowInEitherOrder) {
    for (bool holomatchFirst : {true, false}) {
        SCOPED_TRACE(holomatchFirst ? "Holomatch clicked first" : "Holomatch clicked last");
        Form form;
        clickGametypes(*form, holomatchFirst);
        EXPECT_EQ(form->value(Ctl::holomatchCheckBox), GetParam().hm);
        for (std::size_t i = 0; i < kModifierColumns.size(); ++i) {
            SCOPED_TRACE(std::string(controlName(kModifierColumns[i])));
            EXPECT_EQ(form->enabled(kModifierColumns[i]), offered(i));
            // Nobody clicked a modifier: only the default ones that were never withdrawn stay on.
            EXPECT_EQ(form->value(kModifierColumns[i]),
                      offered(i) && isDefaultModifier(kModifierColumns[i]));
        }
    }
}

// Each box value is 0 or 1, and each offered string holds only '0' and '1' with one character per
// modifier column. The set of combinations is as large as the table, so no combination appears
// twice.
TEST(GametypeRows, HoldsEachCombinationOnceWithAnAnswerForEveryModifier) {
    std::set<std::array<int, 4>> combinations;
    for (const GametypeRow& r : testing::kGametypeTable) {
        for (int box : {r.hm, r.th, r.ctf, r.bd}) {
            EXPECT_TRUE(box == 0 || box == 1) << box;
        }
        combinations.insert({r.hm, r.th, r.ctf, r.bd});
        EXPECT_EQ(std::string(r.offered).find_first_not_of("01"), std::string::npos) << r.offered;
        EXPECT_EQ(std::string(r.offered).size(), kModifierColumns.size()) << r.offered;
    }
    EXPECT_EQ(combinations.size(), testing::kGametypeTable.size());
}

// After sorting, the columns and the window's modifiers must be equal, so every modifier has
// exactly one column and no column is extra.
TEST(GametypeRows, HaveAColumnForEveryModifierOfTheWindowOnce) {
    std::vector<Ctl> columns(kModifierColumns.begin(), kModifierColumns.end());
    std::vector<Ctl> modifiers(kModifiers.begin(), kModifiers.end());
    std::sort(columns.begin(), columns.end());
    std::sort(modifiers.begin(), modifiers.end());
    EXPECT_EQ(columns, modifiers);
}

// One instance of both parameterised tests per table row, each named by rowName.
INSTANTIATE_TEST_SUITE_P(AllCombinations, GametypeTable,
                         ::testing::ValuesIn(testing::kGametypeTable), rowName);

// Each row box starts unchecked, so one click checks it.
void checkRows(FormState& form, std::initializer_list<int> rows) {
    for (int k : rows) {
        ASSERT_EQ(form.click(botCheckBox(k)), UserAction::Done);
    }
}

// The speciality list must be open exactly for the rows listed and closed for every other row.
void expectSpecialityLists(const FormState& form, std::initializer_list<int> enabledRows) {
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const bool wanted =
            std::find(enabledRows.begin(), enabledRows.end(), k) != enabledRows.end();
        EXPECT_EQ(form.enabled(botSpecialityBox(k)), wanted);
    }
}

// A game type withdrawn while Specialities is on clears it, and that clearing shuts every
// speciality list through its own reaction.
TEST(Gametype, WithdrawingSpecialitiesDisablesEverySpecialityList) {
    // openedBy is the game type that makes Specialities available, and withdrawn is the click that
    // takes it away. In the third case Bomb Diffusion stays on, yet unchecking Holomatch still
    // withdraws Specialities.
    struct Case {
        const char* name;
        Ctl openedBy;   // the game type that offers Specialities
        Ctl withdrawn;  // the click that takes it away again
    };
    for (const Case& c :
         {Case{"Bomb Diffusion unchecked", Ctl::bombDiffusionCheckBox, Ctl::bombDiffusionCheckBox},
          Case{"Capture the Flag unchecked", Ctl::captureTheFlagCheckBox,
               Ctl::captureTheFlagCheckBox},
          Case{"Holomatch unchecked", Ctl::bombDiffusionCheckBox, Ctl::holomatchCheckBox}}) {
        SCOPED_TRACE(c.name);
        Form form;
        // The rows are checked before any game type, so their speciality lists can only open
        // through the later Specialities click.
        checkRows(*form, {1, 3, 6});
        ASSERT_EQ(form->click(c.openedBy), UserAction::Done);
        ASSERT_EQ(form->click(Ctl::specialitiesCheckBox), UserAction::Done);
        expectSpecialityLists(*form, {1, 3, 6});

        ASSERT_EQ(form->click(c.withdrawn), UserAction::Done);
        EXPECT_EQ(form->value(Ctl::specialitiesCheckBox), 0);
        EXPECT_FALSE(form->enabled(Ctl::specialitiesCheckBox));
        expectSpecialityLists(*form, {});
        EXPECT_FALSE(mapInfoOf(*form).specialties);
    }
}

// Capture the Flag and Bomb Diffusion both offer Specialities. Removing Capture the Flag leaves
// Bomb Diffusion offering it, so the box stays checked and enabled and row 2's list stays open.
TEST(Gametype, SpecialitiesSurvivesWhileAnotherGametypeStillOffersIt) {
    Form form;
    checkRows(*form, {2});
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::bombDiffusionCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    form->click(Ctl::captureTheFlagCheckBox);
    EXPECT_EQ(form->value(Ctl::specialitiesCheckBox), 1);
    EXPECT_TRUE(form->enabled(Ctl::specialitiesCheckBox));
    expectSpecialityLists(*form, {2});
    // Power Struggle and One Flag belong to Capture the Flag alone.
    EXPECT_FALSE(form->enabled(Ctl::powerStruggleCheckBox));
    EXPECT_FALSE(form->enabled(Ctl::oneFlagCheckBox));
}

// With Holomatch off, every modifier is disabled and 0. With Holomatch back on and no team type,
// exactly the five default modifiers reopen, but all of them stay unchecked, so the map info lists
// no modifier.
TEST(Gametype, HolomatchBackOnOffersTheDefaultModifiersUnchecked) {
    Form form;
    form->click(Ctl::holomatchCheckBox);
    for (Ctl m : kModifiers) {
        SCOPED_TRACE(std::string(controlName(m)));
        EXPECT_FALSE(form->enabled(m));
        EXPECT_EQ(form->value(m), 0);
    }
    form->click(Ctl::holomatchCheckBox);
    for (Ctl m : kModifiers) {
        SCOPED_TRACE(std::string(controlName(m)));
        EXPECT_EQ(form->enabled(m), isDefaultModifier(m));
        EXPECT_EQ(form->value(m), 0);
    }
    EXPECT_TRUE(mapInfoOf(*form).modifiers.empty());
}

// Holomatch off with all three team types on offers no modifier at all. The team lists of rows 1
// and 4 still open, because they depend only on a team mode being present, not on Holomatch.
TEST(Gametype, TeamModesWithoutHolomatchOfferNoModifierButKeepTeamLists) {
    Form form;
    checkRows(*form, {1, 4});
    form->click(Ctl::holomatchCheckBox);
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::bombDiffusionCheckBox);
    for (Ctl m : kModifiers) {
        SCOPED_TRACE(std::string(controlName(m)));
        EXPECT_FALSE(form->enabled(m));
        EXPECT_EQ(form->value(m), 0);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form->enabled(botTeamBox(k)), k == 1 || k == 4);
    }
}

// Control Points is checked under Team Holomatch, and Power Struggle under Capture the Flag. Both
// stay checked while more game types are added. When one game type leaves, each modifier is kept
// or cleared on its own.
TEST(Gametype, CheckedModifierStaysCheckedWhileStillOffered) {
    Form form;
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::controlPointsCheckBox);
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::powerStruggleCheckBox);
    form->click(Ctl::bombDiffusionCheckBox);
    EXPECT_EQ(form->value(Ctl::controlPointsCheckBox), 1);
    EXPECT_EQ(form->value(Ctl::powerStruggleCheckBox), 1);
    // Team Holomatch leaving takes Control Points with it, and nothing else.
    form->click(Ctl::teamHolomatchCheckBox);
    EXPECT_EQ(form->value(Ctl::controlPointsCheckBox), 0);
    EXPECT_FALSE(form->enabled(Ctl::controlPointsCheckBox));
    EXPECT_EQ(form->value(Ctl::powerStruggleCheckBox), 1);
    EXPECT_TRUE(form->enabled(Ctl::powerStruggleCheckBox));
}

}  // namespace
}  // namespace plinthor
