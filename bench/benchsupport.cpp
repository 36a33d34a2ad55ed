/*
 * Builds the benchmark's test data: TGA pictures generated pixel by pixel, and one shared game
 * data folder of archives and loose files inside a temporary directory. tgaPicture writes the
 * 18-byte header, the pixel rows and the footer. makeGameFolder fills the folder through
 * writeArchive and writeLooseFile and stops at the first failure. benchGameFolder runs it at most
 * once per process and keeps the folder and any failure message until the process ends.
 */
#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace plinthor::bench {

namespace {

void appendPixel(QByteArray& bytes, int x, int y) {
    // Four bytes per pixel with alpha always 255; x and y wrap at 256 once they exceed 255.
    const char pixel[] = {static_cast<char>(x), static_cast<char>(y), static_cast<char>(x ^ y),
                          static_cast<char>(255)};
    bytes.append(pixel, sizeof pixel);
}

// Each row in packets of 32 pixels: a run of one colour, then 32 raw pixels, in turn.
void appendRunLengthRow(QByteArray& bytes, int width, int y) {
    constexpr int kPacket = 32;
    // Even packets are runs and odd packets are raw, so a 2048-wide row has 64 packets: 32
    // one-pixel runs and 32 raw packets of 32 pixels.
    for (int x = 0, packet = 0; x < width; x += kPacket, ++packet) {
        // The last packet is shorter when the width is not a multiple of 32; a width of 40 gives
        // 32 then 8.
        const int count = std::min(kPacket, width - x);
        if (packet % 2 == 0) {
            // The high bit marks a run and the low bits hold count minus one, so a run of 32 is
            // 0x9F.
            bytes.append(static_cast<char>(0x80 | (count - 1)));
            appendPixel(bytes, x / kPacket, y);
        } else {
            bytes.append(static_cast<char>(count - 1));
            for (int i = 0; i < count; ++i) {
                appendPixel(bytes, x + i, y);
            }
        }
    }
}

bool writeLooseFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The folder described in the header, under root; why not, when it could not be made.
std::string makeGameFolder(const QString& base) {
    if (!QDir().mkpath(base + QStringLiteral("/mapshots"))) {
        return "the folders could not be made";
    }
    const QByteArray filler(48, 'x');
    for (int a = 0; a < 6; ++a) {
        std::vector<std::pair<std::string, QByteArray>> entries;
        entries.reserve(20000);
        for (int e = 0; e < 20000; ++e) {
            entries.emplace_back("textures/pak" + std::to_string(a) + "/set" +
                                     std::to_string(e / 100) + "/wall" + std::to_string(e) + ".tga",
                                 filler);
        }
        if (a == 0) {
            // Replaces the last entry rather than adding one, so pak0 still holds 20,000 entries
            // with the picture at the end.
            entries.back() = {std::string("mapshots/") + kBenchMapshotFile, tgaPicture(256, 256)};
        }
        const QString name = QStringLiteral("/pak%1.pk3").arg(a);
        if (!writeArchive(base + name, entries, true)) {
            return "pak" + std::to_string(a) + ".pk3 could not be written";
        }
    }
    for (int a = 0; a < 40; ++a) {
        std::vector<std::pair<std::string, QByteArray>> entries;
        const std::string map = "dm_user" + std::to_string(a);
        entries.emplace_back("maps/" + map + ".bsp", filler);
        entries.emplace_back("maps/" + map + ".mni", filler);
        // The map and its .mni count toward the 30, so 28 textures follow.
        for (int e = 0; entries.size() < 30; ++e) {
            entries.emplace_back("textures/" + map + "/wall" + std::to_string(e) + ".tga", filler);
        }
        const QString name = QStringLiteral("/zz_user%1.pk3").arg(a, 2, 10, QLatin1Char('0'));
        if (!writeArchive(base + name, entries, true)) {
            return "the small archives could not be written";
        }
    }
    for (int i = 0; i < 2500; ++i) {
        if (!writeLooseFile(base + QStringLiteral("/note%1.txt").arg(i, 4, 10, QLatin1Char('0')),
                            filler) ||
            !writeLooseFile(
                base + QStringLiteral("/mapshots/dm_pack%1.tga").arg(i, 4, 10, QLatin1Char('0')),
                filler)) {
            return "the loose files could not be written";
        }
    }
    // An empty message means success, which benchGameFolder tests with empty().
    return {};
}

}  // namespace

QByteArray tgaPicture(int width, int height, bool runLength) {
    QByteArray bytes(18, '\0');
    bytes[2] = runLength ? 10 : 2;  // true colour, run-length encoded or not
    // Width and height are 16-bit little-endian, so 2048 is stored as 0x00, 0x08.
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;  // eight alpha bits, rows from the bottom
    // Raw pixel bytes plus room for the run-length packet headers, plus 26 for the footer: 8 zero
    // bytes, 17 signature characters and one NUL.
    bytes.reserve(bytes.size() + qsizetype{width} * height * 4 + height * width / 8 + 26);
    for (int y = 0; y < height; ++y) {
        if (runLength) {
            appendRunLengthRow(bytes, width, y);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            appendPixel(bytes, x, y);
        }
    }
    bytes.append(8, '\0');
    bytes.append("TRUEVISION-XFILE.");
    bytes.append('\0');
    return bytes;
}

const QString* benchGameFolder(std::string* problem) {
    struct Made {
        QTemporaryDir root;
        QString base;
        std::string problem;
    };
    // A function-local static is built once, even across threads; holding the QTemporaryDir keeps
    // the folder until exit, and a failure is remembered instead of retried.
    static const std::unique_ptr<Made> made = [] {
        auto folder = std::make_unique<Made>();
        folder->base = folder->root.filePath(QStringLiteral("base"));
        folder->problem = folder->root.isValid() ? makeGameFolder(folder->base)
                                                 : "no temporary folder could be made";
        return folder;
    }();
    if (!made->problem.empty()) {
        *problem = made->problem;
        return nullptr;
    }
    return &made->base;
}

}  // namespace plinthor::bench
