/*
 * Maps each control to its name and derives facts from its position in the Ctl enumeration. kNames
 * is built from PLINTHOR_CONTROLS in enumeration order, so a control's index is also its name's
 * index. controlByName searches that array back to a control. botRowOf and windowOf rely on runs
 * of consecutive enumerators. mainWindowOrder builds, once, an order that turns the bot columns
 * into rows.
 */
#include "mainwindow/controls.h"

#include <algorithm>

#include "mapfile/encoding.h"

namespace plinthor {

namespace {

// One string per list entry, in enumeration order, so kNames[indexOf(c)] is c's name.
constexpr std::array<std::string_view, kControlCount> kNames = {
#define PLINTHOR_NAME_ENTRY(name) #name,
    PLINTHOR_CONTROLS(PLINTHOR_NAME_ENTRY)
#undef PLINTHOR_NAME_ENTRY
};

// Both ends are included.
bool inRange(Ctl c, Ctl first, Ctl last) {
    return indexOf(c) >= indexOf(first) && indexOf(c) <= indexOf(last);
}

}  // namespace

std::string_view controlName(Ctl c) {
    return kNames[indexOf(c)];
}

// Linear search for an exact match; an unknown name gives nullopt.
std::optional<Ctl> controlByName(std::string_view name) {
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    if (found == kNames.end()) {
        return std::nullopt;
    }
    return static_cast<Ctl>(found - kNames.begin());
}

// Outside the bot range the answer is 0. Example: an offset of 9 from chkbot1 gives 9 % 7 + 1 = 3,
// row 3 of the second column.
int botRowOf(Ctl c) {
    if (!inRange(c, Ctl::chkbot1, Ctl::cmbbotspec7)) {
        return 0;
    }
    return static_cast<int>((indexOf(c) - indexOf(Ctl::chkbot1)) % kBotRows) + 1;
}

std::optional<std::size_t> longestText(Ctl c) {
    switch (c) {
        case Ctl::txtcompletepath:
            return 2 * kLongestValue;
        case Ctl::txtMapName:
        case Ctl::txtLongName:
        case Ctl::txtfilename:
        case Ctl::txtfolderpath2:
        case Ctl::cmbscreenlist:
        case Ctl::cmbbotnumber:
        case Ctl::cmbbotnumber2:
            return kLongestValue;
        default:
            break;
    }
    // A bot control that is not its row's check box (one of the row's lists) gets kLongestValue;
    // every other control gets nothing.
    if (botRowOf(c) != 0 && c != chkbot(botRowOf(c))) {
        return kLongestValue;
    }
    return std::nullopt;
}

// Each run holds a side window's controls and starts with that window, so anything outside both
// runs belongs to the main window.
Ctl windowOf(Ctl c) {
    if (inRange(c, Ctl::frmTextView, Ctl::cmdWrite)) {
        return Ctl::frmTextView;
    }
    if (inRange(c, Ctl::frmopenfolder, Ctl::cmdcancel)) {
        return Ctl::frmopenfolder;
    }
    return Ctl::frmmaketextfiles;
}

// Built once, on the first call. The walk runs up to and including Ctl::q; at chkbot1 it writes
// every row's four controls, and skips the other bot controls. The emitted controls stand in for
// the ones skipped, so n ends at the array's size.
const std::array<Ctl, indexOf(Ctl::q) + 1>& mainWindowOrder() {
    static const auto order = [] {
        std::array<Ctl, indexOf(Ctl::q) + 1> result{};
        std::size_t n = 0;
        for (std::size_t i = 0; i <= indexOf(Ctl::q); ++i) {
            const auto c = static_cast<Ctl>(i);
            if (c == Ctl::chkbot1) {
                for (int k = 1; k <= kBotRows; ++k) {
                    result[n++] = chkbot(k);
                    result[n++] = cmbbotname(k);
                    result[n++] = cmbbotteam(k);
                    result[n++] = cmbbotspec(k);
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
