/*
 * Builds the files the benchmarks' game data folders hold: zip archives through libzip, plain
 * files with their folders made, and EF2! map bytes. ef2Map fills each lump with fixed-size
 * records, then writes a header (magic, two ints, 30 offset/length pairs) followed by the lumps in
 * the same order.
 */
#include "benchfiles.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plinthor::bench {

namespace {

// Least significant byte first, so 20 becomes 14 00 00 00.
void putInt(QByteArray& bytes, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.append(static_cast<char>((u >> (8 * i)) & 0xFF));
    }
}

}  // namespace

bool writeArchive(const QString& path,
                  const std::vector<std::pair<std::string, QByteArray>>& entries, bool stored) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        // With freep 0 the source reads straight from bytes without owning it, so entries must
        // stay alive until zip_close, which does the writing.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 ||
            (stored && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                ZIP_CM_STORE, 0) != 0)) {
            // Only a source that zip_file_add refused is still ours to free; an added one belongs
            // to the archive and goes with zip_discard.
            if (index < 0) {
                zip_source_free(source);
            }
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ef2Map(const std::vector<std::string>& shaders, const std::vector<int>& surfaces,
                  const std::vector<std::string>& fogs, const std::string& entities) {
    std::vector<QByteArray> lumps(30);
    for (const std::string& shader : shaders) {
        QByteArray record(76, '\0');
        // At most 63 bytes are copied, so the 76-byte record keeps at least one zero byte after
        // the name.
        std::memcpy(record.data(), shader.data(), std::min<std::size_t>(shader.size(), 63));
        lumps[0] += record;
    }
    for (int shader : surfaces) {
        QByteArray record;
        putInt(record, shader);
        // Shader index plus 128 filler bytes gives the 132-byte surface record.
        record.append(128, '\x01');
        lumps[5] += record;
    }
    for (const std::string& fog : fogs) {
        QByteArray record(72, '\0');
        std::memcpy(record.data(), fog.data(), std::min<std::size_t>(fog.size(), 63));
        lumps[14] += record;
    }
    lumps[16] = QByteArray::fromStdString(entities) + '\0';
    lumps[2] = QByteArray(4 << 20, '\x40');
    QByteArray map("EF2!");
    putInt(map, 20);
    putInt(map, 0);
    // 12 bytes of magic and two ints plus 30 pairs of 8 bytes: the first lump starts at 252.
    const int header = 8 + 4 + 30 * 8;
    int offset = header;
    for (const QByteArray& lump : lumps) {
        // An empty lump gets offset 0, and the running offset does not move past it.
        putInt(map, lump.isEmpty() ? 0 : offset);
        putInt(map, static_cast<std::int32_t>(lump.size()));
        offset += static_cast<int>(lump.size());
    }
    for (const QByteArray& lump : lumps) {
        map += lump;
    }
    return map;
}

}  // namespace plinthor::bench
