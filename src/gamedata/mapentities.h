#pragma once

// A compiled map's entity text: { "key" "value" ... } blocks, one for each entity, the world's
// first. Plain C++.

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/scriptwords.h"

namespace plinthor {

struct EntityField {
    std::string key;
    std::string value;
    int line = 0;  // of the entity text, counted from 1
};

struct MapEntity {
    int line = 0;  // of its "{"
    std::vector<EntityField> fields;

    // The value of the first field of that key, in any letter case; empty when there is none.
    std::string valueOf(std::string_view key) const;
};

struct EntityText {
    std::vector<MapEntity> entities;  // in the order of the text; entity 0 is the world
    // What stopped the reading before the end: a key without a value, a brace out of place. The
    // entities before it are read.
    std::vector<ScriptFault> faults;
};

EntityText readEntityText(std::string_view text);

}  // namespace plinthor
