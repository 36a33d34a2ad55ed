// The bot rows: which of a row's lists are open, and Reset Bots.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "form/formmapping.h"
#include "formtest.h"

namespace plinthor {
namespace {

using testing::Form;

// True when any one of the three team modes is checked. Holomatch is not among them, so a form
// under Holomatch alone counts as no team mode, and turning off one of two checked modes still
// leaves this true.
bool teamMode(const FormState& form) {
    return form.value(Ctl::teamHolomatchCheckBox) == 1 ||
           form.value(Ctl::captureTheFlagCheckBox) == 1 ||
           form.value(Ctl::bombDiffusionCheckBox) == 1;
}

// The writer trusts these three to decide what a bot block holds.
void expectRosterInvariants(const FormState& form) {
    // Each list is checked both ways: it must be open when its conditions hold and closed when any
    // one of them fails. A list left open in an unchecked row therefore fails just as a closed
    // list in a checked row does. The team list needs both the row and teamMode, and the
    // speciality list needs both the row and the Specialities box.
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const bool on = form.value(botCheckBox(k)) == 1;
        EXPECT_EQ(form.enabled(botNameBox(k)), on);
        EXPECT_EQ(form.enabled(botTeamBox(k)), on && teamMode(form));
        EXPECT_EQ(form.enabled(botSpecialityBox(k)),
                  on && form.value(Ctl::specialitiesCheckBox) == 1);
    }
}

// Takes a function from row number to control, such as botTeamBox, and the rows whose list must be
// open. The list of every other row must be closed, so an empty vector demands that all are
// closed. The trace carries the control's own name, so a failure points at one box.
void expectEnabledRows(const FormState& form, Ctl (*list)(int), std::vector<int> rows) {
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE(std::string(controlName(list(k))));
        EXPECT_EQ(form.enabled(list(k)), std::find(rows.begin(), rows.end(), k) != rows.end());
    }
}

// Each sequence mixes row boxes, mode boxes and the two reset buttons, and clicks some boxes again
// so they turn off. The invariants are checked after every click, not only at the end, so a state
// passed through on the way also counts.
TEST(BotRoster, InvariantsHoldAfterEveryClick) {
    const std::vector<std::vector<Ctl>> sequences = {
        {Ctl::botCheckBox1, Ctl::teamHolomatchCheckBox, botCheckBox(2), Ctl::teamHolomatchCheckBox,
         Ctl::botCheckBox1, Ctl::botCheckBox1},
        {Ctl::captureTheFlagCheckBox, botCheckBox(3), Ctl::specialitiesCheckBox, botCheckBox(4),
         Ctl::bombDiffusionCheckBox, Ctl::captureTheFlagCheckBox, Ctl::bombDiffusionCheckBox},
        {Ctl::bombDiffusionCheckBox, Ctl::specialitiesCheckBox, botCheckBox(7),
         Ctl::holomatchCheckBox, Ctl::teamHolomatchCheckBox, Ctl::holomatchCheckBox,
         Ctl::bombDiffusionCheckBox},
        {botCheckBox(2), botCheckBox(5), Ctl::captureTheFlagCheckBox, Ctl::specialitiesCheckBox,
         Ctl::rpgCheckBox, Ctl::rpgCheckBox, botCheckBox(5), Ctl::captureTheFlagCheckBox},
        {Ctl::teamHolomatchCheckBox, Ctl::botCheckBox1, botCheckBox(6), Ctl::bombDiffusionCheckBox,
         Ctl::specialitiesCheckBox, Ctl::resetBotsButton, botCheckBox(6)},
        {botCheckBox(4), Ctl::captureTheFlagCheckBox, Ctl::specialitiesCheckBox,
         Ctl::resetFieldsButton, botCheckBox(4), Ctl::bombDiffusionCheckBox},
    };
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE("sequence " + std::to_string(s));
        Form form;
        for (Ctl c : sequences[s]) {
            SCOPED_TRACE("after a click on " + std::string(controlName(c)));
            // A refused click stops the sequence, since the invariants would otherwise be judged
            // on a form that never took the click.
            ASSERT_EQ(form->click(c), UserAction::Done);
            expectRosterInvariants(*form);
        }
    }
}

// With no team mode and Specialities off, only row 1's name list opens. The written bot carries
// its row and name, with team and speciality left empty. Jurot is what an untouched name list
// shows.
TEST(BotRoster, RowUnderHolomatchAloneOffersOnlyItsName) {
    Form form;
    form->click(Ctl::botCheckBox1);
    expectEnabledRows(*form, botNameBox, {1});
    expectEnabledRows(*form, botTeamBox, {});
    expectEnabledRows(*form, botSpecialityBox, {});
    const MapInfo info = mapInfoOf(*form);
    ASSERT_EQ(info.bots.size(), 1u);
    EXPECT_EQ(info.bots[0].row, 1);
    EXPECT_EQ(info.bots[0].name, "Jurot");
    EXPECT_FALSE(info.bots[0].team.has_value());
    EXPECT_FALSE(info.bots[0].speciality.has_value());
}

// Rows checked before the team mode comes on have their team lists opened by it; row 2, never
// checked, stays closed.
TEST(BotRoster, TeamModeOpensTeamListsOfCheckedRowsOnly) {
    Form form;
    form->click(Ctl::botCheckBox1);
    form->click(botCheckBox(3));
    form->click(Ctl::teamHolomatchCheckBox);
    expectEnabledRows(*form, botTeamBox, {1, 3});
}

// With two team modes on, removing Capture the Flag leaves Bomb Diffusion holding the lists open.
// Only when it too goes do all team lists close.
TEST(BotRoster, TeamListsCloseOnlyWhenTheLastTeamModeGoes) {
    Form form;
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::bombDiffusionCheckBox);
    form->click(Ctl::botCheckBox1);
    form->click(botCheckBox(2));
    expectEnabledRows(*form, botTeamBox, {1, 2});
    form->click(Ctl::captureTheFlagCheckBox);
    expectEnabledRows(*form, botTeamBox, {1, 2});
    form->click(Ctl::bombDiffusionCheckBox);
    expectEnabledRows(*form, botTeamBox, {});
}

// Row 5 is checked after Specialities is already on, and its list opens too. Unchecking
// Specialities then closes the lists of both rows.
TEST(BotRoster, SpecialitiesOpenTheListsOfCheckedRowsAndOfRowsCheckedLater) {
    Form form;
    form->click(Ctl::bombDiffusionCheckBox);
    form->click(botCheckBox(2));
    form->click(Ctl::specialitiesCheckBox);
    expectEnabledRows(*form, botSpecialityBox, {2});
    form->click(botCheckBox(5));
    expectEnabledRows(*form, botSpecialityBox, {2, 5});
    form->click(Ctl::specialitiesCheckBox);
    expectEnabledRows(*form, botSpecialityBox, {});
}

// Every row is checked under two team modes and Specialities, so all three lists of every row
// start open. For each row k in turn, a fresh form has k's box set to 0 directly.
TEST(BotRoster, UncheckingARowFromCodeClosesItsListsLikeAClick) {
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        Form form;
        form->click(Ctl::teamHolomatchCheckBox);
        form->click(Ctl::captureTheFlagCheckBox);
        form->click(Ctl::specialitiesCheckBox);
        for (int row = 1; row <= kBotRows; ++row) {
            form->click(botCheckBox(row));
        }
        // Setting the value rather than clicking must still close exactly row k's three lists and
        // leave every other row's lists open.
        form->setValue(botCheckBox(k), 0);
        for (Ctl (*list)(int) : {botNameBox, botTeamBox, botSpecialityBox}) {
            for (int row = 1; row <= kBotRows; ++row) {
                EXPECT_EQ(form->enabled(list(row)), row != k) << controlName(list(row));
            }
        }
    }
}

// Entries chosen in row 4 must survive the row being turned off and on again. The lists show them
// while closed, and the file's bot entry gets them once the row is back.
TEST(BotRoster, ListsKeepTheirTextWhileTheRowIsOff) {
    Form form;
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    form->click(botCheckBox(4));
    form->choose(botNameBox(4), 8);
    form->choose(botTeamBox(4), 1);
    form->choose(botSpecialityBox(4), 3);
    form->click(botCheckBox(4));
    EXPECT_EQ(form->text(botNameBox(4)), "Picard");
    EXPECT_EQ(form->text(botTeamBox(4)), "Blue");
    EXPECT_EQ(form->text(botSpecialityBox(4)), "Sniper");
    // A closed list refuses a choice with Disabled, so the kept text can not be changed while the
    // row is off.
    EXPECT_EQ(form->choose(botNameBox(4), 0), UserAction::Disabled);

    form->click(botCheckBox(4));
    const MapInfo info = mapInfoOf(*form);
    ASSERT_EQ(info.bots.size(), 1u);
    EXPECT_EQ(info.bots[0].row, 4);
    EXPECT_EQ(info.bots[0].name, "Picard");
    EXPECT_EQ(info.bots[0].team, "Blue");
    EXPECT_EQ(info.bots[0].speciality, "Sniper");
}

// Each row must be unchecked, with its three lists back on entry 0 (Jurot, Red, Medic) and closed.
// The row check boxes' own enabled state is left to the callers, since it differs under the lock.
void expectRowsReset(const FormState& form) {
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form.value(botCheckBox(k)), 0);
        EXPECT_EQ(form.text(botNameBox(k)), "Jurot");
        EXPECT_EQ(form.text(botTeamBox(k)), "Red");
        EXPECT_EQ(form.text(botSpecialityBox(k)), "Medic");
        for (Ctl list : {botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            EXPECT_EQ(form.control(list).selected, 0);
            EXPECT_FALSE(form.enabled(list));
        }
    }
}

TEST(BotRoster, ResetBotsUnchecksEveryRowAndSelectsFirstEntries) {
    // The randomiser lands on the last names and specialities; the last row draws Blue.
    Form form(testing::unixPlatform(), [] { return 0.999; });
    form->click(Ctl::bombDiffusionCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    for (int k : {1, 4, kBotRows}) {
        form->click(botCheckBox(k));
    }
    form->click(Ctl::randomiseBotsButton);
    ASSERT_EQ(form->text(botSpecialityBox(4)), "Technician");
    ASSERT_EQ(form->text(botTeamBox(kBotRows)), "Blue");
    // This text is on no list, so the reset must replace free text as well as chosen entries.
    form->type(Ctl::botNameBox1, "Typed Bot");
    const std::string randomised = form->text(Ctl::randomisedNote);
    ASSERT_EQ(randomised, "Randomised 2997 times");

    // The note's count was read before this click, so the reset can be shown to leave it alone.
    // The row boxes stay enabled because no lock is on.
    ASSERT_EQ(form->click(Ctl::resetBotsButton), UserAction::Done);
    expectRowsReset(*form);
    EXPECT_EQ(form->text(Ctl::randomisedNote), randomised);
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_TRUE(form->enabled(botCheckBox(k))) << "row " << k;
    }
    // Only the bot rows are reset.
    EXPECT_EQ(form->value(Ctl::bombDiffusionCheckBox), 1);
    EXPECT_EQ(form->value(Ctl::specialitiesCheckBox), 1);
}

// Rows 2 and 3 get entries other than the first before the RPG box is clicked. Reset Bots must
// still return them to their first entries, but it must leave every row box disabled and the RPG
// box checked.
TEST(BotRoster, ResetBotsDuringTheLockLeavesTheRowBoxesDisabled) {
    Form form;
    for (int k : {2, 3}) {
        form->click(botCheckBox(k));
        form->selectEntry(botNameBox(k), 24);
        form->selectEntry(botTeamBox(k), 1);
        form->selectEntry(botSpecialityBox(k), 5);
    }
    form->click(Ctl::rpgCheckBox);
    ASSERT_EQ(form->click(Ctl::resetBotsButton), UserAction::Done);
    expectRowsReset(*form);
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_FALSE(form->enabled(botCheckBox(k))) << "row " << k;
    }
    EXPECT_EQ(form->value(Ctl::rpgCheckBox), 1);
}

}  // namespace
}  // namespace plinthor
