/*
 * Reads entity text word by word into MapEntity blocks, stopping at the first fault in its form
 * but keeping every entity closed before it.
 */
#include "gamedata/mapentities.h"

#include "gamedata/gamepaths.h"

namespace plinthor {

// Both sides are folded on each call and searched in order, so of two fields with the same key the
// earlier value wins. An empty value looks the same as no field.
std::string MapEntity::valueOf(std::string_view key) const {
    const std::string wanted = lowerCaseAscii(key);
    for (const EntityField& field : fields) {
        if (lowerCaseAscii(field.key) == wanted) {
            return field.value;
        }
    }
    return {};
}

// Every fault inside the loop returns at once and skips the quote check, so faults holds at most
// one entry.
EntityText readEntityText(std::string_view text) {
    EntityText read;
    ScriptWords words(text);
    ScriptWord word;
    const auto fault = [&](int line, std::string what) {
        read.faults.push_back({line, std::move(what)});
    };
    while (words.next(word)) {
        if (!word.isBrace('{')) {
            fault(word.line,
                  "\"" + std::string(word.text) + "\" stands where an entity's \"{\" belongs");
            return read;
        }
        MapEntity entity;
        entity.line = word.line;
        bool closed = false;
        while (words.next(word)) {
            if (word.isBrace('}')) {
                closed = true;
                break;
            }
            if (word.isBrace('{')) {
                fault(word.line, "a \"{\" inside an entity");
                return read;
            }
            ScriptWord value;
            // A brace where the value belongs counts as a missing value.
            if (!words.next(value) || value.isBrace('}') || value.isBrace('{')) {
                fault(word.line, "the key \"" + std::string(word.text) + "\" has no value");
                return read;
            }
            entity.fields.push_back({std::string(word.text), std::string(value.text), word.line});
        }
        // Reached when the words run out inside an entity; that unclosed entity is not kept.
        if (!closed) {
            fault(entity.line, "the entity of this line has no closing \"}\"");
            return read;
        }
        read.entities.push_back(std::move(entity));
    }
    if (words.unclosedQuoteLine() != 0) {
        fault(words.unclosedQuoteLine(), "a double quote is not closed");
    }
    return read;
}

}  // namespace plinthor
