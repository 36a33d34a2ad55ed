// The yardstick for start-up: a bare Qt Widgets program with one empty window of the main
// window's size, ending once that window has painted its first frame. With the argument "label"
// the window shows one line of text, which shows what the font system alone costs.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <cstring>

#include "firstframe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(529, 651);
    if (argc > 1 && std::strcmp(argv[1], "label") == 0) {
        auto* label = new QLabel(QStringLiteral("Kestrune's Plinthor"), &window);
        label->move(8, 8);
    }
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
    return plinthor::bench::runUntilFirstFrame(window);
}
