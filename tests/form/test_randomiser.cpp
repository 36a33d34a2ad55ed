// Randomise Bots, driven by a scripted random source so every draw is known.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "form/randomiser.h"
#include "formtest.h"

namespace plinthor {
namespace {

using testing::Form;

// Hands out the given draws in order, then `rest` forever, and counts how many were taken.
class ScriptedDraws {
  public:
    ScriptedDraws(std::deque<double> draws, double rest) : draws_(std::move(draws)), rest_(rest) {}

    std::function<double()> source() {
        return [this] {
            ++taken_;
            if (draws_.empty()) {
                return rest_;
            }
            const double next = draws_.front();
            draws_.pop_front();
            return next;
        };
    }
    int taken() const { return taken_; }
    std::size_t left() const { return draws_.size(); }

  private:
    std::deque<double> draws_;
    double rest_;
    int taken_ = 0;
};

// Each list of every row, in row order.
std::vector<std::string> botListTexts(const FormState& form) {
    std::vector<std::string> texts;
    for (int k = 1; k <= kBotRows; ++k) {
        for (Ctl c : {botNameBox(k), botTeamBox(k), botSpecialityBox(k)}) {
            texts.push_back(form.text(c));
        }
    }
    return texts;
}

TEST(Randomiser, NoRowCheckedDrawsNothingAndChangesNoList) {
    ScriptedDraws draws({}, 0.9);
    Form form(testing::unixPlatform(), draws.source());
    form->click(Ctl::teamHolomatchCheckBox);
    form->setValue(botCheckBox(2), 1);
    form->setValue(botCheckBox(2), 0);
    form->selectEntry(Ctl::botTeamBox1, 1);
    const auto before = botListTexts(*form);

    ASSERT_EQ(form->click(Ctl::randomiseBotsButton), UserAction::Done);
    EXPECT_EQ(draws.taken(), 0);
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 0 times");
    EXPECT_EQ(botListTexts(*form), before);
}

TEST(Randomiser, DrawsCountThenOneNamePerPassWithoutSpecialities) {
    // Count round(0.003 * 1000) = 3 passes; the last name draw 3/16 * 24 = 4.5 rounds to 4.
    ScriptedDraws draws({0.003, 0.9, 0.5, 0.1875}, 0.0);
    Form form(testing::unixPlatform(), draws.source());
    form->click(Ctl::botCheckBox1);
    form->click(Ctl::randomiseBotsButton);
    EXPECT_EQ(draws.taken(), 4);
    EXPECT_EQ(form->text(Ctl::botNameBox1), "Operative83");
    EXPECT_EQ(form->text(Ctl::botSpecialityBox1), "Medic");
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 3 times");
}

TEST(Randomiser, DrawsNameThenSpecialityInEachPassWhenSpecialitiesAreOn) {
    // Two passes: name, speciality, name, speciality. 1/16 * 24 = 1.5 rounds to 2 ("Munro");
    // 0.5 * 5 = 2.5 rounds to 2 ("Infiltrator").
    ScriptedDraws draws({0.002, 0.99, 0.99, 0.0625, 0.5}, 0.0);
    Form form(testing::unixPlatform(), draws.source());
    form->click(Ctl::bombDiffusionCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    form->click(botCheckBox(3));
    form->click(Ctl::randomiseBotsButton);
    EXPECT_EQ(draws.taken(), 5);
    EXPECT_EQ(draws.left(), 0u);
    EXPECT_EQ(form->text(botNameBox(3)), "Munro");
    EXPECT_EQ(form->text(botSpecialityBox(3)), "Infiltrator");
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 2 times");
}

TEST(Randomiser, DrawCountsPerPassFollowTheSpecialitiesSetting) {
    struct Case {
        bool specialities;
        int expectedDraws;  // the count, then one or two draws per pass
    };
    for (const Case& c : {Case{false, 1 + 10}, Case{true, 1 + 20}}) {
        SCOPED_TRACE(c.specialities ? "specialities on" : "specialities off");
        ScriptedDraws draws({0.01}, 0.0);
        Form form(testing::unixPlatform(), draws.source());
        form->click(Ctl::captureTheFlagCheckBox);
        if (c.specialities) {
            form->click(Ctl::specialitiesCheckBox);
        }
        form->click(botCheckBox(2));
        form->click(Ctl::randomiseBotsButton);
        EXPECT_EQ(draws.taken(), c.expectedDraws);
        EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 10 times");
    }
}

TEST(Randomiser, CountRoundsHalfToEvenAndLabelSumsEveryRow) {
    // 1/16 * 1000 = 62.5 gives 62 passes; 3/16 * 1000 = 187.5 gives 188; together 250.
    std::deque<double> script = {0.0625};
    script.insert(script.end(), 62, 0.0);  // row 1's name draws
    script.push_back(0.1875);              // row 5's count
    ScriptedDraws draws(script, 0.0);
    Form form(testing::unixPlatform(), draws.source());
    form->click(Ctl::botCheckBox1);
    form->click(botCheckBox(5));
    form->click(Ctl::randomiseBotsButton);
    EXPECT_EQ(draws.left(), 0u);
    EXPECT_EQ(draws.taken(), 1 + 62 + 1 + 188);
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 250 times");
}

TEST(Randomiser, CountOfZeroKeepsTheRowAsItWas) {
    ScriptedDraws draws({0.0004}, 0.9);
    Form form(testing::unixPlatform(), draws.source());
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    form->click(Ctl::botCheckBox1);
    form->choose(Ctl::botNameBox1, 9);
    form->choose(Ctl::botSpecialityBox1, 4);
    form->click(Ctl::randomiseBotsButton);
    EXPECT_EQ(draws.taken(), 1);
    EXPECT_EQ(form->text(Ctl::botNameBox1), "Tuvok");
    EXPECT_EQ(form->text(Ctl::botSpecialityBox1), "Heavy Weapons");
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 0 times");
}

TEST(Randomiser, ChangesOnlyListsOfCheckedRowsAndNoFlags) {
    ScriptedDraws draws({}, 0.999);  // every pick lands on the last entry
    Form form(testing::unixPlatform(), draws.source());
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    form->click(botCheckBox(3));
    std::vector<Control> before;
    for (Ctl c : mainWindowOrder()) {
        before.push_back(form->control(c));
    }
    form->click(Ctl::randomiseBotsButton);

    EXPECT_EQ(form->text(botNameBox(3)), "Barclay");
    EXPECT_EQ(form->text(botSpecialityBox(3)), "Technician");
    EXPECT_EQ(form->text(Ctl::randomisedNote), "Randomised 999 times");
    std::size_t i = 0;
    for (Ctl c : mainWindowOrder()) {
        SCOPED_TRACE(std::string(controlName(c)));
        const Control& was = before[i++];
        const Control& now = form->control(c);
        EXPECT_EQ(now.value, was.value);
        EXPECT_EQ(now.enabled, was.enabled);
        EXPECT_EQ(now.visible, was.visible);
        if (c != botNameBox(3) && c != botSpecialityBox(3) && c != Ctl::randomisedNote) {
            EXPECT_EQ(now.text, was.text);
        }
    }
}

struct SplitCase {
    const char* name;
    std::vector<int> rows;  // checked rows, under Team Holomatch
    std::vector<int> red;
    std::vector<int> blue;
};

// Which rows end Red or Blue; every other team list keeps what it held.
TEST(Randomiser, SplitsEnabledTeamListsIntoRedThenBlue) {
    const SplitCase cases[] = {
        {"teamcount 0", {}, {}, {}},
        {"teamcount 1", {1}, {}, {}},
        {"teamcount 2", {1, 2}, {1}, {2}},
        {"teamcount 3", {1, 2, 3}, {1, 2}, {3}},
        {"teamcount 4", {1, 2, 3, 4}, {1, 2}, {3, 4}},
        {"teamcount 5", {1, 2, 3, 4, 5}, {1, 2}, {3, 4, 5}},
        {"teamcount 6", {1, 2, 3, 4, 5, 6}, {1, 2, 3}, {4, 5, 6}},
        {"rows 2 and 5", {2, 5}, {2}, {5}},
        {"rows 2, 3 and 4", {2, 3, 4}, {2, 3}, {4}},
        {"rows 1, 3, 4 and 6", {1, 3, 4, 6}, {1, 3}, {4, 6}},
        {"row 5 alone", {5}, {}, {}},
    };
    auto contains = [](const std::vector<int>& rows, int k) {
        return std::find(rows.begin(), rows.end(), k) != rows.end();
    };
    for (const SplitCase& c : cases) {
        // Every team list starts on each team in turn, so both a change and no change show.
        for (int preset : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + ", team lists preset to entry " +
                         std::to_string(preset));
            Form form(testing::unixPlatform(), [] { return 0.0; });
            form->click(Ctl::teamHolomatchCheckBox);
            for (int k : c.rows) {
                form->click(botCheckBox(k));
            }
            for (int k = 1; k <= kBotRows; ++k) {
                form->selectEntry(botTeamBox(k), preset);
            }
            form->click(Ctl::randomiseBotsButton);
            for (int k = 1; k <= kBotRows; ++k) {
                SCOPED_TRACE("row " + std::to_string(k));
                const std::string expected = contains(c.red, k)    ? "Red"
                                             : contains(c.blue, k) ? "Blue"
                                             : preset == 0         ? "Red"
                                                                   : "Blue";
                EXPECT_EQ(form->text(botTeamBox(k)), expected);
            }
        }
    }
}

TEST(Randomiser, TheLastRowDrawsItsTeamWhenItsListIsEnabled) {
    struct Case {
        double draw;
        const char* team;
    };
    for (const Case& c : {Case{0.0, "Red"}, Case{0.25, "Red"}, Case{0.5, "Red"},
                          Case{0.5000001, "Blue"}, Case{0.75, "Blue"}, Case{0.999, "Blue"}}) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        // The last row's count comes out 0, so the next draw is its team.
        ScriptedDraws draws({0.0, c.draw}, 0.0);
        Form form(testing::unixPlatform(), draws.source());
        form->click(Ctl::bombDiffusionCheckBox);
        form->click(botCheckBox(kBotRows));
        form->selectEntry(botTeamBox(kBotRows), std::string(c.team) == "Red" ? 1 : 0);
        form->click(Ctl::randomiseBotsButton);
        EXPECT_EQ(draws.taken(), 2);
        EXPECT_EQ(form->text(botTeamBox(kBotRows)), c.team);
    }
}

TEST(Randomiser, TheLastRowWithoutTeamModeDrawsNoTeam) {
    ScriptedDraws draws({0.0}, 0.9);
    Form form(testing::unixPlatform(), draws.source());
    form->click(botCheckBox(kBotRows));
    form->click(Ctl::randomiseBotsButton);
    EXPECT_EQ(draws.taken(), 1);
    EXPECT_EQ(form->text(botTeamBox(kBotRows)), "Red");
}

TEST(Randomiser, FullRosterSplitsEveryRowButTheLastAndDrawsTheLast) {
    // Every count 0: one count draw a row, then one for the last row's team.
    std::deque<double> script(kBotRows, 0.0);
    script.push_back(0.9);
    ScriptedDraws draws(script, 0.0);
    Form form(testing::unixPlatform(), draws.source());
    form->click(Ctl::captureTheFlagCheckBox);
    for (int k = 1; k <= kBotRows; ++k) {
        form->click(botCheckBox(k));
    }
    form->click(Ctl::randomiseBotsButton);
    EXPECT_EQ(draws.taken(), kBotRows + 1);
    // With seven rows: Red, Red, Red, Blue, Blue, Blue, and Blue drawn for the last.
    const long long redRows = roundHalfEven((kBotRows - 1) / 2.0);
    for (int k = 1; k <= kBotRows; ++k) {
        EXPECT_EQ(form->text(botTeamBox(k)), k <= redRows ? "Red" : "Blue") << "row " << k;
    }
}

TEST(Randomiser, DefaultSourceReplaysTheSameResultOnEveryStart) {
    auto firstRandomise = [](FormState& form) {
        form.click(Ctl::teamHolomatchCheckBox);
        form.click(Ctl::captureTheFlagCheckBox);
        form.click(Ctl::specialitiesCheckBox);
        for (int k = 1; k <= kBotRows; ++k) {
            form.click(botCheckBox(k));
        }
        form.click(Ctl::randomiseBotsButton);
    };
    Form one;
    Form two;
    firstRandomise(*one);
    firstRandomise(*two);
    EXPECT_NE(one->text(Ctl::randomisedNote), "Randomised 0 times");
    EXPECT_EQ(one->text(Ctl::randomisedNote), two->text(Ctl::randomisedNote));
    EXPECT_EQ(botListTexts(*one), botListTexts(*two));

    // A second click continues the sequence instead of starting it over.
    const std::string firstLabel = one->text(Ctl::randomisedNote);
    one->click(Ctl::randomiseBotsButton);
    two->click(Ctl::randomiseBotsButton);
    EXPECT_EQ(one->text(Ctl::randomisedNote), two->text(Ctl::randomisedNote));
    EXPECT_NE(one->text(Ctl::randomisedNote), firstLabel);
}

}  // namespace
}  // namespace plinthor
