#pragma once

#include <QString>
#include <QWidget>

class QMimeData;

namespace plinthor {

// The Mapshot band of the main window: takes one picture file dropped on it and says so with its
// path; every other drop (a map information file, several files, text) goes on to the window.
class MapshotBand : public QWidget {
    Q_OBJECT

  public:
    explicit MapshotBand(QWidget* parent);

    // The one local picture file the data holds, or an empty string.
    static QString droppedPicture(const QMimeData* data);

  signals:
    void pictureDropped(const QString& path);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace plinthor
