// The bot rows: which of a row's lists are open, and Reset Bots.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formtest.h"
#include "mainwindow/formmapping.h"

namespace plinthor {
namespace {

using testing::Form;

// True when any of the three team game types (chkTH, chkCTF, chkBD) has value exactly 1. The
// expectations below use it to decide whether a checked row's team list should be open.
bool teamMode(const FormState& form) {
    return form.value(Ctl::chkTH) == 1 || form.value(Ctl::chkCTF) == 1 ||
           form.value(Ctl::chkBD) == 1;
}

// The writer trusts these three to decide what a bot block holds.
void expectRosterInvariants(const FormState& form) {
    // For each row: the name list is open exactly when the row box is checked. The team list is
    // open only when the row is also in team mode. The speciality list is open only when chkSPEC
    // is also on. Rows are numbered 1 to kBotRows inclusive.
    for (int k = 1; k <= kBotRows; ++k) {
        // The same three expectations repeat for every row, so the trace puts the row number into
        // each failure message.
        SCOPED_TRACE("row " + std::to_string(k));
        const bool on = form.value(chkbot(k)) == 1;
        EXPECT_EQ(form.enabled(cmbbotname(k)), on);
        EXPECT_EQ(form.enabled(cmbbotteam(k)), on && teamMode(form));
        EXPECT_EQ(form.enabled(cmbbotspec(k)), on && form.value(Ctl::chkSPEC) == 1);
    }
}

// Takes a per-row accessor such as cmbbotname and the row numbers whose list must be open. Every
// other row must be closed, so an empty list means all rows closed. The trace names the failing
// control.
void expectEnabledRows(const FormState& form, Ctl (*list)(int), std::vector<int> rows) {
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE(std::string(controlName(list(k))));
        EXPECT_EQ(form.enabled(list(k)), std::find(rows.begin(), rows.end(), k) != rows.end());
    }
}

// Each sequence runs on a fresh form, and the invariants are checked after every single click, not
// only at the end, so a rule broken only in a passing state still fails. The sequences toggle
// boxes twice and mix in chkHM, chkrpg, cmdresetbots and cmdreset, so the invariants must hold
// through resets and locks as well.
TEST(BotRoster, InvariantsHoldAfterEveryClick) {
    const std::vector<std::vector<Ctl>> sequences = {
        {Ctl::chkbot1, Ctl::chkTH, Ctl::chkbot2, Ctl::chkTH, Ctl::chkbot1, Ctl::chkbot1},
        {Ctl::chkCTF, Ctl::chkbot3, Ctl::chkSPEC, Ctl::chkbot4, Ctl::chkBD, Ctl::chkCTF,
         Ctl::chkBD},
        {Ctl::chkBD, Ctl::chkSPEC, Ctl::chkbot7, Ctl::chkHM, Ctl::chkTH, Ctl::chkHM, Ctl::chkBD},
        {Ctl::chkbot2, Ctl::chkbot5, Ctl::chkCTF, Ctl::chkSPEC, Ctl::chkrpg, Ctl::chkrpg,
         Ctl::chkbot5, Ctl::chkCTF},
        {Ctl::chkTH, Ctl::chkbot1, Ctl::chkbot6, Ctl::chkBD, Ctl::chkSPEC, Ctl::cmdresetbots,
         Ctl::chkbot6},
        {Ctl::chkbot4, Ctl::chkCTF, Ctl::chkSPEC, Ctl::cmdreset, Ctl::chkbot4, Ctl::chkBD},
    };
    // A new Form per sequence keeps one sequence's state from leaking into the next.
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE("sequence " + std::to_string(s));
        Form form;
        for (Ctl c : sequences[s]) {
            SCOPED_TRACE("after a click on " + std::string(controlName(c)));
            // A refused click would leave the form in a state the sequence never meant, so the
            // sequence stops there instead of checking invariants on it.
            ASSERT_EQ(form->click(c), UserAction::Done);
            expectRosterInvariants(*form);
        }
    }
}

// With only row 1 checked and the game types as they start, only row 1's name list is open. The
// map info then carries one bot with row 1 and the first name entry, and both team and speciality
// are left empty rather than set.
TEST(BotRoster, RowUnderHolomatchAloneOffersOnlyItsName) {
    Form form;
    form->click(Ctl::chkbot1);
    expectEnabledRows(*form, cmbbotname, {1});
    expectEnabledRows(*form, cmbbotteam, {});
    expectEnabledRows(*form, cmbbotspec, {});
    const MapInfo info = mapInfoOf(*form);
    ASSERT_EQ(info.bots.size(), 1u);
    EXPECT_EQ(info.bots[0].row, 1);
    EXPECT_EQ(info.bots[0].name, "Jurot");
    EXPECT_FALSE(info.bots[0].team.has_value());
    EXPECT_FALSE(info.bots[0].speciality.has_value());
}

// Rows 1 and 3 are checked before any team mode exists, so chkTH turning on must open exactly
// their team lists and leave rows that were never checked closed.
TEST(BotRoster, TeamModeOpensTeamListsOfCheckedRowsOnly) {
    Form form;
    form->click(Ctl::chkbot1);
    form->click(Ctl::chkbot3);
    form->click(Ctl::chkTH);
    expectEnabledRows(*form, cmbbotteam, {1, 3});
}

// With both CTF and BD on, removing CTF leaves BD as a team mode, so the lists stay open. They
// close only when BD, the last of the three, goes. The enabled state follows all three boxes
// together, not the box toggled last.
TEST(BotRoster, TeamListsCloseOnlyWhenTheLastTeamModeGoes) {
    Form form;
    form->click(Ctl::chkCTF);
    form->click(Ctl::chkBD);
    form->click(Ctl::chkbot1);
    form->click(Ctl::chkbot2);
    expectEnabledRows(*form, cmbbotteam, {1, 2});
    form->click(Ctl::chkCTF);
    expectEnabledRows(*form, cmbbotteam, {1, 2});
    form->click(Ctl::chkBD);
    expectEnabledRows(*form, cmbbotteam, {});
}

// chkBD is checked first because Specialities is only offered under a game type that allows it.
// Row 5, checked after Specialities is already on, must get its list opened as well. Unchecking
// Specialities closes all of them.
TEST(BotRoster, SpecialitiesOpenTheListsOfCheckedRowsAndOfRowsCheckedLater) {
    Form form;
    form->click(Ctl::chkBD);
    form->click(Ctl::chkbot2);
    form->click(Ctl::chkSPEC);
    expectEnabledRows(*form, cmbbotspec, {2});
    form->click(Ctl::chkbot5);
    expectEnabledRows(*form, cmbbotspec, {2, 5});
    form->click(Ctl::chkSPEC);
    expectEnabledRows(*form, cmbbotspec, {});
}

// For each row k, every row is checked with all lists open. Then row k is unchecked through
// setValue instead of a click, and exactly row k's three lists must close, which shows the row
// box's reaction runs on a value change from code too.
TEST(BotRoster, UncheckingARowFromCodeClosesItsListsLikeAClick) {
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        Form form;
        form->click(Ctl::chkTH);
        form->click(Ctl::chkCTF);
        form->click(Ctl::chkSPEC);
        for (int row = 1; row <= kBotRows; ++row) {
            form->click(chkbot(row));
        }
        form->setValue(chkbot(k), 0);
        // The three list accessors are iterated as function pointers, so each row is checked for
        // name, team and speciality in turn.
        for (Ctl (*list)(int) : {cmbbotname, cmbbotteam, cmbbotspec}) {
            for (int row = 1; row <= kBotRows; ++row) {
                EXPECT_EQ(form->enabled(list(row)), row != k) << controlName(list(row));
            }
        }
    }
}

// Entries chosen while row 4 is on must survive unchecking the row. The disabled list refuses a
// new choice. Re-checking the row then brings the same three texts into the map info, which also
// confirms the refused choice changed nothing.
TEST(BotRoster, ListsKeepTheirTextWhileTheRowIsOff) {
    Form form;
    form->click(Ctl::chkTH);
    form->click(Ctl::chkCTF);
    form->click(Ctl::chkSPEC);
    form->click(Ctl::chkbot4);
    form->choose(Ctl::cmbbotname4, 8);
    form->choose(Ctl::cmbbotteam4, 1);
    form->choose(Ctl::cmbbotspec4, 3);
    form->click(Ctl::chkbot4);
    EXPECT_EQ(form->text(Ctl::cmbbotname4), "Picard");
    EXPECT_EQ(form->text(Ctl::cmbbotteam4), "Blue");
    EXPECT_EQ(form->text(Ctl::cmbbotspec4), "Sniper");
    EXPECT_EQ(form->choose(Ctl::cmbbotname4, 0), UserAction::Disabled);

    form->click(Ctl::chkbot4);
    const MapInfo info = mapInfoOf(*form);
    ASSERT_EQ(info.bots.size(), 1u);
    EXPECT_EQ(info.bots[0].row, 4);
    EXPECT_EQ(info.bots[0].name, "Picard");
    EXPECT_EQ(info.bots[0].team, "Blue");
    EXPECT_EQ(info.bots[0].speciality, "Sniper");
}

// Every row is unchecked, each of its lists is on entry 0 with the first texts, and every list is
// disabled. Whether the row boxes themselves are enabled is left to each caller, because it
// differs under the lock.
void expectRowsReset(const FormState& form) {
    for (int k = 1; k <= kBotRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(form.value(chkbot(k)), 0);
        EXPECT_EQ(form.text(cmbbotname(k)), "Jurot");
        EXPECT_EQ(form.text(cmbbotteam(k)), "Red");
        EXPECT_EQ(form.text(cmbbotspec(k)), "Medic");
        for (Ctl list : {cmbbotname(k), cmbbotteam(k), cmbbotspec(k)}) {
            EXPECT_EQ(form.control(list).selected, 0);
            EXPECT_FALSE(form.enabled(list));
        }
    }
}

// The random source always returns 0.999, so the randomised picks are fixed and can be asserted.
// Reset Bots must restore every row, leave the randomise count label as it was, keep every row box
// enabled, and leave the game type and Specialities boxes untouched.
TEST(BotRoster, ResetBotsUnchecksEveryRowAndSelectsFirstEntries) {
    // The randomiser lands on the last names and specialities; row 7 draws Blue.
    Form form(testing::unixPlatform(), [] { return 0.999; });
    form->click(Ctl::chkBD);
    form->click(Ctl::chkSPEC);
    for (int k : {1, 4, 7}) {
        form->click(chkbot(k));
    }
    form->click(Ctl::cmdrnd);
    ASSERT_EQ(form->text(Ctl::cmbbotspec4), "Technician");
    ASSERT_EQ(form->text(Ctl::cmbbotteam7), "Blue");
    // Free text typed into a name list shows that the reset replaces typed text too, not only the
    // selected index.
    form->type(Ctl::cmbbotname1, "Typed Bot");
    const std::string randomised = form->text(Ctl::Label5);
    ASSERT_EQ(randomised, "Randomised 2997 times");

    ASSERT_EQ(form->click(Ctl::cmdresetbots), UserAction::Done);
    expectRowsReset(*form);
    EXPECT_EQ(form->text(Ctl::Label5), randomised);
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_TRUE(form->enabled(chkbot(k))) << "row " << k;
    }
    // Only the bot rows are reset.
    EXPECT_EQ(form->value(Ctl::chkBD), 1);
    EXPECT_EQ(form->value(Ctl::chkSPEC), 1);
}

// Rows 2 and 3 are given entries, then chkrpg turns the lock on. Reset Bots still restores every
// row and its lists, but the row boxes stay disabled, and chkrpg itself stays checked.
TEST(BotRoster, ResetBotsDuringTheLockLeavesTheRowBoxesDisabled) {
    Form form;
    for (int k : {2, 3}) {
        form->click(chkbot(k));
        form->selectEntry(cmbbotname(k), 24);
        form->selectEntry(cmbbotteam(k), 1);
        form->selectEntry(cmbbotspec(k), 5);
    }
    form->click(Ctl::chkrpg);
    ASSERT_EQ(form->click(Ctl::cmdresetbots), UserAction::Done);
    expectRowsReset(*form);
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_FALSE(form->enabled(chkbot(k))) << "row " << k;
    }
    EXPECT_EQ(form->value(Ctl::chkrpg), 1);
}

}  // namespace
}  // namespace plinthor
