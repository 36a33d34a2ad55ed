#include "app/pngresource.h"

#include <QFile>

// A copy of stb_image's PNG decoder private to this file (its functions static), apart from the
// mapshot reader's copy, which decodes TGA alone. Its header is a system header, so its code is
// held to the compiler's defaults, not ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb/stb_image.h>

namespace plinthor {

namespace {

void freeStbPixels(void* pixels) {
    stbi_image_free(pixels);
}

}  // namespace

QImage readPngResource(const QString& resourcePath) {
    if (!resourcePath.startsWith(QLatin1String(":/"))) {
        return {};
    }
    QFile resource(resourcePath);
    if (!resource.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = resource.readAll();
    int width = 0, height = 0, channels = 0;
    stbi_uc* const pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.constData()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return {};
    }
    // Two channels are grey and alpha; four, colour and alpha.
    const bool alpha = channels == 2 || channels == 4;
    const QImage decoded(pixels, width, height, width * 4,
                         alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888, &freeStbPixels,
                         pixels);
    return decoded.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace plinthor
