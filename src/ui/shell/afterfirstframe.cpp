#include "ui/shell/afterfirstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace plinthor {

namespace {

// Watches the window for its first paint; a child of the window, so it goes with it.
class FirstPaintWatch : public QObject {
    Q_OBJECT

  public:
    FirstPaintWatch(QWidget* window, std::function<void()> work)
        : QObject(window), window_(window), work_(std::move(work)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            // The window paints first, then its children, then the frame goes on screen: a
            // posted call runs after all of that.
            QTimer::singleShot(0, window_, std::move(work_));
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
    std::function<void()> work_;
};

}  // namespace

void runAfterFirstFrame(QWidget* window, std::function<void()> work) {
    new FirstPaintWatch(window, std::move(work));
}

}  // namespace plinthor

// The meta-objects of the QObjects defined above.
#include "afterfirstframe.moc"
