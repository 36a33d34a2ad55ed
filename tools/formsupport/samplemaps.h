/*
 * Builds the map descriptions that tests, fuzzers and benchmarks share: a small example map, a
 * largest map with UTF-8 texts outside ASCII and a bot on every row, and a conversion from a read
 * file's contents back to a MapInfo. A map written from one of these and read again can then be
 * compared with the MapInfo it came from.
 */
#pragma once

// Maps that several tests, the fuzzers and the benchmarks write and read.

#include <iterator>
#include <string>

#include "mapfile/mapinfo.h"
#include "mapfile/mapreader.h"

namespace plinthor::testing {

// The example map: two game types, six modifiers, sixteen players and two bots.
inline MapInfo exampleMap() {
    MapInfo info;
    info.mapName = "dm_jumpstation";
    info.longName = "Jump Station Alpha";
    info.screenshot = "mapshots/dm_jumpstation.tga";
    info.gametypes = {"Holomatch", "TeamHolomatch"};
    info.modifiers = {"instantkill", "weaponscore", "controlpoints",
                      "actionhero",  "handicap",    "elimination"};
    info.recommendedPlayers = "16";
    info.bots = {{1, "Jurot", std::string("Red"), std::nullopt},
                 {2, "Munro", std::string("Blue"), std::nullopt}};
    return info;
}

// The largest file the form makes, with characters outside ASCII in its texts.
inline MapInfo fullMap() {
    MapInfo info;
    info.mapName = "ctf_caf\xC3\xA9";                              // é
    info.longName = "Caf\xC3\xA9 \xE2\x82\xAC \xC3\x86r\xC3\xB8";  // Café € Ærø
    info.screenshot = "mapshots/ctf_caf\xC3\xA9.tga";
    info.gametypes = {"Holomatch", "TeamHolomatch", "CaptureTheFlag", "BombDiffusion"};
    info.modifiers = {"instantkill", "weaponscore", "controlpoints", "powerstruggle",
                      "oneflag",     "actionhero",  "handicap",      "elimination"};
    info.specialties = true;
    info.recommendedPlayers = "8-16";
    const char* names[] = {"Jurot", "Munro", "Suldok", "Voran", "Picard", "Tuvok", "Chell"};
    const char* specialities[] = {"Heavy Weapons", "Sniper",      "Medic",        "Technician",
                                  "Demolitionist", "Infiltrator", "Heavy Weapons"};
    // Names and specialities cycle with the modulo, so rows past the seventh repeat them: row 8
    // gives at = 7 % 7 = 0, a Jurot who is a Heavy Weapons bot on Blue, since even rows are Blue
    // and odd rows Red.
    for (int k = 1; k <= kBotRows; ++k) {
        const auto at = static_cast<std::size_t>(k - 1) % std::size(names);
        info.bots.push_back({k, names[at], std::string(k % 2 == 1 ? "Red" : "Blue"),
                             std::string(specialities[at])});
    }
    return info;
}

// What the form would hold again: bot rows are numbered in file order.
inline MapInfo mapInfoOfContents(const MapFileContents& contents) {
    MapInfo info;
    // An absent entry becomes an empty string, so a file without the line and a file with an empty
    // value give the same MapInfo.
    info.mapName = contents.mapName ? contents.mapName->value : "";
    info.longName = contents.longName ? contents.longName->value : "";
    info.screenshot = contents.screenshot ? contents.screenshot->value : "";
    for (const auto& gametype : contents.gametypes) {
        info.gametypes.push_back(gametype.value);
    }
    for (const auto& modifier : contents.modifiers) {
        info.modifiers.push_back(modifier.value);
    }
    // Specialties counts as on whenever the line is present, whatever it holds.
    info.specialties = contents.specialtiesLine.has_value();
    // Without the line, recommendedPlayers keeps the value a new MapInfo has.
    if (contents.recommendedPlayers) {
        info.recommendedPlayers = contents.recommendedPlayers->value;
    }
    for (const ReadBot& bot : contents.bots) {
        BotEntry entry;
        // Rows are numbered by their place in contents.bots, starting at 1: the third bot read is
        // row 3 however the file numbered it.
        entry.row = static_cast<int>(info.bots.size()) + 1;
        entry.name = bot.name.value;
        if (bot.team) {
            entry.team = bot.team->value;
        }
        if (bot.speciality) {
            entry.speciality = bot.speciality->value;
        }
        info.bots.push_back(entry);
    }
    return info;
}

}  // namespace plinthor::testing
