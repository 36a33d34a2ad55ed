#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace plinthor::bench {

// Prints the process's peak resident memory for the benchmark that started it. The parent can
// not take it from wait4(): a child started by vfork counts the parent's memory until its exec.
inline void printPeakMemory() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("peak-kib %ld\n", std::stol(line.substr(6)));
        }
    }
}

// Ends the event loop once the window has painted its first frame.
class FirstPaint : public QObject {
    Q_OBJECT

  public:
    explicit FirstPaint(QWidget& window) : window_(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            painted_ = true;
            // After the paint, once the frame has been flushed. exit(), not quit(): quit() first
            // closes the windows, which in Plinthor is Exit, saving the settings; the end of a
            // run is not part of its start.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

  private:
    QWidget& window_;
    bool painted_ = false;
};

// Runs the event loop until the window has painted its first frame, the moment a user first sees
// it, then lets the loop end. Both start-up programs stop at this same point.
inline int runUntilFirstFrame(QWidget& window) {
    FirstPaint watcher(window);
    qApp->installEventFilter(&watcher);
    // A window that never paints is a failed run, not a hang.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(3); });
    const int status = QApplication::exec();
    printPeakMemory();
    return status;
}

}  // namespace plinthor::bench
