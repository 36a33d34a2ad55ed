// A compiled map's entity text: its blocks of keys and values, with lines, and where it breaks.

#include <gtest/gtest.h>

#include "gamedata/mapentities.h"

namespace plinthor {
namespace {

TEST(MapEntities, BlocksOfKeysAndValuesWithTheirLines) {
    // The braces inside the quoted message open no entity. The bare key origin still reads.
    // valueOf matches "MODEL" when asked for "model" and gives "" for a key that is absent.
    const EntityText text = readEntityText(
        "{\n\"classname\" \"worldspawn\"\n\"message\" \"a { brace } inside\"\n}\n"
        "{ \"classname\" \"misc_model\" \"MODEL\" \"fx/lamp.tik\" origin \"0 0 8\" }\n");
    EXPECT_TRUE(text.faults.empty());
    ASSERT_EQ(text.entities.size(), 2u);
    EXPECT_EQ(text.entities[0].line, 1);
    ASSERT_EQ(text.entities[0].fields.size(), 2u);
    EXPECT_EQ(text.entities[0].fields[1].value, "a { brace } inside");
    EXPECT_EQ(text.entities[0].fields[1].line, 3);
    EXPECT_EQ(text.entities[1].line, 5);
    EXPECT_EQ(text.entities[1].valueOf("model"), "fx/lamp.tik");
    EXPECT_EQ(text.entities[1].valueOf("origin"), "0 0 8");
    EXPECT_EQ(text.entities[1].valueOf("target"), "");
}

TEST(MapEntities, ReadUpToWhereTheTextBreaks) {
    const std::pair<const char*, ScriptFault> cases[] = {
        {"{ \"a\" \"b\" }\n\"c\"\n", {2, "\"c\" stands where an entity's \"{\" belongs"}},
        {"{ \"a\" \"b\" }\n{ \"c\" }\n", {2, "the key \"c\" has no value"}},
        {"{ \"a\" \"b\" }\n{ \"c\" \"d\"\n", {2, "the entity of this line has no closing \"}\""}},
        {"{ \"a\" \"b\" }\n{ { }\n", {2, "a \"{\" inside an entity"}},
        {"{ \"a\" \"b\" }\n{ \"c\" \"d }\n", {2, "the entity of this line has no closing \"}\""}},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        const EntityText read = readEntityText(text);
        // Reading stops at the fault: the first entity is kept and exactly one fault is given.
        EXPECT_EQ(read.entities.size(), 1u);
        ASSERT_EQ(read.faults.size(), 1u);
        EXPECT_EQ(read.faults[0].line, fault.line);
        EXPECT_EQ(read.faults[0].what, fault.what);
    }
}

}  // namespace
}  // namespace plinthor
