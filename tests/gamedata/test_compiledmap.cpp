// The compiled map's reader: the three layouts of the engine family, the shaders of drawn
// surfaces and fogs and nothing else, and every lie of a damaged file refused with its reason.

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/compiledmap.h"
#include "mapfixtures.h"

namespace plinthor {
namespace {

using testing::compiledMap;
using testing::factsOf;
using testing::MapContents;
using testing::MapLayout;

// Views the bytes as a string_view without copying them and hands them to the in-memory overload
// of readCompiledMap; the tests with CountedBytes call the overload that takes a CompiledMapBytes
// source instead.
CompiledMapRead readBytes(const QByteArray& bytes) {
    return readCompiledMap(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

MapContents sampleContents() {
    MapContents contents;
    // A shader only brush sides name (the clip) and one named twice in different cases.
    contents.shaders = {"textures/a/floor", "common/clip", "textures/a/wall", "TEXTURES/A/FLOOR"};
    // Each value is a surface's shader index: surfaces 0 and 2 use the floor, surface 1 the wall,
    // and surface 3 the upper-case floor. That gives the floor three surfaces from surface 0 and
    // the wall one from surface 1, and leaves the clip with none.
    contents.surfaces = {0, 2, 0, 3};
    // Fog 0 names the mist, which no surface uses, and fog 1 names the wall, so the wall is
    // counted both as drawn and as a fog's.
    contents.fogs = {"textures/fog/mist", "textures/a/wall"};
    contents.entities = "{\n\"classname\" \"worldspawn\"\n}\n";
    // Filler for lumps the reader skips; the reading-order test raises it to 1 MiB to show those
    // bytes are never fetched.
    contents.otherLumpBytes = 100;
    return contents;
}

// One layout to build, with the kind and version the reader must report for it; reversed writes
// the lumps with contentsLumpsReversed set, so lump order and file order differ.
struct LayoutCase {
    MapLayout layout;
    CompiledMapKind kind;
    int version;
    bool reversed;
};

TEST(CompiledMap, ReadsEveryLayoutOfTheEngineFamily) {
    // FAKK is read at three versions and the others at one each; the reversed cases show the
    // reader finds lumps by their offsets, not by where they lie in the file.
    const LayoutCase cases[] = {
        {MapLayout::Ef2, CompiledMapKind::Ef2, 20, false},
        {MapLayout::Ef2, CompiledMapKind::Ef2, 20, true},
        {MapLayout::Fakk12, CompiledMapKind::Fakk, 12, false},
        {MapLayout::Fakk19, CompiledMapKind::Fakk, 19, true},
        {MapLayout::Fakk42, CompiledMapKind::Fakk, 42, false},
        {MapLayout::Quake3, CompiledMapKind::Quake3, 46, false},
        {MapLayout::Quake3, CompiledMapKind::Quake3, 46, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::string(factsOf(c.layout).ident) + " " + std::to_string(c.version) +
                     (c.reversed ? " reversed" : ""));
        MapContents contents = sampleContents();
        contents.lumpsReversed = c.reversed;
        const CompiledMapRead read = readBytes(compiledMap(c.layout, contents));
        ASSERT_TRUE(read.map) << read.error;
        const CompiledMap& map = *read.map;
        EXPECT_EQ(map.kind, c.kind);
        EXPECT_EQ(map.version, c.version);
        // The record counts are raw, so the clip and both spellings of the floor count here, while
        // map.shaders below holds the merged three.
        EXPECT_EQ(map.shaderRecords, 4);
        EXPECT_EQ(map.surfaceRecords, 4);
        EXPECT_EQ(map.fogRecords, 2);
        EXPECT_EQ(map.entities, contents.entities);
        // The clip draws nothing; the floor's two spellings are one shader of three surfaces;
        // the wall is drawn and a fog's too; the mist only a fog's.
        ASSERT_EQ(map.shaders.size(), 3u);
        EXPECT_EQ(map.shaders[0].name, "textures/a/floor");
        EXPECT_EQ(map.shaders[0].firstSurface, 0);
        EXPECT_EQ(map.shaders[0].surfaces, 3);
        EXPECT_EQ(map.shaders[0].fogs, 0);
        EXPECT_EQ(map.shaders[1].name, "textures/a/wall");
        EXPECT_EQ(map.shaders[1].firstSurface, 1);
        EXPECT_EQ(map.shaders[1].surfaces, 1);
        EXPECT_EQ(map.shaders[1].firstFog, 1);
        EXPECT_EQ(map.shaders[1].fogs, 1);
        EXPECT_EQ(map.shaders[2].name, "textures/fog/mist");
        EXPECT_EQ(map.shaders[2].surfaces, 0);
        EXPECT_EQ(map.shaders[2].firstFog, 0);
    }
}

TEST(CompiledMap, EmptyLumpsAndTheEntityTextUpToItsNul) {
    MapContents contents;
    contents.entities = std::string("{\n\"classname\" \"worldspawn\"\n}\n");
    QByteArray map = compiledMap(MapLayout::Ef2, contents);
    // Bytes past the NUL are not the text's.
    const auto facts = factsOf(MapLayout::Ef2);
    map.append("garbage");
    testing::setLump(map, MapLayout::Ef2, facts.entities,
                     testing::lumpOffset(map, MapLayout::Ef2, facts.entities),
                     testing::lumpLength(map, MapLayout::Ef2, facts.entities) + 7);
    const CompiledMapRead read = readBytes(map);
    ASSERT_TRUE(read.map) << read.error;
    // With no shaders, surfaces or fogs given, the empty lumps are read without error and yield no
    // shaders.
    EXPECT_TRUE(read.map->shaders.empty());
    EXPECT_EQ(read.map->entities, contents.entities);
}

// One damage done to a map that reads cleanly, and a piece of text the refusal must contain.
struct Lie {
    const char* what;
    MapLayout layout;
    std::function<void(QByteArray&)> damage;
    const char* reason;  // a part of the error
};

TEST(CompiledMap, RefusesEveryLieWithItsReason) {
    const auto ef2 = factsOf(MapLayout::Ef2);
    const auto q3 = factsOf(MapLayout::Quake3);
    const Lie lies[] = {
        {"too short for an ident", MapLayout::Ef2, [](QByteArray& m) { m.truncate(5); },
         "5 bytes long, too short for a compiled map"},
        {"an unknown ident", MapLayout::Ef2, [](QByteArray& m) { m.replace(0, 4, "RBSP"); },
         "starts with \"RBSP\", not EF2!, FAKK or IBSP"},
        {"an ident of bytes", MapLayout::Ef2,
         [](QByteArray& m) { m.replace(0, 4, QByteArray("\x00\x01\xFFZ", 4)); },
         "starts with \"\\x00\\x01\\xFFZ\""},
        {"EF2! of another version", MapLayout::Ef2, [](QByteArray& m) { m[4] = 19; },
         "of the kind EF2!, but of version 19, which is not read (only 20)"},
        {"FAKK of another version", MapLayout::Fakk12, [](QByteArray& m) { m[4] = 20; },
         "version 20, which is not read (only 12, 19, 42)"},
        {"IBSP of another version", MapLayout::Quake3, [](QByteArray& m) { m[4] = 47; },
         "of the kind IBSP, but of version 47"},
        {"a header cut short", MapLayout::Ef2, [](QByteArray& m) { m.truncate(100); },
         "100 bytes long, shorter than the 252-byte header"},
        {"a header of FAKK cut short", MapLayout::Fakk19, [](QByteArray& m) { m.truncate(171); },
         "shorter than the 172-byte header"},
        {"a file cut short", MapLayout::Ef2, [](QByteArray& m) { m.chop(3); },
         "runs past the end of the file"},
        {"a lump that claims 2 GiB", MapLayout::Ef2,
         [&](QByteArray& m) {
             // 0x7FFFFFF8 / 132 * 132 is 2,147,483,580, a whole number of 132-byte surface
             // records, so only the end-of-file check can refuse it. Starting at 300, its end
             // would be 2,147,483,880, beyond what a 32-bit int holds.
             testing::setLump(m, MapLayout::Ef2, ef2.surfaces, 300, 0x7FFFFFF8 / 132 * 132);
         },
         "the surfaces lump (lump 5) runs past the end of the file"},
        {"a lump no one reads that runs past the end", MapLayout::Ef2,
         [](QByteArray& m) { testing::setLump(m, MapLayout::Ef2, 7, 260, 1 << 20); },
         "lump 7 runs past the end of the file"},
        {"a lump inside the header", MapLayout::Ef2,
         [&](QByteArray& m) { testing::setLump(m, MapLayout::Ef2, ef2.shaders, 12, 76); },
         "the shaders lump (lump 0) starts at byte 12, inside the header, which ends at byte 252"},
        {"a negative offset", MapLayout::Quake3,
         [&](QByteArray& m) { testing::setLump(m, MapLayout::Quake3, q3.fogs, -72, 72); },
         "the fogs lump (lump 12) starts at a negative offset"},
        {"a negative length", MapLayout::Ef2,
         [&](QByteArray& m) { testing::setLump(m, MapLayout::Ef2, ef2.entities, 300, -1); },
         "the entities lump (lump 16) has a negative length"},
        {"shaders of a size no records make", MapLayout::Ef2,
         [&](QByteArray& m) {
             // 75 is one byte short of a single 76-byte EF2 shader record.
             testing::setLump(m, MapLayout::Ef2, ef2.shaders,
                              testing::lumpOffset(m, MapLayout::Ef2, ef2.shaders), 75);
         },
         "the shaders lump (lump 0) holds 75 bytes, not a whole number of 76-byte records"},
        {"IBSP shaders as EF2's", MapLayout::Quake3,
         [&](QByteArray& m) {
             // 76 bytes is one EF2 shader record, but IBSP shader records are 72 bytes, so the
             // size alone is refused.
             testing::setLump(m, MapLayout::Quake3, q3.shaders,
                              testing::lumpOffset(m, MapLayout::Quake3, q3.shaders), 76);
         },
         "not a whole number of 72-byte records"},
        {"surfaces of a size no records make", MapLayout::Fakk42,
         [&](QByteArray& m) {
             // In this layout the surfaces are lump 3 with 108-byte records; 132 bytes, EF2's
             // surface size, is not a multiple of 108.
             testing::setLump(m, MapLayout::Fakk42, 3, testing::lumpOffset(m, MapLayout::Fakk42, 3),
                              132);
         },
         "the surfaces lump (lump 3) holds 132 bytes, not a whole number of 108-byte records"},
        {"a surface of a shader the map lacks", MapLayout::Ef2,
         [&](QByteArray& m) {
             const int surfaces = testing::lumpOffset(m, MapLayout::Ef2, ef2.surfaces);
             // Surface records are 132 bytes, so this is the first byte of surface 1, whose shader
             // index was 2; the error shows that byte sets the index, and 9 lies beyond the four
             // shader records.
             m[surfaces + 132] = 9;
         },
         "surface 1 uses shader 9, but the map has 4 shaders"},
        {"a surface of a negative shader", MapLayout::Ef2,
         [&](QByteArray& m) {
             const int surfaces = testing::lumpOffset(m, MapLayout::Ef2, ef2.surfaces);
             // Four 0xFF bytes make surface 0's shader index -1, refused just as an index past the
             // end is.
             m.replace(surfaces, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
         },
         "surface 0 uses shader -1"},
        {"a shader's name without its end", MapLayout::Ef2,
         [&](QByteArray& m) {
             const int shaders = testing::lumpOffset(m, MapLayout::Ef2, ef2.shaders);
             // 76 * 2 is the start of shader 2's record, and 64 'x' bytes fill its name with no
             // NUL to end it.
             m.replace(shaders + 76 * 2, 64, QByteArray(64, 'x'));
         },
         "the name of shader 2 has no end within its 64 bytes"},
        {"a fog's name without its end", MapLayout::Quake3,
         [&](QByteArray& m) {
             const int fogs = testing::lumpOffset(m, MapLayout::Quake3, q3.fogs);
             // The first fog record's 64-byte shader name is overwritten with 'x' bytes, leaving
             // it without a NUL.
             m.replace(fogs, 64, QByteArray(64, 'x'));
         },
         "the shader name of fog 0 has no end within its 64 bytes"},
    };
    for (const Lie& lie : lies) {
        SCOPED_TRACE(lie.what);
        QByteArray map = compiledMap(lie.layout, sampleContents());
        // The undamaged map must read first, so any refusal that follows comes from the damage
        // alone.
        ASSERT_TRUE(readBytes(map).map);
        lie.damage(map);
        const CompiledMapRead read = readBytes(map);
        EXPECT_FALSE(read.map);
        // The reason need only appear in the error, so the message may carry more, such as the
        // file's kind.
        EXPECT_NE(read.error.find(lie.reason), std::string::npos) << read.error;
    }
}

TEST(CompiledMap, RefusesMoreThanTheGameTakes) {
    MapContents many;
    // 0x401 is 1025 shader records, one more than the 1024 the error names.
    many.shaders.assign(0x401, "textures/a/floor");
    CompiledMapRead read = readBytes(compiledMap(MapLayout::Ef2, many));
    EXPECT_FALSE(read.map);
    EXPECT_NE(read.error.find("1025 shaders, more than the 1024"), std::string::npos) << read.error;

    MapContents large;
    // A text of kLargestEntityText spaces; the refusal names its length as 4194305 bytes.
    large.entities = std::string(kLargestEntityText, ' ');
    read = readBytes(compiledMap(MapLayout::Ef2, large));
    EXPECT_FALSE(read.map);
    EXPECT_NE(read.error.find("the entity text is 4194305 bytes long"), std::string::npos)
        << read.error;
}

// Counts what is read, and stands for a file of the size stated without holding its bytes.
class CountedBytes : public CompiledMapBytes {
  public:
    // The size reported is the one stated, however few bytes are held, so the reader can be shown
    // a file far larger than memory holds.
    CountedBytes(QByteArray start, std::int64_t size) : start_(std::move(start)), size_(size) {}
    std::int64_t size() const override { return size_; }
    bool read(std::int64_t offset, char* into, std::size_t length, std::string* error) override {
        // Asking past the stated size fails the test but still carries on, so one bad request does
        // not hide the later ones.
        EXPECT_LE(offset + static_cast<std::int64_t>(length), size_);
        read_ += static_cast<std::int64_t>(length);
        reads_.emplace_back(offset, length);
        // A request inside the stated size but past the held bytes fails with this error, which
        // the chunked test expects the reader to return unchanged.
        if (offset + static_cast<std::int64_t>(length) > start_.size()) {
            *error = "past what the test holds";
            return false;
        }
        std::memcpy(into, start_.constData() + offset, length);
        return true;
    }
    std::int64_t bytesRead() const { return read_; }
    const std::vector<std::pair<std::int64_t, std::size_t>>& reads() const { return reads_; }

  private:
    QByteArray start_;
    std::int64_t size_;
    std::int64_t read_ = 0;
    // Each request as (offset, length), in the order made.
    std::vector<std::pair<std::int64_t, std::size_t>> reads_;
};

TEST(CompiledMap, ReadsOnlyTheLumpsItNeedsInTheOrderTheyLie) {
    MapContents contents = sampleContents();
    contents.otherLumpBytes = 1 << 20;  // lightmaps, say, which nothing here needs
    contents.lumpsReversed = true;
    const QByteArray map = compiledMap(MapLayout::Ef2, contents);
    CountedBytes bytes(map, map.size());
    const CompiledMapRead read = readCompiledMap(bytes);
    ASSERT_TRUE(read.map) << read.error;
    // Far below the 1 MiB of filler, so the skipped lumps were never fetched.
    EXPECT_LT(bytes.bytesRead(), 2000);
    // With the lumps written in reverse, offsets that never go down show the reader orders its
    // reads by position in the file, not by lump number.
    for (std::size_t i = 1; i < bytes.reads().size(); ++i) {
        EXPECT_GE(bytes.reads()[i].first, bytes.reads()[i - 1].first) << "read " << i;
    }
}

TEST(CompiledMap, ReadsAHugeLumpAChunkAtATime) {
    // The surfaces claim 130 MB of a file that says it is that large, but holds only the start:
    // the reader asks for a chunk, finds nothing there, and stops, having set nothing aside for
    // the rest.
    MapContents contents = sampleContents();
    QByteArray map = compiledMap(MapLayout::Ef2, contents);
    const auto facts = factsOf(MapLayout::Ef2);
    // 1,000,000 surface records of 132 bytes, 132,000,000 bytes, which still fits the int32 length
    // field.
    const std::int64_t claimed = std::int64_t{1000000} * 132;
    // The lump starts just after the held bytes, so its first chunk already lies past what
    // CountedBytes holds.
    testing::setLump(map, MapLayout::Ef2, facts.surfaces, static_cast<std::int32_t>(map.size()),
                     static_cast<std::int32_t>(claimed));
    // The stated size covers the whole claimed lump, so the end-of-file check passes and only the
    // read itself fails.
    CountedBytes bytes(map, map.size() + claimed);
    const CompiledMapRead read = readCompiledMap(bytes);
    EXPECT_FALSE(read.map);
    EXPECT_EQ(read.error, "past what the test holds");
    for (const auto& [offset, length] : bytes.reads()) {
        // Each request is at most 64 KiB, so the reader never sets aside a buffer sized by a
        // lump's claimed length.
        EXPECT_LE(length, 64u * 1024u);
    }
}

}  // namespace
}  // namespace plinthor
