#pragma once

// The files the benchmarks' game data folders hold: .pk3 archives written through libzip, and
// compiled maps.

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace plinthor::bench {

// Writes a .pk3 archive, every entry deflated or, with stored, kept as it is; false when it could
// not.
bool writeArchive(const QString& path,
                  const std::vector<std::pair<std::string, QByteArray>>& entries,
                  bool stored = false);

// Writes the bytes to the file, making its folders; false when it could not.
bool writeFile(const QString& path, const QByteArray& bytes);

// An EF2! map: 30 lumps; shaders (lump 0, 76 bytes), surfaces (5, 132), fogs (14, 72),
// entities (16); lightmaps (lump 2) of 4 MB that nothing reads.
QByteArray ef2Map(const std::vector<std::string>& shaders, const std::vector<int>& surfaces,
                  const std::vector<std::string>& fogs, const std::string& entities);

}  // namespace plinthor::bench
