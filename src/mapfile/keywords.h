#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "mapfile/lettercase.h"

namespace plinthor {

// The game types a map information file names, in the order the file lists them.
enum class GameTypeKeyword : unsigned char {
    Holomatch,
    TeamHolomatch,
    CaptureTheFlag,
    BombDiffusion
};
inline constexpr std::array<std::string_view, 4> kGameTypeKeywords = {
    "Holomatch",
    "TeamHolomatch",
    "CaptureTheFlag",
    "BombDiffusion",
};

// The modifiers a map information file names on modifier lines, in the order the file lists
// them; Specialities has a line of its own.
enum class ModifierKeyword : unsigned char {
    InstantKill,
    WeaponScore,
    ControlPoints,
    PowerStruggle,
    OneFlag,
    ActionHero,
    Handicap,
    Elimination,
};
inline constexpr std::array<std::string_view, 8> kModifierKeywords = {
    "instantkill", "weaponscore", "controlpoints", "powerstruggle",
    "oneflag",     "actionhero",  "handicap",      "elimination",
};

constexpr std::string_view keywordOf(GameTypeKeyword gameType) {
    return kGameTypeKeywords[static_cast<std::size_t>(gameType)];
}
constexpr std::string_view keywordOf(ModifierKeyword modifier) {
    return kModifierKeywords[static_cast<std::size_t>(modifier)];
}

// Which of the keywords the value is, in any letter case.
template <std::size_t N>
std::optional<std::size_t> findKeyword(const std::array<std::string_view, N>& keywords,
                                       std::string_view value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (equalsIgnoringCase(keywords[i], value)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace plinthor
