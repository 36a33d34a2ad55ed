#pragma once

// A compiled map (maps/NAME.bsp) as far as what it needs goes: the shaders its drawn surfaces and
// fogs name, and its entity text. Three layouts of the engine family are read, all little-endian:
//
//   ident  version     header after the version              lumps  shaders   surfaces  fogs
//   entities EF2!   20          checksum, 30 x (offset, length)        30     0 (76 B)  5 (132 B)
//   14    16 FAKK   12, 19, 42  checksum, 20 x (offset, length)        20     0 (76 B)  3 (108 B)
//   12    14 IBSP   46          17 x (offset, length)                  17     1 (72 B)  13 (104 B)
//   12   0
//
// A shader record starts with its name, NUL-terminated in 64 bytes; a surface with the index of
// its shader; a fog (72 bytes) with its shader's name. Only what these need is read, record by
// record, so nothing is held but the names and the entity text; no size the file states is used
// before it is checked against the file's own size. Plain C++.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthor {

enum class CompiledMapKind : unsigned char { Ef2, Fakk, Quake3 };

// A shader the map draws with: named by a surface, a fog or both.
struct MapShader {
    std::string name;       // as the map spells it
    int firstSurface = -1;  // the first surface that uses it, counted from 0; -1 for none
    int surfaces = 0;       // how many surfaces use it
    int firstFog = -1;      // the first fog that names it; -1 for none
    int fogs = 0;
};

struct CompiledMap {
    CompiledMapKind kind = CompiledMapKind::Ef2;
    int version = 0;
    int shaderRecords = 0;
    int surfaceRecords = 0;
    int fogRecords = 0;
    // The shaders the surfaces use, in the order of the shaders lump, then those only fogs name,
    // in the order of the fogs; each name once, in any letter case. A shader of the lump no
    // surface uses (one only brush sides name, such as clip) draws nothing and is left out.
    std::vector<MapShader> shaders;
    std::string entities;  // up to its first NUL
};

// Where the map's bytes come from: a loose file, an archive's entry, memory.
class CompiledMapBytes {
  public:
    virtual ~CompiledMapBytes() = default;
    // The file's size in bytes.
    virtual std::int64_t size() const = 0;
    // Reads length bytes from offset, which lie within size(); false, with why in *error, when
    // they can not be had.
    virtual bool read(std::int64_t offset, char* into, std::size_t length, std::string* error) = 0;
};

struct CompiledMapRead {
    std::optional<CompiledMap> map;  // when readable
    std::string error;               // why not, e.g. "lump 5 (surfaces) runs past the end ..."
};

// The entity text is refused beyond the game's own limit, 0x400000 bytes.
inline constexpr std::int64_t kLargestEntityText = 0x400000;

CompiledMapRead readCompiledMap(CompiledMapBytes& bytes);
CompiledMapRead readCompiledMap(std::string_view bytes);

// "EF2! version 20" and the like, for messages.
std::string describeKind(CompiledMapKind kind, int version);

}  // namespace plinthor
