#pragma once

// TGA pictures, the format map makers use for mapshots: colour-mapped, true-colour and grey, each
// raw or run-length encoded, from either corner, with or without an image ID, a colour map and
// the TGA 2.0 footer. stb_image decodes them; a walk over the file first makes sure every pixel it
// will read is there and every colour index is in the map, which stb_image does not check itself.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>

namespace plinthor {

// Larger pictures are refused before any pixel is allocated: 4096x4096, twice the largest
// mapshot the game shows, and 64 MiB of pixels.
constexpr std::int64_t kMaxMapshotPixels = std::int64_t{4096} * 4096;

// The picture with 0,0 at its top-left corner, or a null image and why, in plain words.
QImage decodeTga(const QByteArray& bytes, std::string* reason,
                 std::int64_t maxPixels = kMaxMapshotPixels);

}  // namespace plinthor
