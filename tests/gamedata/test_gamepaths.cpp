// Paths as the game's file system takes them.

#include <gtest/gtest.h>

#include "gamedata/gamepaths.h"

namespace plinthor {
namespace {

TEST(GamePaths, RelativePathsWithForwardSlashes) {
    // Each case pairs an input with its game path, or with null where gamePath must give nothing.
    // Backslashes, "." parts and doubled slashes are tidied. Empty names, absolute paths, a ".."
    // that climbs above the folder, a trailing slash and "." alone are all refused.
    const std::pair<const char*, const char*> cases[] = {
        {"textures/a/b.tga", "textures/a/b.tga"},
        {"textures\\a\\b.tga", "textures/a/b.tga"},
        {"./textures//a/./b.tga", "textures/a/b.tga"},
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\game\\a.tga", nullptr},
        {"textures/../../a.tga", nullptr},
        {"textures/a/", nullptr},
        {".", nullptr},
    };
    for (const auto& [name, path] : cases) {
        const std::optional<std::string> made = gamePath(name);
        if (path == nullptr) {
            EXPECT_FALSE(made) << name;
        } else {
            // value_or gives the failure message something to print when a path was expected but
            // none came.
            EXPECT_EQ(made.value_or("(none)"), path) << name;
        }
    }
}

TEST(GamePaths, ExtensionsAndWhatTheGameLoads) {
    // The extension is lowercased and taken only from the last path part, so the dot in "a.b"
    // counts for nothing. A trailing dot gives no extension.
    EXPECT_EQ(extensionOf("models/a.b/c.TIK"), "tik");
    EXPECT_EQ(extensionOf("models/a.b/c"), "");
    EXPECT_EQ(extensionOf("c."), "");
    EXPECT_EQ(withoutExtension("textures/a/b.tga"), "textures/a/b");
    EXPECT_EQ(withoutExtension("textures/a.b/c"), "textures/a.b/c");
    for (const char* loaded : {"a.tik", "a.SCR", "a.wav", "a.mp3", "a.ogg", "a.mus", "a.tga",
                               "a.jpg", "a.spr", "a.shader", "a.skb", "a.ska", "a.roq"}) {
        EXPECT_TRUE(namesLoadableFile(loaded)) << loaded;
    }
    // Numbers, class names, alias names and spaced values have no loadable extension.
    for (const char* notLoaded : {"0.5", "worldspawn", "a.txt", "snd_alias", "1 2 3"}) {
        EXPECT_FALSE(namesLoadableFile(notLoaded)) << notLoaded;
    }
    // Names starting with '$' or '*' are built-in images.
    EXPECT_TRUE(isBuiltInImageName("$lightmap"));
    EXPECT_TRUE(isBuiltInImageName("*white"));
    EXPECT_FALSE(isBuiltInImageName("textures/a"));
}

}  // namespace
}  // namespace plinthor
