/*
 * Builds pictures and files for the picture tests: pattern fills an ARGB image with colours taken
 * from each pixel's position, encoded saves such an image through Qt in a named format, and tga
 * writes an uncompressed TGA by hand with either row order. writeBytes and writeArchive put raw
 * bytes or zip entries on disk, creating any missing parent folders first. Each failure is a gtest
 * assertion, which records the failure and returns from the helper, so the calling test fails but
 * keeps running.
 */
#include "picturefixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plinthor::testing {

namespace {

// TGA header fields are low byte first: 300 becomes 0x2C then 0x01.
void appendLittleEndian16(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>(value & 0xff));
    bytes.append(static_cast<char>((value >> 8) & 0xff));
}

}  // namespace

// Pixel (10, 3) gets red 70, green 39, blue 65 and, with alpha, 255 - 10 = 245; the alpha pattern
// repeats every 200 columns, and without alpha every pixel is opaque.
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
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// The result is an 18-byte header, then the pixels, then a 26-byte footer: eight zero bytes, the
// 17 signature characters and a closing zero.
QByteArray tga(const QImage& image, int bitsPerPixel, bool originTopLeft) {
    QByteArray bytes;
    bytes.append(char(0));  // no image id
    bytes.append(char(0));  // no colour map
    bytes.append(char(2));  // uncompressed true colour
    // The five colour-map specification bytes stay zero because there is no colour map.
    bytes.append(5, char(0));
    appendLittleEndian16(bytes, 0);  // x origin
    appendLittleEndian16(bytes, 0);  // y origin
    appendLittleEndian16(bytes, image.width());
    appendLittleEndian16(bytes, image.height());
    bytes.append(static_cast<char>(bitsPerPixel));
    const int alphaBits = bitsPerPixel == 32 ? 8 : 0;
    // The low bits give alpha bits per pixel and 0x20 marks a top-left origin, so 32 bits with a
    // top-left origin give 0x28.
    bytes.append(static_cast<char>(alphaBits | (originTopLeft ? 0x20 : 0)));
    for (int row = 0; row < image.height(); ++row) {
        // With a bottom-left origin the rows go last first: for height 4, row 0 writes y 3.
        const int y = originTopLeft ? row : image.height() - 1 - row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Each pixel is stored blue, green, red, then alpha only at 32 bits.
            bytes.append(static_cast<char>(qBlue(pixel)));
            bytes.append(static_cast<char>(qGreen(pixel)));
            bytes.append(static_cast<char>(qRed(pixel)));
            if (bitsPerPixel == 32) {
                bytes.append(static_cast<char>(qAlpha(pixel)));
            }
        }
    }
    bytes.append(8, char(0));  // no extension area, no developer directory
    // append(const char*) stops before the terminating zero, so the next line adds that byte
    // itself.
    bytes.append("TRUEVISION-XFILE.");
    bytes.append(char(0));
    return bytes;
}

void writeBytes(const std::string& file, const QByteArray& bytes) {
    const QString name = QString::fromStdString(file);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(name).absolutePath()));
    QFile out(name);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Comparing the written count makes a short write fail the test.
    ASSERT_EQ(out.write(bytes), bytes.size());
}

void writeArchive(const std::string& file, const Entries& entries, bool stored) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath()));
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const auto& [name, bytes] : entries) {
        // With a last argument of 0 libzip neither copies nor frees the bytes; they are read at
        // zip_close, so entries must stay alive until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // A source that zip_file_add rejects still belongs to the caller, so it is freed here and
        // the archive is dropped unwritten.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            FAIL() << "can not add " << name;
        }
        // Stored entries use no compression, so their bytes appear in the archive unchanged.
        if (stored) {
            ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                               ZIP_CM_STORE, 0),
                      0);
        }
    }
    // The archive is only written at zip_close; on failure its reason is printed.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

}  // namespace plinthor::testing
