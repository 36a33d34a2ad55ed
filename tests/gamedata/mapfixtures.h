#pragma once

// Compiled maps the tests make for themselves, byte by byte from the published layouts, and
// the lies a damaged or hostile one tells.

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace plinthor::testing {

enum class MapLayout { Ef2, Fakk12, Fakk19, Fakk42, Quake3 };

struct MapLayoutFacts {
    const char* ident;
    int version;
    int lumps;
    bool checksum;
    int shaders;
    int shaderRecordBytes;
    int surfaces;
    int surfaceRecordBytes;
    int fogs;
    int entities;

    int headerBytes() const { return 8 + (checksum ? 4 : 0) + lumps * 8; }
};

MapLayoutFacts factsOf(MapLayout layout);

struct MapContents {
    std::vector<std::string> shaders;    // one 64-byte name each
    std::vector<std::int32_t> surfaces;  // each surface's shader index
    std::vector<std::string> fogs;       // each fog's shader name
    std::string entities;                // written with a NUL after it
    // Bytes of another lump (lump 1 of EF2 and FAKK, lump 2 of IBSP) that nothing reads.
    int otherLumpBytes = 0;
    // The lumps' bytes in the file in the reverse order of their numbers, as nothing requires.
    bool lumpsReversed = false;
};

// The map's bytes in the layout: the header, then each lump's bytes.
QByteArray compiledMap(MapLayout layout, const MapContents& contents);

// Lies about a lump, in place: its offset and length as the header states them.
void setLump(QByteArray& map, MapLayout layout, int lump, std::int32_t offset, std::int32_t length);
// Where the header says the lump is.
std::int32_t lumpOffset(const QByteArray& map, MapLayout layout, int lump);
std::int32_t lumpLength(const QByteArray& map, MapLayout layout, int lump);

// A small world: worldspawn, then one entity for each list of key and value pairs.
std::string entityText(const std::vector<std::vector<std::pair<std::string, std::string>>>& rest);

}  // namespace plinthor::testing
