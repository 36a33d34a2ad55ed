#pragma once

// Pictures and .pk3 archives that the mapshot tests make for themselves.

#include <QByteArray>
#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace plinthor::testing {

using Entries = std::vector<std::pair<std::string, QByteArray>>;

// Every pixel differs from its neighbours, so a picture read upside down or shifted shows.
QImage pattern(int width, int height, bool withAlpha);

// The picture in one of Qt's formats ("PNG", "JPG").
QByteArray encoded(const QImage& image, const char* format);

// An uncompressed true-colour TGA: the 18-byte header, BGR(A) pixels from the origin corner, and
// the TGA 2.0 footer, without which Qt's reader refuses the file.
QByteArray tga(const QImage& image, int bitsPerPixel, bool originTopLeft);

// Writes the bytes to the file, making its folders.
void writeBytes(const std::string& file, const QByteArray& bytes);

// A .pk3 archive made through libzip, its entries compressed as zip tools do by default or, when
// asked, stored as they are.
void writeArchive(const std::string& file, const Entries& entries, bool stored = false);

}  // namespace plinthor::testing
