/*
 * Lets the Mapshot band take one local picture file dragged onto it. Entering, moving and dropping
 * each check the drag's data with droppedPicture and accept it only when it holds such a file; a
 * drop then emits pictureDropped with the local path. Any other drag is ignored, so Qt passes it
 * on to the parent widgets and the main window can take a map information file.
 */
#include "ui/mainwindow/mapshotband.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "form/folderpicker.h"

namespace plinthor {

MapshotBand::MapshotBand(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fraMapshot"));
    setAcceptDrops(true);
}

QString MapshotBand::droppedPicture(const QMimeData* data) {
    // Missing data, data without URLs, and several files all give an empty string.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) {
        return {};
    }
    const QString path = url.toLocalFile();
    // An empty string is the one value that means "no picture", so callers test isEmpty.
    return isMapshotPictureName(path.toStdString()) ? path : QString();
}

void MapshotBand::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedPicture(event->mimeData()).isEmpty()) {
        event->ignore();  // the main window may want it
        return;
    }
    event->acceptProposedAction();
}

void MapshotBand::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedPicture(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void MapshotBand::dropEvent(QDropEvent* event) {
    const QString picture = droppedPicture(event->mimeData());
    if (picture.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit pictureDropped(picture);
}

}  // namespace plinthor
