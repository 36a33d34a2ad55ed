#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QMimeData;

namespace plinthor {

// The Mapshot band of the main window: takes one picture file dropped on it and passes its path
// on; every other drop (a map information file, several files, text) goes on to the window.
class MapshotBand : public QWidget {
    Q_OBJECT

  public:
    MapshotBand(std::function<void(const QString&)> pictureDropped, QWidget* parent);

    // The one local picture file the data holds, or an empty string.
    static QString droppedPicture(const QMimeData* data);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    std::function<void(const QString&)> pictureDropped_;
};

}  // namespace plinthor
