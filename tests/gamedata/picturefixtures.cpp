/*
 * Makes pictures and .pk3 archives in memory for the tests and puts them on disk through
 * writeBytes or writeArchive. A picture usually starts as pattern and leaves either through Qt's
 * encoders or as hand-built TGA bytes. The three-argument tga writes true colour only; the
 * TgaLayout one joins tgaHeader, the pixel bytes gathered by tgaPixels from pixelBytes (run-length
 * packed by runLengthRow for types 9 to 11) and an optional footer. Colour-mapped layouts compute
 * one colour list with colourMapOf and pass it to both header and pixels. tgaExpected mirrors the
 * same layout choices to give the image a decoder must return.
 */
#include "picturefixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace plinthor::testing {

namespace {

// Low byte first, as TGA stores its 16-bit fields; 300 gives 0x2C then 0x01.
void appendLittleEndian16(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xff));
    bytes.append(static_cast<char>((value >> 8) & 0xff));
}

// The TGA 2.0 footer.
void appendTgaFooter(QByteArray& bytes) {
    // Two four-byte offsets, both zero.
    bytes.append(8, char(0));  // no extension area, no developer directory
    bytes.append("TRUEVISION-XFILE.");
    // Appending a C string stops before its NUL, so the signature's closing NUL is added by hand,
    // making the footer 26 bytes: 8 + 17 + 1.
    bytes.append(char(0));
}

}  // namespace

// Red, green and blue step by 7, 13 and 5 per column or row, wrapping at 256; (3, 2) is red 21,
// green 26, blue 25. With alpha, it drops by one a column, repeating every 200 columns, so it
// stays within 56 to 255.
QImage pattern(int width, int height, bool withAlpha) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y,
                           qRgba(x * 7 % 256, y * 13 % 256, (x + y) * 5 % 256,
                                 withAlpha ? 255 - x % 200 : 255));
        }
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save is recorded without stopping the test, and whatever was written, perhaps
    // nothing, is returned.
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

QByteArray tga(const QImage& image, int bitsPerPixel, bool originTopLeft) {
    QByteArray bytes;
    bytes.append(char(0));  // no image id
    bytes.append(char(0));  // no colour map
    bytes.append(char(2));  // uncompressed true colour
    // The five colour-map specification bytes, all zero since there is no map.
    bytes.append(5, char(0));
    appendLittleEndian16(bytes, 0);  // x origin
    appendLittleEndian16(bytes, 0);  // y origin
    appendLittleEndian16(bytes, image.width());
    appendLittleEndian16(bytes, image.height());
    // Descriptor byte: the low four bits count alpha bits, 8 for 32-bit pixels, and 0x20 marks a
    // top-left origin; 24-bit pixels drop alpha.
    bytes.append(static_cast<char>(bitsPerPixel));
    const int alphaBits = bitsPerPixel == 32 ? 8 : 0;
    bytes.append(static_cast<char>(alphaBits | (originTopLeft ? 0x20 : 0)));
    for (int row = 0; row < image.height(); ++row) {
        // Without the top-left flag, the file's first row is the picture's bottom row.
        const int y = originTopLeft ? row : image.height() - 1 - row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.append(static_cast<char>(qBlue(pixel)));
            bytes.append(static_cast<char>(qGreen(pixel)));
            bytes.append(static_cast<char>(qRed(pixel)));
            if (bitsPerPixel == 32) {
                bytes.append(static_cast<char>(qAlpha(pixel)));
            }
        }
    }
    appendTgaFooter(bytes);
    return bytes;
}

namespace {

// A colour in 15 or 16 bits: five for each of red, green and blue, blue lowest; the top bit is
// alpha, set: decoders show such pixels opaque either way.
int fiveBitColour(QRgb pixel) {
    // Red goes to bit 10, green to bit 5, blue to bit 0; orange (255, 128, 0) gives 0x8000 |
    // 31<<10 | 16<<5 = 0xFE00.
    return 0x8000 | (qRed(pixel) >> 3) << 10 | (qGreen(pixel) >> 3) << 5 | qBlue(pixel) >> 3;
}

int widenFiveBits(int value) {
    // Scales 0..31 back to 0..255 with truncating division: 31 gives 255, 16 gives 131.
    return value * 255 / 31;
}

// The colour a five-bit pixel decodes to, opaque since no alpha is kept.
QRgb fromFiveBits(QRgb pixel) {
    return qRgb(widenFiveBits(qRed(pixel) >> 3), widenFiveBits(qGreen(pixel) >> 3),
                widenFiveBits(qBlue(pixel) >> 3));
}

// One colour as the file holds it, in bits 15, 16, 24 or 32 (BGR, BGRA).
QByteArray colourBytes(QRgb pixel, int bits) {
    QByteArray bytes;
    // 15 and 16 bits share the two-byte form.
    if (bits <= 16) {
        appendLittleEndian16(bytes, fiveBitColour(pixel));
        return bytes;
    }
    bytes.append(static_cast<char>(qBlue(pixel)));
    bytes.append(static_cast<char>(qGreen(pixel)));
    bytes.append(static_cast<char>(qRed(pixel)));
    if (bits == 32) {
        bytes.append(static_cast<char>(qAlpha(pixel)));
    }
    return bytes;
}

// Run-length packets for one row of pixels, each pixel already in its bytes: runs of two or more
// equal pixels become a repeat packet, the rest raw packets, at most 128 pixels a packet.
QByteArray runLengthRow(const std::vector<QByteArray>& pixels) {
    QByteArray bytes;
    std::size_t i = 0;
    while (i < pixels.size()) {
        std::size_t run = 1;
        // Counts equal pixels from i, stopping at 128, the most that a packet header's seven bits
        // can count.
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i]) {
            ++run;
        }
        if (run >= 2) {
            // Repeat packet: top bit set, count minus one below it, then the pixel once. A A A B C
            // C gives 0x82 A, then 0x00 B as a raw packet, then 0x81 C.
            bytes.append(static_cast<char>(0x80 | (run - 1)));
            bytes.append(pixels[i]);
            i += run;
            continue;
        }
        std::size_t raw = 1;
        // A raw packet stops before any pixel that starts an equal pair, leaving the pair to a
        // repeat packet; in the example B's raw packet stops at the first C.
        while (i + raw < pixels.size() && raw < 128 &&
               !(i + raw + 1 < pixels.size() && pixels[i + raw] == pixels[i + raw + 1])) {
            ++raw;
        }
        // Raw packet: top bit clear, count minus one, then each pixel's bytes.
        bytes.append(static_cast<char>(raw - 1));
        for (std::size_t k = 0; k < raw; ++k) {
            bytes.append(pixels[i + k]);
        }
        i += raw;
    }
    return bytes;
}

// The picture's colours in the reverse order of their first appearance, so an index is never a
// pixel's position.
std::vector<QRgb> colourMapOf(const QImage& image) {
    // A linear search keeps first-appearance order with no ordering on colours needed; pixels P,
    // Q, P, R give P, Q, R, reversed to R, Q, P, so P, first at position 0, gets index 2.
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (std::find(colours.begin(), colours.end(), image.pixel(x, y)) == colours.end()) {
                colours.push_back(image.pixel(x, y));
            }
        }
    }
    std::reverse(colours.begin(), colours.end());
    return colours;
}

// The 18-byte header, the image id and the colour map: all that comes before the pixels.
// colours is the colour map of a colour-mapped picture, empty for the others.
QByteArray tgaHeader(const QImage& image, const TgaLayout& layout,
                     const std::vector<QRgb>& colours) {
    // Types 9 to 11 share their low three bits with 1 to 3, so 9 counts as colour-mapped here.
    const int baseType = layout.type & 7;
    const bool colourMapped = baseType == 1;
    const QByteArray imageId = layout.imageId ? QByteArray("mapshot made by a test") : QByteArray();
    QByteArray bytes;
    // The id's length comes first; the id itself follows the 18 header bytes.
    bytes.append(static_cast<char>(imageId.size()));
    const bool hasMap = colourMapped || layout.unusedColourMap;
    bytes.append(static_cast<char>(hasMap ? 1 : 0));
    bytes.append(static_cast<char>(layout.type));
    // An unused map still declares three entries, filled further down.
    const int mapLength = colourMapped ? static_cast<int>(colours.size()) : hasMap ? 3 : 0;
    appendLittleEndian16(bytes, 0);  // the colour map's first entry
    appendLittleEndian16(bytes, mapLength);
    bytes.append(static_cast<char>(hasMap ? layout.mapBits : 0));
    appendLittleEndian16(bytes, 0);  // x origin
    appendLittleEndian16(bytes, 0);  // y origin
    appendLittleEndian16(bytes, image.width());
    appendLittleEndian16(bytes, image.height());
    bytes.append(static_cast<char>(layout.bits));
    // Alpha bits are 8 for 32-bit true colour, 16-bit grey (grey plus alpha) or 32-bit map
    // entries, and 1 for 16-bit true colour, whose top bit fiveBitColour sets; 0x10 marks
    // right-to-left columns.
    const bool alpha =
        (!colourMapped && (layout.bits == 32 || (baseType == 3 && layout.bits == 16))) ||
        (colourMapped && layout.mapBits == 32);
    const int alphaBits = alpha ? 8 : (!colourMapped && layout.bits == 16) ? 1 : 0;
    bytes.append(static_cast<char>(alphaBits | (layout.originTopLeft ? 0x20 : 0) |
                                   (layout.rightToLeft ? 0x10 : 0)));
    bytes.append(imageId);
    if (colourMapped) {
        for (const QRgb colour : colours) {
            bytes.append(colourBytes(colour, layout.mapBits));
        }
    } else if (hasMap) {
        // Three entries of whole bytes each: 15 or 16 bits take two bytes, so six filler bytes; 24
        // bits take nine.
        bytes.append(QByteArray(3 * ((layout.mapBits + 7) / 8), char(0x5a)));
    }
    return bytes;
}

// One pixel as the layout holds it: its index in colours, its grey (and alpha in 16 bits), or
// its colour.
QByteArray pixelBytes(QRgb pixel, const TgaLayout& layout, const std::vector<QRgb>& colours) {
    const int baseType = layout.type & 7;
    QByteArray value;
    if (baseType == 1) {
        // colours comes from this same picture, so each pixel is found; one index byte covers at
        // most 256 colours.
        const auto index = std::find(colours.begin(), colours.end(), pixel) - colours.begin();
        if (layout.bits == 8) {
            value.append(static_cast<char>(index));
        } else {
            appendLittleEndian16(value, static_cast<int>(index));
        }
    } else if (baseType == 3) {
        // Grey is taken from the red channel alone.
        value.append(static_cast<char>(qRed(pixel)));
        if (layout.bits == 16) {
            value.append(static_cast<char>(qAlpha(pixel)));
        }
    } else {
        value = colourBytes(pixel, layout.bits);
    }
    return value;
}

// The pixels, a row at a time from the origin's corner, run-length encoded for types 9 to 11.
QByteArray tgaPixels(const QImage& image, const TgaLayout& layout,
                     const std::vector<QRgb>& colours) {
    QByteArray bytes;
    for (int row = 0; row < image.height(); ++row) {
        // Rows go bottom-up unless the origin is top-left, columns right-to-left when that flag is
        // set, matching the descriptor bits tgaHeader writes.
        const int y = layout.originTopLeft ? row : image.height() - 1 - row;
        std::vector<QByteArray> pixels;
        for (int column = 0; column < image.width(); ++column) {
            const int x = layout.rightToLeft ? image.width() - 1 - column : column;
            pixels.push_back(pixelBytes(image.pixel(x, y), layout, colours));
        }
        // Each row is packed on its own, so no packet spans two rows.
        if (layout.type >= 9) {
            bytes.append(runLengthRow(pixels));
        } else {
            for (const QByteArray& value : pixels) {
                bytes.append(value);
            }
        }
    }
    return bytes;
}

}  // namespace

QByteArray tga(const QImage& image, const TgaLayout& layout) {
    // Only colour-mapped layouts get a colour list; header and pixels receive the same one, so
    // each index points at the map entry written for it.
    const std::vector<QRgb> colours =
        (layout.type & 7) == 1 ? colourMapOf(image) : std::vector<QRgb>();
    QByteArray bytes = tgaHeader(image, layout, colours);
    bytes.append(tgaPixels(image, layout, colours));
    if (layout.footer) {
        appendTgaFooter(bytes);
    }
    return bytes;
}

QImage tgaExpected(const QImage& image, const TgaLayout& layout) {
    const int baseType = layout.type & 7;
    // A colour-mapped picture shows its map entries' depth, not its index size.
    const int colourBits = baseType == 1 ? layout.mapBits : layout.bits;
    QImage expected(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            QRgb shown = pixel;
            // Grey shows red in all three channels, keeping alpha only in 16-bit grey.
            if (baseType == 3) {
                shown = qRgba(qRed(pixel), qRed(pixel), qRed(pixel),
                              layout.bits == 16 ? qAlpha(pixel) : 255);
            } else if (colourBits <= 16) {
                // Five-bit colour, e.g. (200, 100, 50, alpha 128) shows as (205, 98, 49), opaque.
                shown = fromFiveBits(pixel);
            } else if (colourBits == 24) {
                // 24 bits keep the colour and lose alpha; 32 bits pass unchanged. Coordinates
                // follow the source image, so the result is top row first whatever the layout's
                // origin.
                shown = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
            }
            expected.setPixel(x, y, shown);
        }
    }
    return expected;
}

void writeBytes(const std::string& file, const QByteArray& bytes) {
    const QString name = QString::fromStdString(file);
    // An ASSERT failure returns from this void function, so nothing is written when the folder can
    // not be made.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(name).absolutePath()));
    QFile out(name);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The whole buffer must be written, or the test fails.
    ASSERT_EQ(out.write(bytes), bytes.size());
}

void writeArchive(const std::string& file, const Entries& entries, bool stored) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath()));
    int error = 0;
    // ZIP_TRUNCATE empties an existing file, so writing again replaces the archive instead of
    // adding to it.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const auto& [name, bytes] : entries) {
        // The 0 tells libzip not to free the buffer; libzip reads it when the archive is closed,
        // so the entries, held by reference, must stay alive until zip_close below.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // A source is freed here only when adding fails; once added, the archive owns it.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            FAIL() << "can not add " << name;
        }
        // Stored entries keep their bytes as they are; otherwise libzip's default compression
        // applies.
        if (stored) {
            ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                               ZIP_CM_STORE, 0),
                      0);
        }
    }
    // Closing writes the archive; on failure the archive stays open, so its error text can still
    // be read.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

void rewriteArchive(const std::string& file, const Entries& entries) {
    writeArchive(file, entries);
    QFile archive(QString::fromStdString(file));
    // setFileTime works only on an open file, hence the open first.
    ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
    // A minute past now, so the time differs from the one the write just gave the file.
    ASSERT_TRUE(archive.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                    QFileDevice::FileModificationTime));
}

}  // namespace plinthor::testing
