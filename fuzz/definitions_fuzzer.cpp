// libFuzzer target: the input is the text of a shader script, a model definition or a map's
// entity text, read as each of the three. Reading must never crash or hang; every name found
// and every fault has a line within the text; a shader script names no built-in picture and no
// empty file; a model definition's names are whole.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamedata/gamepaths.h"
#include "gamedata/mapentities.h"
#include "gamedata/modeldefinition.h"
#include "gamedata/shaderscript.h"

namespace plinthor {
namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "definitions_fuzzer: %s\n", what.c_str());
    std::abort();
}

void require(bool condition, const std::string& what) {
    if (!condition) {
        fail(what);
    }
}

}  // namespace
}  // namespace plinthor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plinthor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto onALine = [&](int line) { return line >= 1 && line <= lines; };

    const ShaderScript script = readShaderScript(text);
    for (const ShaderDefinition& shader : script.shaders) {
        require(onALine(shader.line), "a shader outside the text");
        for (const ShaderFileName& file : shader.files) {
            require(onALine(file.line) && file.line >= shader.line, "a file outside its shader");
            require(!file.name.empty() && !isBuiltInImageName(file.name),
                    "an empty or built-in picture named as a file");
            require(!file.keyword.empty(), "a file named by no keyword");
        }
    }
    for (const ScriptFault& fault : script.faults) {
        require(onALine(fault.line) && !fault.what.empty(), "a script fault without its line");
    }
    // Only the shaders asked for, the same ones.
    const ShaderScript some =
        readShaderScript(text, [](std::string_view name) { return name.size() % 2 == 0; });
    std::size_t even = 0;
    for (const ShaderDefinition& shader : script.shaders) {
        even += shader.name.size() % 2 == 0 ? 1 : 0;
    }
    require(some.shaders.size() == even, "the shaders asked for differ from those read");

    const ModelDefinition model = readModelDefinition(text, "models/fuzz");
    for (const ModelName& name : model.names) {
        require(onALine(name.line), "a model's name outside the text");
        require(!name.name.empty() && !name.keyword.empty(), "a model's name without its words");
    }
    for (const ScriptFault& fault : model.faults) {
        require(onALine(fault.line) && !fault.what.empty(), "a model fault without its line");
    }

    const EntityText entities = readEntityText(text);
    for (const MapEntity& entity : entities.entities) {
        require(onALine(entity.line), "an entity outside the text");
        for (const EntityField& field : entity.fields) {
            require(onALine(field.line) && field.line >= entity.line, "a key outside its entity");
        }
    }
    for (const ScriptFault& fault : entities.faults) {
        require(onALine(fault.line) && !fault.what.empty(), "an entity fault without its line");
    }
    return 0;
}
