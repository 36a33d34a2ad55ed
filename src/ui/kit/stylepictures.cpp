#include "ui/kit/stylepictures.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <cstring>

#include "app/pngresource.h"

namespace plinthor {

namespace {

const QString kFusionGroupBoxFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// Each byte of the value in memory order, low digit first, as Qt writes numbers into its keys.
template <typename T>
QString keyDigits(T value) {
    static const char digits[] = "0123456789abcdef";
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    QString text;
    for (const unsigned char byte : bytes) {
        text += QLatin1Char(digits[byte & 0xf]);
        text += QLatin1Char(digits[byte >> 4]);
    }
    return text;
}

// The key QPixmap::load files a picture under in the pixmap cache.
QString pixmapLoadKey(const QFileInfo& picture) {
    constexpr unsigned int kPlainPixmap = 0;  // not a bitmap
    return QStringLiteral("qt_pixmap") + picture.absoluteFilePath() +
           keyDigits(static_cast<unsigned int>(picture.lastModified().toSecsSinceEpoch())) +
           keyDigits(static_cast<quint64>(picture.size())) + keyDigits(kPlainPixmap);
}

}  // namespace

QPixmap readStylePicturesAhead() {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        return {};
    }
    const QFileInfo frame(kFusionGroupBoxFrame);
    const QImage image = readPngResource(kFusionGroupBoxFrame);
    if (!frame.exists() || image.isNull()) {
        return {};
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(pixmapLoadKey(frame), pixmap);
    return pixmap;
}

}  // namespace plinthor
