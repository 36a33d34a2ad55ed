/*
 * Builds compiled map files in memory for tests, in layouts that differ in ident, version, header
 * size and where each lump sits. factsOf supplies a layout's numbers. compiledMap packs the
 * shaders, surfaces, fogs, entity text and one filler lump into records, writes a header and a
 * directory of offset and length pairs, and appends each lump's bytes. setLump, lumpOffset and
 * lumpLength then edit or read that directory in place, through the same little-endian helpers and
 * entry positions. entityText makes entity text with worldspawn first.
 */
#include "mapfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace plinthor::testing {

// Quake3, and any value the switch does not list, falls through to the last return; the three FAKK
// layouts differ only in version.
MapLayoutFacts factsOf(MapLayout layout) {
    switch (layout) {
        case MapLayout::Ef2:
            return {"EF2!", 20, 30, true, 0, 76, 5, 132, 14, 16};
        case MapLayout::Fakk12:
            return {"FAKK", 12, 20, true, 0, 76, 3, 108, 12, 14};
        case MapLayout::Fakk19:
            return {"FAKK", 19, 20, true, 0, 76, 3, 108, 12, 14};
        case MapLayout::Fakk42:
            return {"FAKK", 42, 20, true, 0, 76, 3, 108, 12, 14};
        case MapLayout::Quake3:
            break;
    }
    return {"IBSP", 46, 17, false, 1, 72, 13, 104, 12, 0};
}

namespace {

// Writes value little-endian into four bytes that must already exist from at to at+3, so
// 0x12345678 becomes 78 56 34 12.
void putInt(QByteArray& bytes, int at, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
}

// Reads the four bytes back in the same order; copying the unsigned bits into the signed result
// turns bytes FF FF FF FF into -1.
std::int32_t intAt(const QByteArray& bytes, int at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        u |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    }
    std::int32_t value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

// A fixed 64-byte name field: shorter names are padded with zero bytes, and longer ones are cut at
// 64 with no terminating zero.
QByteArray name64(const std::string& name) {
    QByteArray bytes(64, '\0');
    std::memcpy(bytes.data(), name.data(), std::min<std::size_t>(name.size(), 64));
    return bytes;
}

// The directory follows the 4-byte ident and 4-byte version, plus a 4-byte checksum where the
// layout has one, with 8 bytes per lump. Lump 2 sits at 28 with a checksum and at 24 without.
int lumpEntry(MapLayout layout, int lump) {
    const MapLayoutFacts facts = factsOf(layout);
    return 8 + (facts.checksum ? 4 : 0) + lump * 8;
}

}  // namespace

QByteArray compiledMap(MapLayout layout, const MapContents& contents) {
    const MapLayoutFacts facts = factsOf(layout);
    std::vector<QByteArray> lumps(static_cast<std::size_t>(facts.lumps));
    for (const std::string& shader : contents.shaders) {
        QByteArray record = name64(shader);
        record.append(facts.shaderRecordBytes - 64, '\x01');  // flags
        lumps[static_cast<std::size_t>(facts.shaders)] += record;
    }
    for (std::int32_t shader : contents.surfaces) {
        QByteArray record(facts.surfaceRecordBytes, '\x02');
        putInt(record, 0, shader);
        lumps[static_cast<std::size_t>(facts.surfaces)] += record;
    }
    for (const std::string& fog : contents.fogs) {
        QByteArray record = name64(fog);
        record.append(8, '\x03');
        lumps[static_cast<std::size_t>(facts.fogs)] += record;
    }
    // The entity text ends with a zero byte, so its lump length counts that byte too.
    lumps[static_cast<std::size_t>(facts.entities)] =
        QByteArray::fromStdString(contents.entities) + '\0';
    // One more lump gets otherLumpBytes of filler, at index 2 in Quake3 and at index 1 in the
    // other layouts.
    const int other = layout == MapLayout::Quake3 ? 2 : 1;
    lumps[static_cast<std::size_t>(other)] = QByteArray(contents.otherLumpBytes, '\x7F');

    QByteArray map(facts.headerBytes(), '\0');
    std::memcpy(map.data(), facts.ident, 4);
    putInt(map, 4, facts.version);
    if (facts.checksum) {
        putInt(map, 8, 0x12345678);
    }
    std::vector<int> order(lumps.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    // Bytes are appended in index order, or last index first when lumpsReversed is set; either way
    // the directory keeps one entry per index, pointing at where that lump's bytes were put.
    if (contents.lumpsReversed) {
        std::reverse(order.begin(), order.end());
    }
    for (int lump : order) {
        const QByteArray& bytes = lumps[static_cast<std::size_t>(lump)];
        // A lump's offset is the map's size just before its bytes are appended, so it points past
        // the header; an empty lump gets offset 0 and length 0.
        putInt(map, lumpEntry(layout, lump), bytes.isEmpty() ? 0 : static_cast<int>(map.size()));
        putInt(map, lumpEntry(layout, lump) + 4, static_cast<int>(bytes.size()));
        map += bytes;
    }
    return map;
}

// Overwrites a lump's directory entry directly, with no check against the map's size or the lump's
// bytes.
void setLump(QByteArray& map, MapLayout layout, int lump, std::int32_t offset,
             std::int32_t length) {
    putInt(map, lumpEntry(layout, lump), offset);
    putInt(map, lumpEntry(layout, lump) + 4, length);
}

std::int32_t lumpOffset(const QByteArray& map, MapLayout layout, int lump) {
    return intAt(map, lumpEntry(layout, lump));
}

std::int32_t lumpLength(const QByteArray& map, MapLayout layout, int lump) {
    return intAt(map, lumpEntry(layout, lump) + 4);
}

// Worldspawn always comes first; each inner vector becomes one more braced entity with one quoted
// key and value per line, written as given.
std::string entityText(const std::vector<std::vector<std::pair<std::string, std::string>>>& rest) {
    std::string text = "{\n\"classname\" \"worldspawn\"\n}\n";
    for (const auto& entity : rest) {
        text += "{\n";
        for (const auto& [key, value] : entity) {
            text += "\"" + key + "\" \"" + value + "\"\n";
        }
        text += "}\n";
    }
    return text;
}

}  // namespace plinthor::testing
