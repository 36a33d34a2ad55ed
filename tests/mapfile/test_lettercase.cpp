// Comparing keywords and list entries in any letter case.

#include <gtest/gtest.h>

#include "mapfile/lettercase.h"

namespace plinthor {
namespace {

TEST(LetterCase, MatchesAsciiLettersInEitherCaseAndEveryOtherByteExactly) {
    struct Case {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Case cases[] = {
        {"", "", true},
        {"LevelProperties", "levelproperties", true},
        {"levelproperties", "LEVELPROPERTIES", true},
        {"Red", "red", true},
        {"name", "names", false},
        {"names", "name", false},
        {"team", "tean", false},
        {"", "a", false},
        // Only A to Z fold: the bytes just past them, and non-ASCII letters, stand for themselves.
        {"@[", "`{", false},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é
        {"caf\xC3\xA9", "CAF\xC3\xA9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(equalsIgnoringCase(c.a, c.b), c.equal);
        EXPECT_EQ(equalsIgnoringCase(c.b, c.a), c.equal);
    }
}

}  // namespace
}  // namespace plinthor
