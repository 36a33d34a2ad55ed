// libFuzzer target: the input is the bytes of a compiled map. Reading it must never crash, hang
// or set memory aside for more than the input holds. A refused map says why; an accepted one
// names only shaders drawn surfaces or fogs use, each once in any letter case, with counts that
// add up to the records it holds; its entity text holds no NUL and reads as entities without a
// crash. Read from the start onwards only, with a step back starting over, as an archive's entry
// is read, the map reads the same as from memory, starting over only for lumps that overlap.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "gamedata/compiledmap.h"
#include "gamedata/gamepaths.h"
#include "gamedata/mapentities.h"

namespace plinthor {
namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "compiledmap_fuzzer: %s\n", what.c_str());
    std::abort();
}

void require(bool condition, const std::string& what) {
    if (!condition) {
        fail(what);
    }
}

// Bytes read forwards only, as a deflated archive entry is: a read further back starts again.
class ForwardBytes : public CompiledMapBytes {
  public:
    explicit ForwardBytes(std::string_view bytes) : bytes_(bytes) {}
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    bool read(std::int64_t offset, char* into, std::size_t length, std::string* error) override {
        require(offset >= 0 && static_cast<std::uint64_t>(offset) + length <= bytes_.size(),
                "a read outside the file");
        if (offset < position_) {
            ++restarts;
            position_ = 0;
        }
        position_ = offset + static_cast<std::int64_t>(length);
        std::memcpy(into, bytes_.data() + offset, length);
        static_cast<void>(error);
        return true;
    }
    int restarts = 0;

  private:
    std::string_view bytes_;
    std::int64_t position_ = 0;
};

void checkMap(const CompiledMap& map) {
    require(map.shaderRecords >= 0 && map.shaderRecords <= 0x400, "too many shaders kept");
    int surfaces = 0;
    int fogs = 0;
    std::set<std::string> names;
    for (const MapShader& shader : map.shaders) {
        require(shader.surfaces > 0 || shader.fogs > 0, "a shader nothing uses");
        require(shader.surfaces == 0 ||
                    (shader.firstSurface >= 0 && shader.firstSurface < map.surfaceRecords),
                "a first surface outside the surfaces");
        require(shader.fogs == 0 || (shader.firstFog >= 0 && shader.firstFog < map.fogRecords),
                "a first fog outside the fogs");
        require(shader.name.size() < 64 && shader.name.find('\0') == std::string::npos,
                "a name longer than its record");
        require(names.insert(lowerCaseAscii(shader.name)).second, "a shader named twice");
        surfaces += shader.surfaces;
        fogs += shader.fogs;
    }
    require(surfaces == map.surfaceRecords, "the surfaces' shaders do not add up");
    require(fogs == map.fogRecords, "the fogs' shaders do not add up");
    require(map.entities.find('\0') == std::string::npos, "a NUL in the entity text");
    require(static_cast<std::int64_t>(map.entities.size()) <= kLargestEntityText,
            "an entity text past the game's limit");
    const EntityText entities = readEntityText(map.entities);
    for (const ScriptFault& fault : entities.faults) {
        require(fault.line >= 1 && !fault.what.empty(), "an entity fault without its line");
    }
}

}  // namespace
}  // namespace plinthor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plinthor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CompiledMapRead read = readCompiledMap(bytes);
    if (!read.map) {
        require(!read.error.empty(), "a refused map gave no reason");
    } else {
        checkMap(*read.map);
    }
    ForwardBytes forward(bytes);
    const CompiledMapRead again = readCompiledMap(forward);
    require(again.error == read.error, "read forwards, the map is refused otherwise");
    require(again.map.has_value() == read.map.has_value(), "read forwards, the map differs");
    if (read.map) {
        require(again.map->entities == read.map->entities &&
                    again.map->shaders.size() == read.map->shaders.size(),
                "read forwards, the map reads otherwise");
        // Only a lump that starts inside the one read before it takes a step back.
        require(forward.restarts <= 3, "the lumps were not read in the order they lie");
    }
    return 0;
}
