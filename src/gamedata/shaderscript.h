#pragma once

// A shader script (scripts/*.shader): the shaders it defines and the files each one's keywords
// name, for the game to load with it. Plain C++.
//
//   textures/base/floor       // the shader's name
//   {
//       qer_editorimage textures/base/floor_ed.tga    // for editors only: names nothing needed
//       skyParms env/space 512 -                      // env/space_rt.tga ... env/space_dn.tga
//       {
//           map textures/base/floor.tga               // a stage's picture
//           animMap 8 fire1.tga fire2.tga             // the frames, after the frequency
//       }
//   }

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/scriptwords.h"

namespace plinthor {

// A file a shader's keyword names. Built-in pictures ("$lightmap", "*white") are left out.
struct ShaderFileName {
    std::string keyword;  // as written: "map", "animMap", "skyParms", ...
    std::string name;     // as named; a sky side composed from its box ("env/space_rt.tga"), a
                          // video under video/ when named without a folder
    int line = 0;
};

struct ShaderDefinition {
    std::string name;  // as written
    int line = 0;
    std::vector<ShaderFileName> files;
};

struct ShaderScript {
    std::vector<ShaderDefinition> shaders;  // in the order of the script
    // What ended the reading early: a brace out of place, a shader without its body or one
    // whose body has no end. The shaders before it are read.
    std::vector<ScriptFault> faults;
};

// Reads the script. When wanted is given, only the shaders it says yes to (by the name as
// written) are kept, the others are passed over without a look at their keywords.
ShaderScript readShaderScript(std::string_view text,
                              const std::function<bool(std::string_view name)>& wanted = {});

}  // namespace plinthor
