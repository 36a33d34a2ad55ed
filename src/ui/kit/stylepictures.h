#pragma once

#include <QPixmap>

namespace plinthor {

// Fusion draws a group box's frame from a PNG of Qt's own, which QPixmap::load reads the first
// time a group box paints, leaving QImageReader to guess its format: that loads every
// image-format plugin Qt has, and their libraries, during the window's first frame. Under
// Fusion this reads that PNG without plugins and puts it where QPixmap::load looks first, Qt's
// pixmap cache, under the key Qt files it by; the frame is drawn from the same pixels. Where the
// key does not match (another Qt), Qt reads the PNG itself, as before. Needs the QApplication.
// The pixmap put in the cache; null when there was none to put (another style).
QPixmap readStylePicturesAhead();

}  // namespace plinthor
