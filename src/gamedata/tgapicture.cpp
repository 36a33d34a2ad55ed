/*
 * Decodes a TGA file into a QImage, checking the file before stb_image sees it. decodeTga reads
 * the 18-byte header and refuses kinds and sizes it does not take with headerProblem. It then
 * walks the pixel data with pixelDataProblem, so a cut-off file or a colour index past the map is
 * refused rather than shown wrong. Next it drops a colour map stb_image would misread, and wraps
 * stb_image's buffer in a QImage that frees it through stb. Every refusal sets a reason and
 * returns an empty image.
 */
#include "gamedata/tgapicture.h"

#include <stb/stb_image.h>

#include <optional>

namespace plinthor {

namespace {

constexpr int kHeaderBytes = 18;

// The run-length bit is added to a base type: 9, 10 and 11 are 1, 2 and 3 stored in packets.
enum TgaType { kColourMapped = 1, kTrueColour = 2, kGrey = 3, kRunLength = 8 };

struct TgaHeader {
    int idLength = 0;
    int mapType = 0;
    int type = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapBits = 0;
    int width = 0;
    int height = 0;
    int bits = 0;
    int descriptor = 0;

    int baseType() const { return type & ~kRunLength; }
    bool runLength() const { return (type & kRunLength) != 0; }
    // Rounded up to whole bytes: 8 bits take 1, 15 and 16 take 2, 24 take 3, 32 take 4.
    int pixelBytes() const { return (bits + 7) / 8; }
    qsizetype mapBytes() const {
        // Only a map of type 1 takes room: 256 entries of 24 bits are 768 bytes. The length is
        // widened before multiplying.
        return mapType == 1 ? qsizetype{mapLength} * ((mapBits + 7) / 8) : 0;
    }
    // Header, then the ID field of idLength bytes, then the colour map, then the pixels.
    qsizetype pixelsStart() const { return kHeaderBytes + idLength + mapBytes(); }
    // Bit 4 of the descriptor sets the order of the pixels across a row.
    bool rightToLeft() const { return (descriptor & 0x10) != 0; }
};

int byteAt(const QByteArray& bytes, qsizetype at) {
    // Cast through unsigned char so that bytes of 0x80 and above come out as 128 to 255, not
    // negative.
    return static_cast<unsigned char>(bytes[at]);
}

int littleEndian16(const QByteArray& bytes, qsizetype at) {
    // Low byte first: the bytes 0x00 0x02 give 512.
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

// Reads fixed offsets, so it needs the full 18 bytes that decodeTga checks for first; bytes 8 to
// 11 are not read.
TgaHeader readHeader(const QByteArray& bytes) {
    TgaHeader header;
    header.idLength = byteAt(bytes, 0);
    header.mapType = byteAt(bytes, 1);
    header.type = byteAt(bytes, 2);
    header.mapFirst = littleEndian16(bytes, 3);
    header.mapLength = littleEndian16(bytes, 5);
    header.mapBits = byteAt(bytes, 7);
    header.width = littleEndian16(bytes, 12);
    header.height = littleEndian16(bytes, 14);
    header.bits = byteAt(bytes, 16);
    header.descriptor = byteAt(bytes, 17);
    return header;
}

bool isOneOf(int value, std::initializer_list<int> allowed) {
    for (const int each : allowed) {
        if (value == each) {
            return true;
        }
    }
    return false;
}

// Why the header describes no picture this program reads, or nothing when it does.
std::optional<std::string> headerProblem(const TgaHeader& header, std::int64_t maxPixels) {
    if (!isOneOf(header.type, {1, 2, 3, 9, 10, 11})) {
        return "This is no TGA picture, or a kind of TGA (type " + std::to_string(header.type) +
               ") that holds no pixels this program reads";
    }
    if (header.mapType > 1) {
        return "The TGA picture's colour map is of an unknown kind";
    }
    if (header.width == 0 || header.height == 0) {
        return "The TGA picture has no pixels";
    }
    // Each side is at most 65535, so the product is taken in 64 bits.
    const std::int64_t pixels = std::int64_t{header.width} * header.height;
    if (pixels > maxPixels) {
        return "The picture is " + std::to_string(header.width) + "x" +
               std::to_string(header.height) + " pixels, more than the " +
               std::to_string(maxPixels) + " this program reads";
    }
    switch (header.baseType()) {
        case kColourMapped:
            if (header.mapType != 1 || header.mapLength == 0 ||
                !isOneOf(header.mapBits, {15, 16, 24, 32})) {
                return std::string("The TGA picture's colour map is missing or of an unknown kind");
            }
            if (header.mapFirst != 0) {
                return std::string("The TGA picture's colour map does not start at entry 0");
            }
            if (!isOneOf(header.bits, {8, 16})) {
                return "The TGA picture's colour indexes are of " + std::to_string(header.bits) +
                       " bits, not 8 or 16";
            }
            break;
        case kTrueColour:
            if (!isOneOf(header.bits, {15, 16, 24, 32})) {
                return "The TGA picture's pixels are of " + std::to_string(header.bits) +
                       " bits, not 15, 16, 24 or 32";
            }
            break;
        // Only type 3 reaches here, since the type was limited to the six kinds above.
        default:  // grey
            if (!isOneOf(header.bits, {8, 16})) {
                return "The grey TGA picture's pixels are of " + std::to_string(header.bits) +
                       " bits, not 8 or 16";
            }
            break;
    }
    return std::nullopt;
}

// Walks the pixel data as the decoder will read it; why it does not hold the whole picture, or
// nothing when it does. stb_image reads past the end as zeros and takes an index past the
// colour map as the first colour, so a damaged file would otherwise show as a wrong picture.
std::optional<std::string> pixelDataProblem(const QByteArray& bytes, const TgaHeader& header) {
    const bool indexed = header.baseType() == kColourMapped;
    const qsizetype pixelBytes = header.pixelBytes();
    const std::int64_t pixels = std::int64_t{header.width} * header.height;
    qsizetype at = header.pixelsStart();
    // The 18 header bytes are known to be present, so a file this short ends in the ID field or
    // the colour map.
    if (at > bytes.size()) {
        return std::string(header.mapType == 1 ? "The file ends inside the TGA picture's colour map"
                                               : "The file ends inside the TGA picture's header");
    }
    const auto indexProblem = [&](qsizetype pixelAt) -> std::optional<std::string> {
        // Colour indexes are 8 or 16 bits, so one byte or two, low byte first.
        const int index = pixelBytes == 1 ? byteAt(bytes, pixelAt) : littleEndian16(bytes, pixelAt);
        if (index >= header.mapLength) {
            return "A pixel names colour " + std::to_string(index) + ", past the colour map's " +
                   std::to_string(header.mapLength) + " colours";
        }
        return std::nullopt;
    };
    const std::string endsEarly = "The file ends before the TGA picture's last pixel";
    if (!header.runLength()) {
        // Uncompressed pixels need width times height times pixelBytes bytes: a 4x4 picture of 24
        // bits needs 48 after pixelsStart.
        if (bytes.size() - at < pixels * pixelBytes) {
            return endsEarly;
        }
        if (indexed) {
            for (std::int64_t i = 0; i < pixels; ++i, at += pixelBytes) {
                if (auto problem = indexProblem(at)) {
                    return problem;
                }
            }
        }
        return std::nullopt;
    }
    for (std::int64_t done = 0; done < pixels;) {
        if (at >= bytes.size()) {
            return endsEarly;
        }
        // The low seven bits give a count of 1 to 128, and the high bit marks a run stored once
        // and repeated: 0x83 is four pixels from one stored, while 0x03 is four pixels stored one
        // after another.
        const int packet = byteAt(bytes, at++);
        const int count = (packet & 0x7f) + 1;
        const int stored = (packet & 0x80) != 0 ? 1 : count;
        if (bytes.size() - at < stored * pixelBytes) {
            return endsEarly;
        }
        if (indexed) {
            for (int i = 0; i < stored; ++i) {
                if (auto problem = indexProblem(at + i * pixelBytes)) {
                    return problem;
                }
            }
        }
        at += stored * pixelBytes;
        // A run past the last pixel is cut there, as the game's own reader does.
        done += count;
    }
    return std::nullopt;
}

// The bytes as stb_image expects them: it takes a colour map in a true-colour or grey picture for
// a colour-mapped one, so such a map, which no pixel uses, is left out.
QByteArray withoutUnusedColourMap(const QByteArray& bytes, const TgaHeader& header) {
    // A colour-mapped picture needs its map, and with no map there is nothing to drop.
    if (header.baseType() == kColourMapped || header.mapType == 0) {
        return bytes;
    }
    QByteArray plain = bytes.left(kHeaderBytes + header.idLength);
    // The map type and the map's five bytes at 3 to 7 are zeroed, so the header matches the file
    // without its map.
    plain[1] = 0;
    for (int at = 3; at <= 7; ++at) {
        plain[at] = 0;
    }
    // pixelDataProblem has already checked pixelsStart against the size, so this length is not
    // negative.
    plain.append(bytes.constData() + header.pixelsStart(), bytes.size() - header.pixelsStart());
    return plain;
}

void freeStbPixels(void* pixels) {
    // Handed to QImage as its cleanup function, so stb's buffer is released through stb once the
    // last image sharing it is gone.
    stbi_image_free(pixels);
}

}  // namespace

QImage decodeTga(const QByteArray& bytes, std::string* reason, std::int64_t maxPixels) {
    if (bytes.size() < kHeaderBytes) {
        *reason = "The file is too short for a TGA picture";
        return {};
    }
    const TgaHeader header = readHeader(bytes);
    if (std::optional<std::string> problem = headerProblem(header, maxPixels)) {
        *reason = std::move(*problem);
        return {};
    }
    if (std::optional<std::string> problem = pixelDataProblem(bytes, header)) {
        *reason = std::move(*problem);
        return {};
    }
    const QByteArray plain = withoutUnusedColourMap(bytes, header);
    int width = 0, height = 0, channels = 0;
    stbi_uc* const pixels = stbi_load_from_memory(
        reinterpret_cast<const stbi_uc*>(plain.constData()), static_cast<int>(plain.size()), &width,
        &height, &channels, STBI_rgb_alpha);
    if (pixels == nullptr) {
        const char* why = stbi_failure_reason();
        *reason = std::string("The TGA picture could not be decoded: ") +
                  (why != nullptr ? why : "for no reason given");
        return {};
    }
    // Two channels are grey and alpha; four, colour and alpha.
    const QImage::Format format =
        channels == 2 || channels == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888;
    // Wraps stb's buffer without copying, at 4 bytes a pixel, since STBI_rgb_alpha asks for four
    // channels whatever the file holds; channels only tells whether the file had alpha.
    QImage image(pixels, width, height, width * 4, format, &freeStbPixels, pixels);
    if (header.rightToLeft()) {
        // mirrored returns a new image; the wrapped buffer is freed when the first image is
        // replaced here.
        image = image.mirrored(true, false);
    }
    return image;
}

}  // namespace plinthor
