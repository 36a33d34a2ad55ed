// The code page the map information file is written in, and the characters a quoted value can hold.

#include <gtest/gtest.h>

#include <string>

#include "mapfile/encoding.h"

namespace plinthor {
namespace {

TEST(Windows1252, EncodesItsCharactersAndRefusesTheRest) {
    EXPECT_EQ(toWindows1252("Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C"),
              std::string("Caf\xE9 \x80\x93"));
    EXPECT_EQ(toWindows1252("\xC5\xB8\xC3\xBF"), std::string("\x9F\xFF"));  // Ÿ and ÿ

    struct Refused {
        const char* utf8;
        char32_t bad;
    };
    const Refused refused[] = {
        {"a\xC5\x81z", 0x0141},         // Ł is not in the code page
        {"\xE6\x97\xA5", 0x65E5},       // CJK
        {"\xC2\x81", 0x0081},           // a C1 control has no byte
        {"ab\xFF", 0xFFFD},             // malformed UTF-8
        {"\xF0\x9F\x98\x80", 0x1F600},  // outside the BMP
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.utf8);
        char32_t bad = 0;
        EXPECT_FALSE(toWindows1252(r.utf8, &bad).has_value());
        EXPECT_EQ(bad, r.bad);
    }
}

TEST(Windows1252, QuotedValuesRefuseQuotesAndControlCharacters) {
    for (char32_t cp :
         {U'"', U'\n', U'\r', U'\t', char32_t(0x7F), char32_t(0x9D), char32_t(0x141)}) {
        EXPECT_FALSE(fitsQuotedValue(cp)) << static_cast<unsigned>(cp);
    }
    for (char32_t cp : {U'a', U'\\', U'\'', U' ', char32_t(0xE9), char32_t(0x20AC)}) {
        EXPECT_TRUE(fitsQuotedValue(cp)) << static_cast<unsigned>(cp);
    }
}

}  // namespace
}  // namespace plinthor
