/*
 * Answers questions about a control from kControlRows and the order of Ctl: its script name and
 * the control a name belongs to, its bot row, the longest text it takes, the window holding it,
 * and the main window's controls with bot rows regrouped row by row.
 */
#include "form/controls.h"

#include <algorithm>

#include "mapfile/encoding.h"

namespace plinthor {

namespace {

bool inRange(Ctl c, Ctl first, Ctl last) {
    return indexOf(c) >= indexOf(first) && indexOf(c) <= indexOf(last);
}

}  // namespace

std::string_view controlName(Ctl c) {
    return kControlRows[indexOf(c)].scriptName;
}

std::optional<Ctl> controlByName(std::string_view name) {
    const auto found =
        std::find_if(kControlRows.begin(), kControlRows.end(),
                     [name](const ControlRow& row) { return row.scriptName == name; });
    if (found == kControlRows.end()) {
        return std::nullopt;
    }
    return found->control;
}

int botRowOf(Ctl c) {
    if (!inRange(c, Ctl::botCheckBox1, Ctl::botSpecialityBoxLast)) {
        return 0;
    }
    // The columns lie kBotRows apart, so the offset from the first check box, modulo kBotRows,
    // gives the row. With 8 rows, row 3's team box is at offset 18, and 18 % 8 + 1 = 3.
    return static_cast<int>((indexOf(c) - indexOf(Ctl::botCheckBox1)) % kBotRows) + 1;
}

std::optional<std::size_t> longestText(Ctl c) {
    switch (c) {
        case Ctl::mapshotPathBox:
            return 2 * kLongestValue;
        case Ctl::mapNameBox:
        case Ctl::longNameBox:
        case Ctl::mapshotFileBox:
        case Ctl::customFolderBox:
        case Ctl::mapshotFolderList:
        case Ctl::playerCountList:
        case Ctl::lastPlayerCountList:
            return kLongestValue;
        default:
            break;
    }
    // Any other bot control, meaning a name, team or speciality list, takes kLongestValue.
    if (botRowOf(c) != 0 && c != botCheckBox(botRowOf(c))) {
        return kLongestValue;
    }
    return std::nullopt;
}

Ctl windowOf(Ctl c) {
    if (inRange(c, Ctl::previewWindow, Ctl::previewWriteButton)) {
        return Ctl::previewWindow;
    }
    if (inRange(c, Ctl::folderWindow, Ctl::folderCancelButton)) {
        return Ctl::folderWindow;
    }
    if (inRange(c, Ctl::packWindow, Ctl::packCloseButton)) {
        return Ctl::packWindow;
    }
    return Ctl::mainWindow;
}

const std::array<Ctl, indexOf(Ctl::quoteLabel) + 1>& mainWindowOrder() {
    static const auto order = [] {
        std::array<Ctl, indexOf(Ctl::quoteLabel) + 1> result{};
        std::size_t n = 0;
        for (std::size_t i = 0; i <= indexOf(Ctl::quoteLabel); ++i) {
            const auto c = static_cast<Ctl>(i);
            // At the first check box all four columns are emitted row by row, and every later bot
            // control is skipped, so each control appears once and the array fills exactly.
            if (c == Ctl::botCheckBox1) {
                for (int k = 1; k <= kBotRows; ++k) {
                    result[n++] = botCheckBox(k);
                    result[n++] = botNameBox(k);
                    result[n++] = botTeamBox(k);
                    result[n++] = botSpecialityBox(k);
                }
            } else if (botRowOf(c) == 0) {
                result[n++] = c;
            }
        }
        return result;
    }();
    return order;
}

}  // namespace plinthor
