// Joining the output folder and the file name into the path the file is written to.

#include <gtest/gtest.h>

#include "mapfile/outputpath.h"

namespace plinthor {
namespace {

struct JoinCase {
    const char* folder;
    bool windows;
    const char* expected;
};

TEST(OutputPath, AddsTheSeparatorOnlyWhenTheFolderLacksOne) {
    const JoinCase cases[] = {
        {"C:\\", true, "C:\\dm.mni"},
        {"C:\\maps", true, "C:\\maps\\dm.mni"},
        {"C:/maps/", true, "C:/maps/dm.mni"},
        {"/home/mapper/", false, "/home/mapper/dm.mni"},
        {"/home/mapper", false, "/home/mapper/dm.mni"},
        {"maps\\", false, "maps\\/dm.mni"},  // a backslash is no separator outside Windows
        {"/", false, "/dm.mni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(joinOutputPath(c.folder, "dm.mni", c.windows), c.expected);
    }
}

}  // namespace
}  // namespace plinthor
