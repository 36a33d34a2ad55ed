/*
 * Fills the checked bot rows with random names and specialities, then sets the teams: the enabled
 * team boxes of every row except the last are split into a Red first half and a Blue second half,
 * and the last row draws its team. All draws come from the form's random service, so the picks
 * depend on how many draws came before them.
 */
#include "form/randomiser.h"

#include <array>
#include <cmath>
#include <vector>

#include "form/formstate.h"
#include "mapfile/usertext.h"

namespace plinthor {

long long roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    auto result = static_cast<long long>(lower);
    // 2.5 becomes 2 and 3.5 becomes 4. For -2.5, floor gives -3, which is odd (-3 % 2 is -1), so
    // the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return result;
}

void randomiseBots(FormState& form) {
    FormState::Batch batch(form);
    const auto& draw = form.services().random;
    // Passes made for each row, and their sum in the last element.
    std::array<long long, kBotRows + 1> passes{};
    const auto nameEntryCount =
        static_cast<double>(form.control(Ctl::botNameMasterList).entries.size());
    const auto specialityEntryCount =
        static_cast<double>(form.control(Ctl::botSpecialityMasterList).entries.size());
    const auto teamEntryCount =
        static_cast<double>(form.control(Ctl::botTeamMasterList).entries.size());
    for (int k = 1; k <= kBotRows; ++k) {
        if (form.value(botCheckBox(k)) != 1) {
            continue;
        }
        // A draw in [0, 1) times 1000 gives between 0 and 1000 passes. Each pass overwrites the
        // previous pick, so only the last pass shows; with 0 passes the row keeps its entries.
        passes[k - 1] = roundHalfEven(draw() * 1000);
        for (long long pass = 0; pass < passes[k - 1]; ++pass) {
            form.selectEntry(botNameBox(k),
                             static_cast<int>(roundHalfEven(draw() * (nameEntryCount - 1))));
            // A disabled speciality takes no draw, which changes every draw after it.
            if (form.enabled(botSpecialityBox(k))) {
                form.selectEntry(
                    botSpecialityBox(k),
                    static_cast<int>(roundHalfEven(draw() * (specialityEntryCount - 1))));
            }
        }
    }
    for (int k = 0; k < kBotRows; ++k) {
        passes[kBotRows] += passes[k];
    }
    form.setText(Ctl::randomisedNote, fillIn(PLINTHOR_TEXT("plinthor", "Randomised %1 times"),
                                             {std::to_string(passes[kBotRows])}));

    // Split the enabled team lists of every row but the last, in row order, into a Red and a Blue
    // half; the last row draws its team.
    std::vector<int> teamRows;
    for (int k = 1; k < kBotRows; ++k) {
        if (form.enabled(botTeamBox(k))) {
            teamRows.push_back(k);
        }
    }
    const auto teamRowCount = static_cast<long long>(teamRows.size());
    if (teamRowCount >= 2) {
        // Three rows give 1.5, rounded to 2 Red and 1 Blue; five give 2.5, rounded to 2 Red and 3
        // Blue. With fewer than two enabled rows, no team is changed.
        const long long redRowCount = roundHalfEven(static_cast<double>(teamRowCount) / 2);
        for (long long i = 0; i < teamRowCount; ++i) {
            form.selectEntry(botTeamBox(teamRows[static_cast<std::size_t>(i)]),
                             i < redRowCount ? 0 : 1);
        }
    }
    if (form.enabled(botTeamBox(kBotRows))) {
        // With the two teams, a draw below 0.5 picks Red, and so does exactly 0.5, which rounds to
        // even; anything above picks Blue.
        form.selectEntry(botTeamBox(kBotRows),
                         static_cast<int>(roundHalfEven(draw() * (teamEntryCount - 1))));
    }
}

}  // namespace plinthor
