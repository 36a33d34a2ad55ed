#pragma once

// A model definition (a .tik file): the files and shaders it names, for the game to load with
// the model. Plain C++.
//
//   TIKI
//   $define sounds sound/creatures/drone
//   setup
//   {
//       path models/creatures/drone         // names below without a folder are looked up here
//       skelmodel drone.skb                 // models/creatures/drone/drone.skb
//       surface body shader drone_body      // a shader, by its name
//       surface eyes shader eyes.tga        // a picture beside the model: a shader of its name
//   }
//   init { client { cache $sounds$/hum.wav } }
//   animations
//   {
//       idle idle.ska                       // models/creatures/drone/idle.ska
//   }
//   $include models/creatures/common.tik

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/scriptwords.h"

namespace plinthor {

struct ModelName {
    enum class Kind : unsigned char {
        File,     // a file the game loads: a mesh, an animation, a sound, another definition
        Shader,   // a shader of a surface; a name with an extension is a picture's, which the
                  // game takes for the shader of that name without it
        Include,  // a definition whose text stands in for the $include line
    };
    Kind kind = Kind::File;
    std::string name;     // the path under the game data folder, the definition's path put in front
    std::string keyword;  // what names it: "skelmodel", "surface", an animation's name, ...
    int line = 0;
    std::string path;  // for an Include: the path in effect at its line, which its text starts with
};

struct ModelDefinition {
    std::vector<ModelName> names;  // in the order of the text
    // What could not be read: a brace without its partner, a $name$ never defined.
    std::vector<ScriptFault> faults;
};

// Reads the definition's text; startPath is the path in effect before its first line (that of
// the definition that includes it).
ModelDefinition readModelDefinition(std::string_view text, std::string_view startPath = {});

// The name under the definition's path: a name without a folder, or one that starts with "./" or
// "../", is looked up from the path; any other is a path under the game data folder already.
// ".." parts go up a folder each; the result may still start with ".." when they climb out.
std::string nameUnderPath(std::string_view path, std::string_view name);

}  // namespace plinthor
