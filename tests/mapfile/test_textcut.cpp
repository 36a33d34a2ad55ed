// Shortening text for a message at a character boundary.

#include <gtest/gtest.h>

#include "mapfile/encoding.h"
#include "mapfile/textcut.h"

namespace plinthor {
namespace {

TEST(TextCut, KeepsShortTextAndCutsLongTextAtACharacterBoundary) {
    const std::string e = "\xC3\xA9";         // é, two bytes
    const std::string euro = "\xE2\x82\xAC";  // €, three bytes
    struct Case {
        const char* what;
        std::string text;
        std::size_t longest;
        std::string shortened;
    };
    // The limit counts bytes, not characters, and the "..." does not count toward it; for "abcd" +
    // é with limit 5, byte 5 is é's first byte, so only "abcd" is kept.
    const Case cases[] = {
        {"empty text", "", 5, ""},
        {"shorter than the limit", "abc", 5, "abc"},
        {"exactly the limit", "abcde", 5, "abcde"},
        {"one byte over", "abcdef", 5, "abcde..."},
        {"a character ending at the limit", "abc" + e + "f", 5, "abc" + e + "..."},
        {"the limit inside a two-byte character", "abcd" + e, 5, "abcd..."},
        {"the limit on a three-byte character's last byte", "abc" + euro, 5, "abc..."},
        {"the limit inside the first character", euro + "x", 2, "..."},
        {"a limit of nothing", "a", 0, "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shortened = shortenedText(c.text, c.longest);
        EXPECT_EQ(shortened, c.shortened);
        // Each result must stay valid UTF-8, so no cut leaves part of a multi-byte character
        // behind.
        EXPECT_TRUE(isValidUtf8(shortened));
    }
}

}  // namespace
}  // namespace plinthor
