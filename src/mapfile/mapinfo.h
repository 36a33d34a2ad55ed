#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plinthor {

// One bot block; a team or speciality is written only when present.
struct BotEntry {
    int row = 0;  // 1 to 7, used to name the row in messages
    std::string name;
    std::optional<std::string> team;
    std::optional<std::string> speciality;
};

// Everything a map information file holds, already decided by the form: texts are UTF-8.
struct MapInfo {
    std::string mapName;
    std::string longName;
    std::string screenshot;
    std::vector<std::string> gametypes;  // file keywords, in file order
    std::vector<std::string> modifiers;  // file keywords, in file order
    bool specialties = false;
    std::optional<std::string> recommendedPlayers;
    std::vector<BotEntry> bots;
};

}  // namespace plinthor
