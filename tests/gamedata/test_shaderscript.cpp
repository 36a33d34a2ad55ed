// Shader scripts: which files each shader's keywords name, the editors' and built-in names left
// out, and a script that breaks off read up to where it does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/shaderscript.h"

namespace plinthor {
namespace {

// "line keyword name" for each file the shader names.
std::vector<std::string> filesOf(const ShaderDefinition& shader) {
    // Each entry joins the file's line, its keyword and its name, in the order shader.files holds
    // them. A table can then check the whole list, order and line numbers included, with one
    // comparison.
    std::vector<std::string> files;
    for (const ShaderFileName& file : shader.files) {
        files.push_back(std::to_string(file.line) + " " + file.keyword + " " + file.name);
    }
    return files;
}

// One script text and the files expected of its first shader. `what` labels the case in the
// failure trace.
struct ShaderCase {
    const char* what;
    const char* text;
    std::vector<std::string> files;  // of the one shader the text defines
};

TEST(ShaderScript, FilesEachKeywordNames) {
    const ShaderCase cases[] = {
        {"stages' pictures",
         "textures/a/floor\n{\n  {\n    map textures/a/floor.tga\n  }\n  {\n    clampMap "
         "textures/a/edge\n    blendFunc GL_ONE GL_ONE\n  }\n}\n",
         {"4 map textures/a/floor.tga", "7 clampMap textures/a/edge"}},
        {"built-in pictures need nothing",
         "textures/a/lit\n{\n { map $lightmap }\n { map $whiteimage }\n { map *white }\n}\n",
         {}},
        {"editor and compiler keywords need nothing",
         "textures/a/b\n{\n qer_editorimage textures/a/b_ed.tga\n QER_TRANS 0.5\n"
         " q3map_lightimage textures/a/light.tga\n surfaceparm nolightmap\n}\n",
         {}},
        {"animation frames after the frequency",
         "textures/fx/fire\n{\n {\n  animMap 10 fx/fire1.tga fx/fire2.tga fx/fire3\n }\n"
         " {\n  animMapPhase 4 0.5 fx/a.tga \"fx/b c.tga\"\n }\n}\n",
         {"4 animMap fx/fire1.tga", "4 animMap fx/fire2.tga", "4 animMap fx/fire3",
          "7 animMapPhase fx/a.tga", "7 animMapPhase fx/b c.tga"}},
        {"videos, under video/ when named without a folder",
         "textures/fx/screen\n{\n { videoMap intro.roq }\n { videoMap movies/end.roq }\n}\n",
         {"3 videoMap video/intro.roq", "4 videoMap movies/end.roq"}},
        {"the six sides of each sky box that is not -",
         "textures/sky/space\n{\n skyParms env/space 512 -\n}\n",
         {"3 skyParms env/space_rt.tga", "3 skyParms env/space_bk.tga",
          "3 skyParms env/space_lf.tga", "3 skyParms env/space_ft.tga",
          "3 skyParms env/space_up.tga", "3 skyParms env/space_dn.tga"}},
        {"a near box",
         "textures/sky/near\n{\n\n skyParms - 256 env/near\n}\n",
         {"4 skyParms env/near_rt.tga", "4 skyParms env/near_bk.tga", "4 skyParms env/near_lf.tga",
          "4 skyParms env/near_ft.tga", "4 skyParms env/near_up.tga",
          "4 skyParms env/near_dn.tga"}},
        {"any other keyword that names a file",
         "textures/a/noisy\n{\n  sound ambient/hum.wav\n  {\n    nextBundle map\n  "
         "detailMap textures/detail/rock.jpg\n  }\n}\n",
         {"3 sound ambient/hum.wav", "6 detailMap textures/detail/rock.jpg"}},
        {"comments and a brace on the keyword's line",
         "// a comment\ntextures/a/c { /* the\nbody */ { map textures/a/c.tga } // end\n}\n",
         {"3 map textures/a/c.tga"}},
    };
    for (const ShaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ShaderScript script = readShaderScript(c.text);
        // gtest evaluates the streamed message only when the expectation fails. front() is
        // therefore only reached on a list that has a fault.
        EXPECT_TRUE(script.faults.empty()) << script.faults.front().what;
        // Stops this case before front() is called on an empty list of shaders.
        ASSERT_GE(script.shaders.size(), 1u);
        EXPECT_EQ(filesOf(script.shaders.front()), c.files);
    }
}

TEST(ShaderScript, NamesLinesAndOnlyTheShadersWanted) {
    const char* text =
        "textures/a/one\n{\n { map textures/a/one.tga }\n}\n\n"
        "textures/a/two\n{\n { map textures/a/two.tga }\n}\n"
        "textures/a/three { { map textures/a/three.tga } }\n";
    const ShaderScript all = readShaderScript(text);
    ASSERT_EQ(all.shaders.size(), 3u);
    EXPECT_EQ(all.shaders[0].name, "textures/a/one");
    EXPECT_EQ(all.shaders[0].line, 1);
    EXPECT_EQ(all.shaders[1].line, 6);
    EXPECT_EQ(all.shaders[2].line, 10);
    const ShaderScript some =
        readShaderScript(text, [](std::string_view name) { return name != "textures/a/two"; });
    ASSERT_EQ(some.shaders.size(), 2u);
    EXPECT_EQ(some.shaders[1].name, "textures/a/three");
    EXPECT_EQ(filesOf(some.shaders[1]), std::vector<std::string>{"10 map textures/a/three.tga"});
}

// text is a string_view so that a case can hold a NUL inside its given length. shadersRead counts
// the shaders kept before the fault, and faultLine is the line of the broken shader's name.
struct BrokenCase {
    const char* what;
    std::string_view text;
    std::size_t shadersRead;
    int faultLine;
    const char* fault;
};

TEST(ShaderScript, ABrokenScriptIsReadUpToTheBreak) {
    // In the NUL case the view is 13 bytes: "a { }\n" is 6, "b {" brings it to 9, the NUL is byte
    // 10 and " }\n" fills the rest. The reader still stops at the NUL, so b's brace after it is
    // never seen. The unclosed quote likewise takes in the "}" that would have closed b.
    const BrokenCase cases[] = {
        {"a body without its end", "a\n{\n { map a.tga }\n}\nb\n{\n { map b.tga }\n", 1, 5,
         "the shader b has no closing \"}\""},
        {"a name without a body", "a { }\nb\n", 1, 2, "the shader b has no body"},
        {"a word where the body belongs", "a { }\nb c\n{\n}\n", 1, 2,
         "the shader b is followed by \"c\" where its \"{\" belongs"},
        {"a brace where a name belongs", "a { }\n}\n", 1, 2,
         "a brace where a shader's name belongs"},
        {"a quote never closed", "a { }\nb { map \"b.tga }\n}\n", 1, 2,
         "the shader b has no closing \"}\""},
        {"a NUL ends the text", std::string_view("a { }\nb {\0 }\n", 13), 1, 2,
         "the shader b has no closing \"}\""},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ShaderScript script = readShaderScript(c.text);
        EXPECT_EQ(script.shaders.size(), c.shadersRead);
        // Asserted so that faults[0] is only read when exactly one fault was reported.
        ASSERT_EQ(script.faults.size(), 1u);
        EXPECT_EQ(script.faults[0].line, c.faultLine);
        EXPECT_EQ(script.faults[0].what, c.fault);
    }
}

}  // namespace
}  // namespace plinthor
