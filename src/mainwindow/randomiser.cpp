// "Randomise Bots": random names and specialities for the checked rows, and a Red/Blue split.

#include "mainwindow/randomiser.h"

#include <array>
#include <cmath>
#include <vector>

#include "mainwindow/formstate.h"

namespace plinthor {

long long roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    auto result = static_cast<long long>(lower);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) {
        ++result;
    }
    return result;
}

// Uses services_.random when it is set and falls back to randomSource_ otherwise.
double FormState::draw() {
    return services_.random ? services_.random() : randomSource_.next();
}

void FormState::randomiseBots() {
    Batch batch(*this);
    std::array<long long, kBotRows + 1> drawcount{};
    const auto nameCount = static_cast<double>(control(Ctl::cmbbotname).entries.size());
    const auto specCount = static_cast<double>(control(Ctl::cmbbotspec).entries.size());
    const auto teamCount = static_cast<double>(control(Ctl::cmbbotteam).entries.size());
    for (int k = 1; k <= kBotRows; ++k) {
        if (value(chkbot(k)) != 1) {
            continue;
        }
        // Each checked row redraws its picks this many times, and only the last pass decides what
        // stays selected. All the counts are summed into the Label5 text.
        drawcount[k - 1] = roundHalfEven(draw() * 1000);
        for (long long pass = 0; pass < drawcount[k - 1]; ++pass) {
            // A draw is scaled to the last index, so with 5 names a draw of 0.5 gives 2.0, which
            // is index 2.
            selectEntry(cmbbotname(k), static_cast<int>(roundHalfEven(draw() * (nameCount - 1))));
            if (enabled(cmbbotspec(k))) {
                selectEntry(cmbbotspec(k),
                            static_cast<int>(roundHalfEven(draw() * (specCount - 1))));
            }
        }
    }
    for (int k = 0; k < kBotRows; ++k) {
        drawcount[kBotRows] += drawcount[k];
    }
    setText(Ctl::Label5, "Randomised " + std::to_string(drawcount[kBotRows]) + " times");

    // Split the enabled team lists of rows 1 to 6, in row order, into a Red and a Blue half.
    std::vector<int> teamRows;
    for (int k = 1; k <= 6; ++k) {
        if (enabled(cmbbotteam(k))) {
            teamRows.push_back(k);
        }
    }
    const auto teamcount = static_cast<long long>(teamRows.size());
    if (teamcount >= 2) {
        // Red gets the rounded half: 3 rows give 1.5, which rounds to 2 Red and 1 Blue, and 5 rows
        // give 2.5, which rounds to 2 Red and 3 Blue.
        const long long redcount = roundHalfEven(static_cast<double>(teamcount) / 2);
        for (long long i = 0; i < teamcount; ++i) {
            selectEntry(cmbbotteam(teamRows[static_cast<std::size_t>(i)]), i < redcount ? 0 : 1);
        }
    }
    if (enabled(Ctl::cmbbotteam7)) {
        selectEntry(Ctl::cmbbotteam7, static_cast<int>(roundHalfEven(draw() * (teamCount - 1))));
    }
}

}  // namespace plinthor
