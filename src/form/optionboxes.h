#pragma once

// The check boxes of the game types and modifiers, one row each, in the window's order: everything
// the window, the rules and the file need to know of a box. Adding a modifier is adding a row
// (and its control to the list of controls).

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

#include "form/controls.h"
#include "mapfile/keywords.h"
#include "mapfile/usertext.h"

namespace plinthor {

// A set of the game types a modifier needs one of, besides Holomatch.
using GameTypeSet = unsigned;
constexpr GameTypeSet bitOf(GameTypeKeyword gameType) {
    return 1u << static_cast<unsigned>(gameType);
}
inline constexpr GameTypeSet kOfferedByHolomatchAlone = 0;

enum class BoxBand { GameTypes, Modifiers };

struct OptionBox {
    Ctl box;
    BoxBand band;
    int rowInBand;   // the modifiers take two rows of the window
    char accessKey;  // shared with other boxes: Alt and the letter moves between them
    std::string_view toolTip;
    bool checkedAtStart;
    std::optional<GameTypeKeyword> gameType;  // what the file calls a game-type box
    bool teamMode;                            // a game type that splits the bots into teams
    std::optional<ModifierKeyword> modifier;  // what the file calls a modifier box
    bool specialities;                        // the modifier with a file line of its own
    // For a modifier: the game types of which one must be on, besides Holomatch, for the
    // modifier to be offered.
    GameTypeSet offeredBy;
};

namespace detail {
using G = GameTypeKeyword;
using M = ModifierKeyword;
constexpr auto kGameTypes = BoxBand::GameTypes;
constexpr auto kModifiers = BoxBand::Modifiers;
constexpr std::nullopt_t kNone = std::nullopt;
}  // namespace detail

// clang-format off
inline constexpr auto kOptionBoxes = [] {
    using namespace detail;
    constexpr OptionBox rows[] = {
        // box                        band        row key  tool tip            checked file's game type     team  file's modifier    own line   offered by
        {Ctl::holomatchCheckBox,      kGameTypes, 0, 'H', PLINTHOR_TEXT("plinthor", "Holomatch"),        true,  G::Holomatch,      false, kNone,              false, 0},
        {Ctl::teamHolomatchCheckBox,  kGameTypes, 0, 'E', PLINTHOR_TEXT("plinthor", "Team Holomatch"),   false, G::TeamHolomatch,  true,  kNone,              false, 0},
        {Ctl::bombDiffusionCheckBox,  kGameTypes, 0, 'B', PLINTHOR_TEXT("plinthor", "Bomb Diffusion"),   false, G::BombDiffusion,  true,  kNone,              false, 0},
        {Ctl::captureTheFlagCheckBox, kGameTypes, 0, 'A', "",                 false, G::CaptureTheFlag, true,  kNone,              false, 0},
        {Ctl::rpgCheckBox,            kGameTypes, 0, 'P', "",                 false, kNone,             false, kNone,              false, 0},
        {Ctl::handicapCheckBox,       kModifiers, 0, 'H', PLINTHOR_TEXT("plinthor", "Auto Handicap"),    true,  kNone,             false, M::Handicap,        false, kOfferedByHolomatchAlone},
        {Ctl::disintegrationCheckBox, kModifiers, 0, 'N', PLINTHOR_TEXT("plinthor", "Disintergration"),  true,  kNone,             false, M::InstantKill,     false, kOfferedByHolomatchAlone},
        {Ctl::actionHeroCheckBox,     kModifiers, 0, 'A', PLINTHOR_TEXT("plinthor", "Action Hero"),      true,  kNone,             false, M::ActionHero,      false, kOfferedByHolomatchAlone},
        {Ctl::weaponScoreCheckBox,    kModifiers, 0, 'E', PLINTHOR_TEXT("plinthor", "Weapon Score"),     true,  kNone,             false, M::WeaponScore,     false, kOfferedByHolomatchAlone},
        {Ctl::eliminationCheckBox,    kModifiers, 0, 'E', PLINTHOR_TEXT("plinthor", "Elimination"),      true,  kNone,             false, M::Elimination,     false, kOfferedByHolomatchAlone},
        {Ctl::specialitiesCheckBox,   kModifiers, 1, 'P', PLINTHOR_TEXT("plinthor", "Specialities"),     false, kNone,             false, kNone,              true,  bitOf(G::CaptureTheFlag) | bitOf(G::BombDiffusion)},
        {Ctl::powerStruggleCheckBox,  kModifiers, 1, 'P', PLINTHOR_TEXT("plinthor", "Power Struggle"),   false, kNone,             false, M::PowerStruggle,   false, bitOf(G::CaptureTheFlag)},
        {Ctl::controlPointsCheckBox,  kModifiers, 1, 'P', PLINTHOR_TEXT("plinthor", "Control Points"),   false, kNone,             false, M::ControlPoints,   false, bitOf(G::TeamHolomatch)},
        {Ctl::oneFlagCheckBox,        kModifiers, 1, 'N', PLINTHOR_TEXT("plinthor", "One Flag"),         false, kNone,             false, M::OneFlag,         false, bitOf(G::CaptureTheFlag)},
    };
    std::array<OptionBox, std::size(rows)> table{};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        table[i] = rows[i];
    }
    return table;
}();
// clang-format on

constexpr bool isModifier(const OptionBox& row) {
    return row.modifier.has_value() || row.specialities;
}

// Whether a modifier's row is offered with Holomatch on or off and these other game types on.
constexpr bool offeredWith(const OptionBox& modifier, bool holomatch, GameTypeSet otherGameTypes) {
    // Without Holomatch no modifier is offered; with it, the other game types open their own.
    if (!holomatch) {
        return false;
    }
    return modifier.offeredBy == kOfferedByHolomatchAlone ||
           (modifier.offeredBy & otherGameTypes) != 0;
}

// The rows of the table that pass the test, as their boxes, in the table's order.
template <std::size_t N, class Test>
constexpr std::array<Ctl, N> optionBoxesWhere(Test test) {
    std::array<Ctl, N> boxes{};
    std::size_t n = 0;
    for (const OptionBox& row : kOptionBoxes) {
        if (test(row)) {
            boxes[n++] = row.box;
        }
    }
    return boxes;
}
template <class Test>
constexpr std::size_t countOptionBoxesWhere(Test test) {
    std::size_t n = 0;
    for (const OptionBox& row : kOptionBoxes) {
        n += test(row) ? 1 : 0;
    }
    return n;
}

namespace detail {
constexpr auto isGameTypeRow = [](const OptionBox& row) { return row.gameType.has_value(); };
constexpr auto isTeamModeRow = [](const OptionBox& row) { return row.teamMode; };
constexpr auto isModifierRow = [](const OptionBox& row) { return isModifier(row); };
constexpr auto isDefaultModifierRow = [](const OptionBox& row) {
    return isModifier(row) && row.checkedAtStart;
};
}  // namespace detail

// The four game types, in the window's order.
inline constexpr auto kGameTypes =
    optionBoxesWhere<countOptionBoxesWhere(detail::isGameTypeRow)>(detail::isGameTypeRow);
// The game types that split the bots into teams.
inline constexpr auto kTeamModes =
    optionBoxesWhere<countOptionBoxesWhere(detail::isTeamModeRow)>(detail::isTeamModeRow);
// The modifiers, in the window's order.
inline constexpr auto kModifiers =
    optionBoxesWhere<countOptionBoxesWhere(detail::isModifierRow)>(detail::isModifierRow);
// The modifiers checked at start.
inline constexpr auto kDefaultModifiers =
    optionBoxesWhere<countOptionBoxesWhere(detail::isDefaultModifierRow)>(
        detail::isDefaultModifierRow);

}  // namespace plinthor
