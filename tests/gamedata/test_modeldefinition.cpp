// Model definitions: the files and shaders a .tik names, under its path, with their lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/modeldefinition.h"

namespace plinthor {
namespace {

// "line kind keyword name", with the start path of an include after it.
std::vector<std::string> namesOf(const ModelDefinition& definition) {
    // The strings follow the order of definition.names, so comparing whole vectors checks the
    // order of the names as well as their text.
    std::vector<std::string> names;
    for (const ModelName& name : definition.names) {
        // Any kind other than File or Shader prints as "include"; only an Include gets the "
        // @path" suffix, so an include read with no path in effect ends in a bare " @", as the
        // first include case expects.
        const char* kind = name.kind == ModelName::Kind::File     ? "file"
                           : name.kind == ModelName::Kind::Shader ? "shader"
                                                                  : "include";
        names.push_back(std::to_string(name.line) + " " + kind + " " + name.keyword + " " +
                        name.name +
                        (name.kind == ModelName::Kind::Include ? " @" + name.path : ""));
    }
    return names;
}

// One case: a label shown by SCOPED_TRACE, the .tik text, the start path passed as
// readModelDefinition's second argument, and the expected names in namesOf's form.
struct DefinitionCase {
    const char* what;
    const char* text;
    const char* startPath;
    std::vector<std::string> names;
};

TEST(ModelDefinition, NamesUnderItsPath) {
    const DefinitionCase cases[] = {
        {"meshes, surfaces and animations",
         "TIKI\nsetup\n{\n\tscale 0.5\n\tpath models/char/drone\n\tskelmodel drone.skb\n"
         "\tsurface body shader drone_body\n\tsurface eyes shader eyes.tga\n"
         "\tsurface all shader textures/common/glass.tga\n}\n"
         "animations\n{\n\tidle idle.ska\n\twalk ../anims/walk.ska crossblend 0.2\n"
         "\trun anims/run.ska\n}\n",
         "",
         {"6 file skelmodel models/char/drone/drone.skb", "7 shader surface drone_body",
          "8 shader surface models/char/drone/eyes.tga",
          "9 shader surface textures/common/glass.tga", "13 file idle models/char/drone/idle.ska",
          "14 file walk models/char/anims/walk.ska", "15 file run anims/run.ska"}},
        {"files anywhere else, and $define",
         "$define snd sound/drone\nsetup { path models/d }\ninit\n{\n server\n {\n"
         "  cache $snd$/hum.wav\n  cache models/fx/spark.tik\n  classname Drone\n }\n}\n"
         "animations\n{\n idle idle.ska\n {\n  client { entry sound $snd$/idle.mp3 }\n }\n}\n",
         "",
         {"7 file cache sound/drone/hum.wav", "8 file cache models/fx/spark.tik",
          "14 file idle models/d/idle.ska", "16 file entry sound/drone/idle.mp3"}},
        {"includes carry the path in effect",
         "$include models/common.tik\nsetup { path models/x }\n$include base.tik\n",
         "",
         {"1 include $include models/common.tik @",
          "3 include $include models/x/base.tik "
          "@models/x"}},
        {"a start path from the including definition",
         "setup { skelmodel m.skb }\n",
         "models/y",
         {"1 file skelmodel models/y/m.skb"}},
        {"a keyword in empty quotes",
         "init { \"\" sound/x.wav }\n",
         "",
         {"1 file \"\" sound/x.wav"}},
        {"backslashes and a trailing slash in the path",
         "setup\n{\npath models\\z\\\nskelmodel sub\\m.skb\n}\n",
         "",
         {"4 file skelmodel sub/m.skb"}},
    };
    // Each case is read on its own, and its label stays on any failure message through
    // SCOPED_TRACE.
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ModelDefinition definition = readModelDefinition(c.text, c.startPath);
        // The streamed message is built only when the check fails, so faults.front() is reached
        // only when faults holds at least one entry.
        EXPECT_TRUE(definition.faults.empty()) << definition.faults.front().what;
        EXPECT_EQ(namesOf(definition), c.names);
    }
}

TEST(ModelDefinition, FaultsWithTheirLines) {
    const ModelDefinition unbalanced =
        readModelDefinition("setup\n{\n skelmodel a.skb\n}\n}\ninit\n{\n cache $nope$/x.wav\n");
    // ASSERT stops the test here, so the three indexed reads below stay in bounds.
    ASSERT_EQ(unbalanced.faults.size(), 3u);
    EXPECT_EQ(unbalanced.faults[0].line, 5);
    EXPECT_EQ(unbalanced.faults[0].what, "a \"}\" closes no block");
    EXPECT_EQ(unbalanced.faults[1].line, 8);
    EXPECT_EQ(unbalanced.faults[1].what, "$nope$ is used but never defined");
    EXPECT_EQ(unbalanced.faults[2].line, 7);
    EXPECT_EQ(unbalanced.faults[2].what, "the \"{\" of this line is never closed");
    // What stands before a fault is still named.
    EXPECT_EQ(namesOf(unbalanced), std::vector<std::string>{"3 file skelmodel a.skb"});

    // Each line of this text names something that is no file: a mesh and an animation without an
    // extension, a surface with no shader or with empty quotes, and an $include of empty quotes;
    // each gives one fault and no name.
    const ModelDefinition unnamed = readModelDefinition(
        "setup\n{\n skelmodel body\n surface all shader\n surface b shader \"\"\n}\n"
        "animations\n{\n idle idle\n}\n$include \"\"\n");
    EXPECT_TRUE(unnamed.names.empty());
    // Joined as "line: what" so the whole fault list is compared in a single check.
    std::vector<std::string> faults;
    for (const ScriptFault& fault : unnamed.faults) {
        faults.push_back(std::to_string(fault.line) + ": " + fault.what);
    }
    EXPECT_EQ(faults,
              (std::vector<std::string>{
                  "3: the mesh \"body\" has no extension, so it names no file the game loads",
                  "4: the surface all names no shader", "5: the surface b names no shader",
                  "9: the animation idle \"idle\" has no extension, so it names no file the game "
                  "loads",
                  "11: $include names no file"}));
}

// Traced: a bare name goes under the path; a name holding a slash stays as given unless it starts
// with "./"; each ".." drops one folder, and one with no folder left to drop stays, so "models"
// with "../../c.tik" gives "../c.tik"; backslashes become slashes first, so "b\c.skb" counts as
// holding a slash.
TEST(ModelDefinition, NameUnderPath) {
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"models/a", "b.skb"}, "models/a/b.skb"},
        {{"models/a", "sub/b.skb"}, "sub/b.skb"},
        {{"models/a", "./sub/b.skb"}, "models/a/sub/b.skb"},
        {{"models/a/b", "../../c.tik"}, "models/c.tik"},
        {{"models", "../../c.tik"}, "../c.tik"},
        {{"", "c.tik"}, "c.tik"},
        {{"models\\a", "b\\c.skb"}, "b/c.skb"},
    };
    for (const auto& [in, out] : cases) {
        // Both inputs go into the message, since the loop alone does not show which case failed.
        EXPECT_EQ(nameUnderPath(in.first, in.second), out) << in.first << " " << in.second;
    }
}

}  // namespace
}  // namespace plinthor
