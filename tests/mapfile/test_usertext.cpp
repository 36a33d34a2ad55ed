// Texts the user reads, filled in from their templates in the core.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mapfile/usertext.h"

namespace plinthor {
namespace {

TEST(UserText, FillInPutsEachPartAtItsMarker) {
    struct Case {
        const char* templateText;
        std::vector<std::string> parts;
        std::string filled;
    };
    const Case cases[] = {
        {"%1 already exists in %2. Replace it?",
         {"a.mni", "/maps/"},
         "a.mni already exists in /maps/. Replace it?"},
        {"%2 comes before %1", {"one", "two"}, "two comes before one"},
        {"%1 and %1 again", {"x"}, "x and x again"},
        // A marker without a part, and any other %, stay as written.
        {"%1 of %3", {"a", "b"}, "a of %3"},
        {"100% sure, %", {}, "100% sure, %"},
        // A part is put in as it is, never read for markers itself.
        {"%1 then %2", {"%2", "y"}, "%2 then y"},
        {"Line one\r\n%1", {"two"}, "Line one\r\ntwo"},
        {"no markers", {"unused"}, "no markers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateText);
        std::string filled;
        switch (c.parts.size()) {
            case 0:
                filled = fillIn(c.templateText, {});
                break;
            case 1:
                filled = fillIn(c.templateText, {c.parts[0]});
                break;
            default:
                filled = fillIn(c.templateText, {c.parts[0], c.parts[1]});
                break;
        }
        EXPECT_EQ(filled, c.filled);
    }
}

TEST(UserText, FillInRemembersItsTemplateForTheView) {
    static constexpr const char* kTemplate = "Remembered %1 for the test";
    const std::vector<std::string_view> before = UserTextTemplates::known();
    EXPECT_EQ(std::count(before.begin(), before.end(), std::string_view(kTemplate)), 0);
    fillIn(kTemplate, {"once"});
    fillIn(kTemplate, {"twice"});
    const std::vector<std::string_view> after = UserTextTemplates::known();
    EXPECT_EQ(std::count(after.begin(), after.end(), std::string_view(kTemplate)), 1);
}

}  // namespace
}  // namespace plinthor
