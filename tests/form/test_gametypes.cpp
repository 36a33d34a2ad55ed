// Which modifiers each combination of game types offers, and what clearing them sets off.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "form/formmapping.h"
#include "form/gametypes.h"
#include "form/optionboxes.h"
#include "formrules.h"
#include "formtest.h"

namespace plinthor {
namespace {

using testing::Form;
using testing::GametypeRow;
using testing::kModifierColumns;

// Checked at start, so a user who never touches them finds them checked while they are offered.
bool isDefaultModifier(Ctl c) {
    // The five modifiers that are checked in the start state; every other modifier starts
    // unchecked.
    return c == Ctl::disintegrationCheckBox || c == Ctl::weaponScoreCheckBox ||
           c == Ctl::actionHeroCheckBox || c == Ctl::handicapCheckBox ||
           c == Ctl::eliminationCheckBox;
}

// Builds each instance's name from the row's four game-type values, so a row with hm 1, th 0, ctf
// 1 and bd 0 is named "HM1_TH0_CTF1_BD0". Names are unique only because the table test below
// requires one row per combination.
std::string rowName(const ::testing::TestParamInfo<GametypeRow>& info) {
    const GametypeRow& r = info.param;
    return "HM" + std::to_string(r.hm) + "_TH" + std::to_string(r.th) + "_CTF" +
           std::to_string(r.ctf) + "_BD" + std::to_string(r.bd);
}

// Runs each test once per row of the game-type table. A row holds the four game-type values and a
// string with one '0' or '1' per modifier column, telling whether that combination offers the
// modifier.
class GametypeTable : public ::testing::TestWithParam<GametypeRow> {
  protected:
    // Index i counts along kModifierColumns, the same order the row's offered string uses.
    static bool offered(std::size_t i) { return GetParam().offered[i] == '1'; }

    // Sets the four game types from code, each change running its reactions.
    static void setGametypes(FormState& form) {
        form.setValue(Ctl::holomatchCheckBox, GetParam().hm);
        form.setValue(Ctl::teamHolomatchCheckBox, GetParam().th);
        form.setValue(Ctl::captureTheFlagCheckBox, GetParam().ctf);
        form.setValue(Ctl::bombDiffusionCheckBox, GetParam().bd);
    }

    // The user's clicks that lead from the start state to this row, Holomatch first or last.
    static void clickGametypes(FormState& form, bool holomatchFirst) {
        const GametypeRow& r = GetParam();
        // Holomatch gets a click only when the row wants it off, and each other box only when the
        // row wants it on. So the start state must have Holomatch checked and the other three
        // unchecked.
        if (holomatchFirst && r.hm == 0) {
            ASSERT_EQ(form.click(Ctl::holomatchCheckBox), UserAction::Done);
        }
        // Each click has to return Done. A box that an earlier click disabled therefore fails the
        // test here instead of being skipped silently.
        for (auto [box, wanted] : {std::pair{Ctl::teamHolomatchCheckBox, r.th},
                                   std::pair{Ctl::captureTheFlagCheckBox, r.ctf},
                                   std::pair{Ctl::bombDiffusionCheckBox, r.bd}}) {
            if (wanted == 1) {
                ASSERT_EQ(form.click(box), UserAction::Done);
            }
        }
        // Clicking Holomatch after the others must reach the same state as clicking it first; the
        // test below runs both orders.
        if (!holomatchFirst && r.hm == 0) {
            ASSERT_EQ(form.click(Ctl::holomatchCheckBox), UserAction::Done);
        }
    }
};

TEST_P(GametypeTable, EnablesOfferedModifiersClearsTheRestAndKeepsOfferedValues) {
    // Running once with every modifier cleared and once with every modifier set shows two things:
    // offering keeps an offered modifier's value as it was, and only withdrawn modifiers are
    // zeroed.
    for (int before : {0, 1}) {
        SCOPED_TRACE("every modifier " + std::to_string(before) + " before gametype");
        Form form;
        setGametypes(*form);
        // Modifier values are set after the game types, so no reaction of setGametypes can
        // overwrite them before offerModifiersForGameTypes is called directly.
        for (Ctl m : kModifiers) {
            form->setValue(m, before);
        }
        offerModifiersForGameTypes(*form);
        for (std::size_t i = 0; i < kModifierColumns.size(); ++i) {
            SCOPED_TRACE(std::string(controlName(kModifierColumns[i])));
            EXPECT_EQ(form->enabled(kModifierColumns[i]), offered(i));
            // With before 1, an offered column reads 1 and a withdrawn one reads 0. With before 0,
            // both read 0.
            EXPECT_EQ(form->value(kModifierColumns[i]), offered(i) ? before : 0);
        }
    }
}

TEST_P(GametypeTable, UserClicksReachTheRowInEitherOrder) {
    // Both click orders must give the same flags and values, so the final state cannot depend on
    // the order of the user's clicks.
    for (bool holomatchFirst : {true, false}) {
        SCOPED_TRACE(holomatchFirst ? "Holomatch clicked first" : "Holomatch clicked last");
        Form form;
        clickGametypes(*form, holomatchFirst);
        // The clicks reach the row's Holomatch value whichever order they take.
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

// Checks the table itself. Every game-type value must be 0 or 1, and every offered string must
// hold only '0' and '1', one character per modifier column.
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
    // With four 0/1 values per row, a repeated combination makes the set smaller than the table.
    EXPECT_EQ(combinations.size(), testing::kGametypeTable.size());
}

// After sorting, equal vectors mean the columns and the window's modifiers are the same controls,
// each appearing as often, whatever order the columns use.
TEST(GametypeRows, HaveAColumnForEveryModifierOfTheWindowOnce) {
    std::vector<Ctl> columns(kModifierColumns.begin(), kModifierColumns.end());
    std::vector<Ctl> modifiers(kModifiers.begin(), kModifiers.end());
    std::sort(columns.begin(), columns.end());
    std::sort(modifiers.begin(), modifiers.end());
    EXPECT_EQ(columns, modifiers);
}

// ValuesIn makes one instance per table row, and rowName names each instance.
INSTANTIATE_TEST_SUITE_P(AllCombinations, GametypeTable,
                         ::testing::ValuesIn(testing::kGametypeTable), rowName);

// Clicks each listed row's bot check box. An ASSERT inside a void helper returns only from the
// helper, so the calling test goes on after a failure here.
void checkRows(FormState& form, std::initializer_list<int> rows) {
    for (int k : rows) {
        ASSERT_EQ(form.click(botCheckBox(k)), UserAction::Done);
    }
}

// Expects the listed rows' speciality lists enabled and every other row's list disabled; an empty
// list means all of them are disabled.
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
    // Each case opens Specialities through one game type, checks it, and then makes a second click
    // that withdraws it.
    struct Case {
        const char* name;
        Ctl openedBy;   // the game type that offers Specialities
        Ctl withdrawn;  // the click that takes it away again
    };
    // In the third case Bomb Diffusion stays checked, yet unchecking Holomatch still withdraws
    // Specialities.
    for (const Case& c :
         {Case{"Bomb Diffusion unchecked", Ctl::bombDiffusionCheckBox, Ctl::bombDiffusionCheckBox},
          Case{"Capture the Flag unchecked", Ctl::captureTheFlagCheckBox,
               Ctl::captureTheFlagCheckBox},
          Case{"Holomatch unchecked", Ctl::bombDiffusionCheckBox, Ctl::holomatchCheckBox}}) {
        SCOPED_TRACE(c.name);
        Form form;
        // Rows are checked first so that speciality lists exist for Specialities to enable.
        checkRows(*form, {1, 3, 6});
        ASSERT_EQ(form->click(c.openedBy), UserAction::Done);
        ASSERT_EQ(form->click(Ctl::specialitiesCheckBox), UserAction::Done);
        // Only the checked rows get an open speciality list.
        expectSpecialityLists(*form, {1, 3, 6});

        ASSERT_EQ(form->click(c.withdrawn), UserAction::Done);
        EXPECT_EQ(form->value(Ctl::specialitiesCheckBox), 0);
        EXPECT_FALSE(form->enabled(Ctl::specialitiesCheckBox));
        expectSpecialityLists(*form, {});
        // The cleared box also drops the specialities flag from the map info.
        EXPECT_FALSE(mapInfoOf(*form).specialties);
    }
}

// Bomb Diffusion still offers Specialities after Capture the Flag is unchecked, so the box, its
// value and row 2's list all stay as they were.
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

// Unchecking Holomatch withdraws and clears every modifier. Checking it again offers the defaults
// once more, but they stay unchecked because clearing them lost their values.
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
    // With no modifier checked, the map info lists none.
    EXPECT_TRUE(mapInfoOf(*form).modifiers.empty());
}

// Holomatch off with the three other modes on offers no modifier, but checked rows 1 and 4 still
// get their team lists.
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
        // Only checked rows get a team list; unchecked rows keep theirs disabled.
        EXPECT_EQ(form->enabled(botTeamBox(k)), k == 1 || k == 4);
    }
}

// Control Points comes with Team Holomatch and Power Struggle with Capture the Flag. Both are
// checked while all four game types are on.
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
    // Capture the Flag is still on, so Power Struggle keeps both its value and its enabled flag.
    EXPECT_EQ(form->value(Ctl::powerStruggleCheckBox), 1);
    EXPECT_TRUE(form->enabled(Ctl::powerStruggleCheckBox));
}

}  // namespace
}  // namespace plinthor

// The RPG switch: locking to plain Holomatch and unlocking back to the start state.
namespace plinthor {
namespace {

using testing::Form;

// The boxes the lock governs, with every bot list.
std::vector<Ctl> lockedControls() {
    // Collects the game types, then every modifier, then the check box, name, team and speciality
    // list of each bot row.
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

// Expects the locked state. RPG is checked and still clickable, and every governed control is
// disabled. Every governed check box except Holomatch is cleared. The map info holds Holomatch
// alone, with no modifiers, specialities or bots.
void expectLocked(const FormState& form) {
    EXPECT_EQ(form.value(Ctl::rpgCheckBox), 1);
    EXPECT_TRUE(form.enabled(Ctl::rpgCheckBox));
    for (Ctl c : lockedControls()) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_FALSE(form.enabled(c));
        // Only check boxes have their values compared; the name, team and speciality lists are
        // checked only for being disabled.
        if (form.control(c).kind == Kind::CheckBox) {
            EXPECT_EQ(form.value(c), c == Ctl::holomatchCheckBox ? 1 : 0);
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
    // Compares value and enabled flag for each given control, tracing the control's name on
    // failure.
    for (Ctl c : controls) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_EQ(actual.value(c), expected.value(c));
        EXPECT_EQ(actual.enabled(c), expected.enabled(c));
    }
}

// A named setup run on a fresh form before the RPG click.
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
             f.click(botCheckBox(2));
             f.click(Ctl::bombDiffusionCheckBox);
             f.click(Ctl::holomatchCheckBox);
         }},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        c.before(*form);
        // The lock has to reach the same state from every setup, however many boxes and rows the
        // setup left on.
        ASSERT_EQ(form->click(Ctl::rpgCheckBox), UserAction::Done);
        expectLocked(*form);
    }
}

TEST(RpgLock, LockedBoxesRefuseTheUserWhileOtherFieldsStayUsable) {
    Form form;
    form->click(Ctl::rpgCheckBox);
    for (Ctl c : {Ctl::holomatchCheckBox, Ctl::teamHolomatchCheckBox, Ctl::disintegrationCheckBox,
                  Ctl::eliminationCheckBox, Ctl::botCheckBox1, botCheckBox(7)}) {
        SCOPED_TRACE(std::string(controlName(c)));
        // Clicks on governed controls are refused with Disabled instead of changing anything.
        EXPECT_EQ(form->click(c), UserAction::Disabled);
    }
    // Controls outside the lock still take the user's input. Afterwards the locked state must be
    // unchanged, including after the bot reset.
    EXPECT_EQ(form->type(Ctl::mapNameBox, "dm_lock"), UserAction::Done);
    EXPECT_EQ(form->click(Ctl::playerRangeOption), UserAction::Done);
    EXPECT_EQ(form->click(Ctl::resetBotsButton), UserAction::Done);
    expectLocked(*form);
}

TEST(RpgLock, UnlockRestoresTheStartStateOfGametypesModifiersAndBotRows) {
    Form fresh;
    Form form;
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    form->click(botCheckBox(3));
    form->click(
        Ctl::disintegrationCheckBox);  // unchecked before the lock; unlocking checks it again
    form->click(Ctl::rpgCheckBox);
    // The second RPG click unlocks. ASSERT is used because the comparisons below mean nothing if
    // unlocking failed.
    ASSERT_EQ(form->click(Ctl::rpgCheckBox), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::rpgCheckBox), 0);
    // The comparison is against a fresh form rather than fixed values, so the start state is
    // defined in one place.
    expectSameBoxes(*form, *fresh, lockedControls());
}

TEST(RpgLock, ResetFieldsDuringTheLockReopensGametypesButKeepsTheLock) {
    Form form;
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::rpgCheckBox);
    // Reset Fields is not a governed control, so it runs during the lock.
    ASSERT_EQ(form->click(Ctl::resetFieldsButton), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::rpgCheckBox), 1);
    for (Ctl c : kGameTypes) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_TRUE(form->enabled(c));
        // Reset reopens the game types with Holomatch alone checked, while the RPG box stays
        // checked.
        EXPECT_EQ(form->value(c), c == Ctl::holomatchCheckBox ? 1 : 0);
    }
    // As for Holomatch alone: the five defaults on and checked, the other four off.
    Form fresh;
    expectSameBoxes(*form, *fresh, {kModifiers.begin(), kModifiers.end()});
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_FALSE(form->enabled(botCheckBox(k)));
        EXPECT_EQ(form->value(botCheckBox(k)), 0);
        // Bot rows stay locked after the reset: disabled, unchecked, and refusing the click.
        EXPECT_EQ(form->click(botCheckBox(k)), UserAction::Disabled);
    }
}

// After Reset Fields during the lock, the game types can be clicked. A game type checked then must
// survive unlocking.
TEST(RpgLock, UnlockKeepsAGametypeCheckedDuringTheLock) {
    Form form;
    form->click(Ctl::rpgCheckBox);
    form->click(Ctl::resetFieldsButton);
    ASSERT_EQ(form->click(Ctl::teamHolomatchCheckBox), UserAction::Done);
    ASSERT_EQ(form->click(Ctl::rpgCheckBox), UserAction::Done);

    EXPECT_EQ(form->value(Ctl::holomatchCheckBox), 1);
    EXPECT_EQ(form->value(Ctl::teamHolomatchCheckBox), 1);
    // Team Holomatch offers Control Points, which is unchecked because nobody clicked it.
    EXPECT_TRUE(form->enabled(Ctl::controlPointsCheckBox));
    EXPECT_EQ(form->value(Ctl::controlPointsCheckBox), 0);
    for (Ctl c : {Ctl::powerStruggleCheckBox, Ctl::oneFlagCheckBox, Ctl::specialitiesCheckBox}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_FALSE(form->enabled(c));
    }
    // The five default modifiers come back offered and checked, unlike when Holomatch is unchecked
    // and checked again.
    for (Ctl c : {Ctl::disintegrationCheckBox, Ctl::weaponScoreCheckBox, Ctl::actionHeroCheckBox,
                  Ctl::handicapCheckBox, Ctl::eliminationCheckBox}) {
        SCOPED_TRACE(std::string(controlName(c)));
        EXPECT_TRUE(form->enabled(c));
        EXPECT_EQ(form->value(c), 1);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_TRUE(form->enabled(botCheckBox(k))) << "row " << k;
    }
    // A row checked now gets its team list, since Team Holomatch is on.
    form->click(botCheckBox(4));
    EXPECT_TRUE(form->enabled(botTeamBox(4)));
}

}  // namespace
}  // namespace plinthor
