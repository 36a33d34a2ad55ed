/*
 * Reads just enough of a compiled map to list the shaders its drawn surfaces and fogs name, plus
 * its entity text, from any CompiledMapBytes source. readCompiledMap reads the first 8 bytes and
 * matches the ident and version against kLayouts. A MapReader then reads the lump table, checks
 * every lump against the file's size and record sizes, and reads the four lumps it needs in file
 * order. gatherShaders merges the results into CompiledMap::shaders, folding names that differ
 * only in letter case. MemoryBytes lets the same path serve a byte buffer held in memory.
 */
#include "gamedata/compiledmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "gamedata/gamepaths.h"

namespace plinthor {

namespace {

// Shader and fog records both begin with a name field this long, so nameIn looks for its NUL only
// within these bytes.
constexpr int kNameBytes = 64;
constexpr int kFogRecordBytes = 72;
// MAX_MAP_SHADERS of the engine family.
constexpr std::int64_t kMostShaders = 0x400;
// Records are read this many bytes at a time at most, whatever the lump's size.
constexpr std::int64_t kChunkBytes = 64 * 1024;

// One row per readable layout: the lump count, whether a checksum precedes the lump table, and the
// lump index and record size for shaders, surfaces, fogs and entities.
struct Layout {
    CompiledMapKind kind;
    const char* ident;
    // Unused slots hold 0, which is why readCompiledMap refuses a version of 0 outright instead of
    // letting it match this padding.
    std::array<int, 3> versions;  // 0 for none
    int lumps;
    bool checksum;
    int shaders;
    int shaderRecordBytes;
    int surfaces;
    int surfaceRecordBytes;
    int fogs;
    int entities;

    // The ident and version take 8 bytes, then the optional 4-byte checksum, then 8 bytes per
    // lump. For example, IBSP gives 8 + 0 + 17 * 8 = 144 and EF2! gives 8 + 4 + 30 * 8 = 252.
    int headerBytes() const { return 8 + (checksum ? 4 : 0) + lumps * 8; }
};

constexpr Layout kLayouts[] = {
    {CompiledMapKind::Ef2, "EF2!", {20, 0, 0}, 30, true, 0, 76, 5, 132, 14, 16},
    {CompiledMapKind::Fakk, "FAKK", {12, 19, 42}, 20, true, 0, 76, 3, 108, 12, 14},
    {CompiledMapKind::Quake3, "IBSP", {46, 0, 0}, 17, false, 1, 72, 13, 104, 12, 0},
};

// Assembles the value lowest byte first, whatever the host's byte order. The memcpy then
// reinterprets the unsigned bits as signed, so bytes FF FF FF FF give -1, which lumpFault and
// gatherShaders then catch as a negative offset, length or index.
std::int32_t littleEndian32(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    const std::uint32_t value = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    std::int32_t signedValue;
    std::memcpy(&signedValue, &value, sizeof signedValue);
    return signedValue;
}

// Holds int32 values widened to 64 bits, so offset + length can never overflow in the bounds
// check.
struct Lump {
    std::int64_t offset = 0;
    std::int64_t length = 0;
};

// The name in its 64 bytes up to its NUL; nothing when it has none.
std::optional<std::string> nameIn(const char* record) {
    const void* nul = std::memchr(record, '\0', kNameBytes);
    if (nul == nullptr) {
        return std::nullopt;
    }
    return std::string(record, static_cast<const char*>(nul) - record);
}

// Used for error messages. Bytes from 0x20 to 0x7E pass through; any other byte, and the backslash
// itself, becomes \xHH. For example, byte 0x0A becomes "\x0A", so the quoted ident always stays on
// one line.
std::string printable(const char* bytes, std::size_t length) {
    std::string text;
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
        } else {
            text += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        }
    }
    return text;
}

// Used once per file: read() fills map_ step by step, and the private helpers pass failures back
// through error_ as a false return. The reader holds references to the source and to a kLayouts
// row, so it must not outlive either.
class MapReader {
  public:
    MapReader(CompiledMapBytes& bytes, const Layout& layout, int version)
        : bytes_(bytes), layout_(layout) {
        map_.kind = layout.kind;
        map_.version = version;
    }

    CompiledMapRead read() {
        const int headerBytes = layout_.headerBytes();
        if (bytes_.size() < headerBytes) {
            return failure("the file is " + std::to_string(bytes_.size()) +
                           " bytes long, shorter than the " + std::to_string(headerBytes) +
                           "-byte header of " + describeKind(map_.kind, map_.version));
        }
        // The ident and version are read already; what follows them, onwards, so that a source
        // read from start to end need not start again.
        std::vector<char> header(static_cast<std::size_t>(headerBytes - 8));
        // Starts at byte 8, because readCompiledMap has already taken the ident and version from
        // bytes 0 to 7.
        if (!bytes_.read(8, header.data(), header.size(), &error_)) {
            return failure(error_);
        }
        // When there is a checksum, it sits before the lump table, so lump entry i begins at byte
        // 4 + i * 8 of this buffer.
        const int lumpsStart = layout_.checksum ? 4 : 0;
        for (int i = 0; i < layout_.lumps; ++i) {
            const char* entry = header.data() + lumpsStart + i * 8;
            lumps_.push_back({littleEndian32(entry), littleEndian32(entry + 4)});
        }
        // Every lump in the table is checked, including ones never read, so a damaged table is
        // refused as a whole.
        for (int i = 0; i < layout_.lumps; ++i) {
            if (const std::string fault = lumpFault(i); !fault.empty()) {
                return failure(fault);
            }
        }
        // The whole-record check lets forEachRecord step through each chunk by recordBytes without
        // a partial record at the end.
        for (const auto& [lump, recordBytes] :
             {std::pair<int, int>{layout_.shaders, layout_.shaderRecordBytes},
              {layout_.surfaces, layout_.surfaceRecordBytes},
              {layout_.fogs, kFogRecordBytes}}) {
            if (lumps_[lump].length % recordBytes != 0) {
                return failure(lumpName(lump) + " holds " + std::to_string(lumps_[lump].length) +
                               " bytes, not a whole number of " + std::to_string(recordBytes) +
                               "-byte records");
            }
        }
        // Each lump's length came from an int32, so each quotient fits in an int.
        map_.shaderRecords =
            static_cast<int>(lumps_[layout_.shaders].length / layout_.shaderRecordBytes);
        map_.surfaceRecords =
            static_cast<int>(lumps_[layout_.surfaces].length / layout_.surfaceRecordBytes);
        map_.fogRecords = static_cast<int>(lumps_[layout_.fogs].length / kFogRecordBytes);
        if (map_.shaderRecords > kMostShaders) {
            return failure("the map has " + std::to_string(map_.shaderRecords) +
                           " shaders, more than the " + std::to_string(kMostShaders) +
                           " the game takes");
        }
        if (lumps_[layout_.entities].length > kLargestEntityText) {
            return failure("the entity text is " + std::to_string(lumps_[layout_.entities].length) +
                           " bytes long, more than the " + std::to_string(kLargestEntityText) +
                           " the game takes");
        }
        // In the order they lie in the file, so that a source read from start to end reads it
        // once.
        std::vector<std::pair<int, std::function<bool()>>> steps = {
            {layout_.shaders, [this] { return readShaders(); }},
            {layout_.surfaces, [this] { return readSurfaces(); }},
            {layout_.fogs, [this] { return readFogs(); }},
            {layout_.entities, [this] { return readEntities(); }},
        };
        // A stable sort keeps the listed order for lumps with equal offsets, such as several empty
        // lumps at offset 0.
        std::stable_sort(steps.begin(), steps.end(), [this](const auto& a, const auto& b) {
            return lumps_[a.first].offset < lumps_[b.first].offset;
        });
        for (const auto& step : steps) {
            if (!step.second()) {
                return failure(error_);
            }
        }
        // Runs only after all four lumps are read, because it needs the shader names, the
        // surfaces' shader indices and the fog names together.
        if (!gatherShaders()) {
            return failure(error_);
        }
        CompiledMapRead read;
        read.map = std::move(map_);
        return read;
    }

  private:
    static CompiledMapRead failure(std::string error) {
        CompiledMapRead read;
        read.error = std::move(error);
        return read;
    }

    std::string lumpName(int lump) const {
        const char* what = lump == layout_.shaders    ? "shaders"
                           : lump == layout_.surfaces ? "surfaces"
                           : lump == layout_.fogs     ? "fogs"
                           : lump == layout_.entities ? "entities"
                                                      : nullptr;
        return what != nullptr
                   ? std::string("the ") + what + " lump (lump " + std::to_string(lump) + ")"
                   : "lump " + std::to_string(lump);
    }

    // Returns an empty string when the lump is acceptable. A zero-length lump passes whatever its
    // offset, since nothing is ever read from it.
    std::string lumpFault(int i) const {
        const Lump& lump = lumps_[static_cast<std::size_t>(i)];
        const std::string name = lumpName(i);
        if (lump.offset < 0) {
            return name + " starts at a negative offset, " + std::to_string(lump.offset);
        }
        if (lump.length < 0) {
            return name + " has a negative length, " + std::to_string(lump.length);
        }
        if (lump.length == 0) {
            return {};
        }
        if (lump.offset < layout_.headerBytes()) {
            return name + " starts at byte " + std::to_string(lump.offset) +
                   ", inside the header, which ends at byte " +
                   std::to_string(layout_.headerBytes());
        }
        if (lump.offset + lump.length > bytes_.size()) {
            return name + " runs past the end of the file: it claims bytes " +
                   std::to_string(lump.offset) + " to " +
                   std::to_string(lump.offset + lump.length) + " of a file of " +
                   std::to_string(bytes_.size());
        }
        return {};
    }

    // Hands each record of the lump to take, reading a chunk of records at a time.
    bool forEachRecord(int lump, int recordBytes,
                       const std::function<bool(const char* record, int index)>& take) {
        const Lump& where = lumps_[static_cast<std::size_t>(lump)];
        // Rounds the chunk down to whole records, so no record straddles two reads. For example,
        // 76-byte records give 65536 / 76 = 862 records, which is 65512 bytes. The max keeps at
        // least one record per chunk when a record is larger than kChunkBytes.
        const std::int64_t chunk =
            std::max<std::int64_t>(1, kChunkBytes / recordBytes) * recordBytes;
        // Sized to the lump when the lump is smaller than a chunk. An empty lump gets an empty
        // buffer, and the loop below never runs.
        std::vector<char> buffer(static_cast<std::size_t>(std::min(chunk, where.length)));
        int index = 0;
        for (std::int64_t done = 0; done < where.length;) {
            const std::int64_t length = std::min(chunk, where.length - done);
            if (!bytes_.read(where.offset + done, buffer.data(), static_cast<std::size_t>(length),
                             &error_)) {
                return false;
            }
            for (std::int64_t at = 0; at < length; at += recordBytes) {
                // index counts across chunks, so it numbers records from the start of the lump, as
                // the error messages expect.
                if (!take(buffer.data() + at, index++)) {
                    return false;
                }
            }
            done += length;
        }
        return true;
    }

    bool readShaders() {
        names_.reserve(static_cast<std::size_t>(map_.shaderRecords));
        return forEachRecord(layout_.shaders, layout_.shaderRecordBytes,
                             [this](const char* record, int index) {
                                 std::optional<std::string> name = nameIn(record);
                                 if (!name) {
                                     error_ = "the name of shader " + std::to_string(index) +
                                              " has no end within its 64 bytes";
                                     return false;
                                 }
                                 names_.push_back(std::move(*name));
                                 return true;
                             });
    }

    bool readSurfaces() {
        // Not reserved: an archive's entry may state a size its bytes never reach, so the
        // records are kept as they arrive.
        return forEachRecord(layout_.surfaces, layout_.surfaceRecordBytes,
                             [this](const char* record, int) {
                                 // Only the first int32 of each surface record, its shader index,
                                 // is kept. The index is checked against the shader count later,
                                 // in gatherShaders.
                                 surfaceShaders_.push_back(littleEndian32(record));
                                 return true;
                             });
    }

    bool readFogs() {
        return forEachRecord(layout_.fogs, kFogRecordBytes, [this](const char* record, int index) {
            std::optional<std::string> name = nameIn(record);
            if (!name) {
                error_ = "the shader name of fog " + std::to_string(index) +
                         " has no end within its 64 bytes";
                return false;
            }
            fogNames_.push_back(std::move(*name));
            return true;
        });
    }

    bool readEntities() {
        const Lump& where = lumps_[static_cast<std::size_t>(layout_.entities)];
        std::string text;
        // Reads in chunks and stops at the first NUL, so the text is cut at its terminator. A lump
        // without any NUL is taken whole.
        std::vector<char> buffer(static_cast<std::size_t>(std::min(kChunkBytes, where.length)));
        for (std::int64_t done = 0; done < where.length;) {
            const std::int64_t length = std::min(kChunkBytes, where.length - done);
            if (!bytes_.read(where.offset + done, buffer.data(), static_cast<std::size_t>(length),
                             &error_)) {
                return false;
            }
            const char* end = static_cast<const char*>(
                std::memchr(buffer.data(), '\0', static_cast<std::size_t>(length)));
            text.append(buffer.data(), end != nullptr ? end - buffer.data() : length);
            if (end != nullptr) {
                break;
            }
            done += length;
        }
        map_.entities = std::move(text);
        return true;
    }

    bool gatherShaders() {
        std::unordered_map<std::string, std::size_t> byName;
        // Finds or adds the entry for a name, keyed by its lower-case form. The first spelling
        // seen becomes the entry's name, and later spellings merge into it.
        const auto entryFor = [&](const std::string& name) -> MapShader& {
            const auto [found, added] = byName.emplace(lowerCaseAscii(name), map_.shaders.size());
            if (added) {
                map_.shaders.push_back(MapShader{name});
            }
            return map_.shaders[found->second];
        };
        // Both vectors are indexed by record number in the shaders lump. A firstSurface of -1 and
        // a surfaceCount of 0 mean no surface uses that record.
        std::vector<int> firstSurface(names_.size(), -1);
        std::vector<int> surfaceCount(names_.size(), 0);
        for (std::size_t surface = 0; surface < surfaceShaders_.size(); ++surface) {
            const std::int32_t shader = surfaceShaders_[surface];
            if (shader < 0 || static_cast<std::size_t>(shader) >= names_.size()) {
                error_ = "surface " + std::to_string(surface) + " uses shader " +
                         std::to_string(shader) + ", but the map has " +
                         std::to_string(names_.size()) + " shaders";
                return false;
            }
            // Surfaces are visited in ascending order, so the first index stored for a shader is
            // its lowest.
            if (firstSurface[static_cast<std::size_t>(shader)] < 0) {
                firstSurface[static_cast<std::size_t>(shader)] = static_cast<int>(surface);
            }
            ++surfaceCount[static_cast<std::size_t>(shader)];
        }
        for (std::size_t shader = 0; shader < names_.size(); ++shader) {
            if (surfaceCount[shader] == 0) {
                continue;
            }
            // Shader records that no surface uses are skipped above, so they never get an entry
            // unless a fog names them.
            MapShader& entry = entryFor(names_[shader]);
            // Two records whose names differ only in case share one entry. For example, "A" used
            // first by surface 7 and "a" by surface 2 give firstSurface 2 and the sum of both
            // counts.
            if (entry.firstSurface < 0 || firstSurface[shader] < entry.firstSurface) {
                entry.firstSurface = firstSurface[shader];
            }
            entry.surfaces += surfaceCount[shader];
        }
        // Fogs are gathered after surfaces, so a shader named only by fogs is appended after every
        // surface shader. A fog naming an existing shader adds to that entry instead.
        for (std::size_t fog = 0; fog < fogNames_.size(); ++fog) {
            MapShader& entry = entryFor(fogNames_[fog]);
            if (entry.firstFog < 0) {
                entry.firstFog = static_cast<int>(fog);
            }
            ++entry.fogs;
        }
        return true;
    }

    CompiledMapBytes& bytes_;
    const Layout& layout_;
    std::vector<Lump> lumps_;
    std::vector<std::string> names_;
    std::vector<std::int32_t> surfaceShaders_;
    std::vector<std::string> fogNames_;
    CompiledMap map_;
    std::string error_;
};

class MemoryBytes : public CompiledMapBytes {
  public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    bool read(std::int64_t offset, char* into, std::size_t length, std::string* error) override {
        // The unsigned sum keeps offset + length from going negative before the comparison against
        // the view's size.
        if (offset < 0 || static_cast<std::uint64_t>(offset) + length > bytes_.size()) {
            *error = "a read past the end of the file";
            return false;
        }
        std::memcpy(into, bytes_.data() + offset, length);
        return true;
    }

  private:
    std::string_view bytes_;
};

}  // namespace

// Returns an empty string for a kind that has no row in kLayouts.
std::string describeKind(CompiledMapKind kind, int version) {
    for (const Layout& layout : kLayouts) {
        if (layout.kind == kind) {
            return std::string("a compiled map of the kind ") + layout.ident + " version " +
                   std::to_string(version);
        }
    }
    return {};
}

CompiledMapRead readCompiledMap(CompiledMapBytes& bytes) {
    CompiledMapRead read;
    char start[8];
    // Guards the 8-byte read below. A negative size reported by a source is shown as 0.
    if (bytes.size() < 8) {
        read.error = "the file is " + std::to_string(std::max<std::int64_t>(bytes.size(), 0)) +
                     " bytes long, too short for a compiled map";
        return read;
    }
    if (!bytes.read(0, start, sizeof start, &read.error)) {
        return read;
    }
    const std::int32_t version = littleEndian32(start + 4);
    for (const Layout& layout : kLayouts) {
        if (std::memcmp(start, layout.ident, 4) != 0) {
            continue;
        }
        // Checks the file's version against the layout's list. The separate test for 0 rejects a
        // version that would otherwise match an unused slot of the versions array.
        if (std::find(layout.versions.begin(), layout.versions.end(), version) ==
                layout.versions.end() ||
            version == 0) {
            std::string known;
            for (int v : layout.versions) {
                if (v != 0) {
                    known += (known.empty() ? "" : ", ") + std::to_string(v);
                }
            }
            read.error = std::string("a compiled map of the kind ") + layout.ident +
                         ", but of version " + std::to_string(version) +
                         ", which is not read (only " + known + ")";
            return read;
        }
        // Only the first layout whose ident matches is tried.
        return MapReader(bytes, layout, version).read();
    }
    read.error = "no compiled map of a kind the game reads: the file starts with \"" +
                 printable(start, 4) + "\", not EF2!, FAKK or IBSP";
    return read;
}

CompiledMapRead readCompiledMap(std::string_view bytes) {
    MemoryBytes memory(bytes);
    return readCompiledMap(memory);
}

}  // namespace plinthor
