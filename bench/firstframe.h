#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace plinthor::bench {

// Prints, for the benchmark that started the process, the moment of the first frame on the
// steady clock (which the parent reads too) and the peak resident memory until then. The parent
// can not take the memory from wait4(): a child started by vfork counts the parent's memory until
// its exec. Taken at the first frame, not at the end, neither figure counts what a program does
// after it, nor its ending.
inline void printFirstFrame() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first-frame-ns %lld\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::printf("peak-kib %ld\n", std::stol(line.substr(6)));
        }
    }
    std::fflush(stdout);
}

// Ends the event loop once the window has painted its first frame, or does what it is given
// then instead.
class FirstPaint : public QObject {
    Q_OBJECT

  public:
    explicit FirstPaint(QWidget& window, std::function<void()> atFirstFrame = {})
        : window_(window), atFirstFrame_(std::move(atFirstFrame)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            painted_ = true;
            // After the paint, once the frame has been flushed, and before what the program
            // itself posts from the same paint. exit(), not quit(): quit() first closes the
            // windows, which in Plinthor is Exit, saving the settings; the end of a run is not
            // part of its start.
            QTimer::singleShot(0, qApp, [this] {
                if (atFirstFrame_) {
                    atFirstFrame_();
                    return;
                }
                printFirstFrame();
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    QWidget& window_;
    std::function<void()> atFirstFrame_;
    bool painted_ = false;
};

// Runs the event loop until the window has painted its first frame, the moment a user first sees
// it, then lets the loop end. Both start-up programs stop at this same point.
inline int runUntilFirstFrame(QWidget& window) {
    FirstPaint watcher(window);
    qApp->installEventFilter(&watcher);
    // A window that never paints is a failed run, not a hang.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(3); });
    return QApplication::exec();
}

}  // namespace plinthor::bench
