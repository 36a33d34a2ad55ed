#pragma once

// PNG pictures built into the program or into Qt, decoded without Qt's image plugins: every
// QImageReader lists the plugins' files first, and one left to guess a format, as QPixmap::load
// is, loads every plugin and its libraries (TIFF, WebP, colour management...) to ask each. The
// pictures the first frame needs are read here instead, so none of that happens before it.

#include <QImage>
#include <QString>

namespace plinthor {

// The picture of a PNG resource (a path starting with ":/"), in the format Qt's own PNG reader
// gives it: Format_ARGB32 when it has alpha, else Format_RGB32. Null when the path is no
// resource or its bytes are no PNG.
QImage readPngResource(const QString& resourcePath);

}  // namespace plinthor
