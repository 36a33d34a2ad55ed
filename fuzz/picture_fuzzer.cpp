// libFuzzer target: the input is the bytes of a TGA mapshot. Decoding must never crash, hang or
// take more than the set pixel count; a refused picture says why, a decoded one has the size its
// header states.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QByteArray>

#include "gamedata/tgapicture.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "picture_fuzzer: %s\n", what);
    std::abort();
}

int littleEndian16(const std::uint8_t* data, int at) {
    return data[at] | data[at + 1] << 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::string reason;
    const QImage image = plinthor::decodeTga(bytes, &reason);
    if (image.isNull()) {
        if (reason.empty()) {
            fail("a refused picture gave no reason");
        }
        return 0;
    }
    if (size < 18 || image.width() != littleEndian16(data, 12) ||
        image.height() != littleEndian16(data, 14)) {
        fail("the decoded picture's size is not the one its header states");
    }
    if (std::int64_t{image.width()} * image.height() > plinthor::kMaxMapshotPixels) {
        fail("a picture past the pixel limit was decoded");
    }
    return 0;
}
