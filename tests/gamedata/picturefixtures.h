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

// How a TGA picture is laid out: its type (1, 2, 3 colour-mapped, true-colour, grey; 9, 10, 11
// the same run-length encoded), bits a pixel (a colour index, a colour or a grey), and what
// surrounds the pixels.
struct TgaLayout {
    int type = 2;
    int bits = 24;
    int mapBits = 24;  // a colour map entry's bits, for the colour-mapped types
    bool originTopLeft = false;
    bool rightToLeft = false;
    bool imageId = false;
    bool unusedColourMap = false;  // a colour map in a true-colour or grey picture
    bool footer = false;           // the TGA 2.0 footer
};

// The picture in that layout, written byte by byte. Grey pictures take each pixel's red as its
// grey; colour-mapped ones need at most 256 colours (and one index byte) or 65536.
QByteArray tga(const QImage& image, const TgaLayout& layout);

// What a decoder must make of tga(image, layout): the colours the layout can hold, top row first.
QImage tgaExpected(const QImage& image, const TgaLayout& layout);

// Writes the bytes to the file, making its folders.
void writeBytes(const std::string& file, const QByteArray& bytes);

// A .pk3 archive made through libzip, its entries compressed as zip tools do by default or, when
// asked, stored as they are.
void writeArchive(const std::string& file, const Entries& entries, bool stored = false);

// Writes the archive anew with a modification time a minute ahead, as a newer release of it
// would have, so that a directory kept of the old one is seen to be out of date whatever the size.
void rewriteArchive(const std::string& file, const Entries& entries);

}  // namespace plinthor::testing
