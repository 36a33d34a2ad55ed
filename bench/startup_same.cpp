// The floor of the program's start-up: the program's own widgets, built from their description
// (plinthor_startup --describe=FILE writes it) in their places, without the program's form,
// rules, settings or look-ups; ending, as the program's run does, at the first frame.

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QScreen>

#include <cstdio>

#include "firstframe.h"
#include "widgetcopy.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: same_widgets_startup DESCRIPTION.json\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "can not read %s\n", argv[1]);
        return 2;
    }
    QWidget* window =
        plinthor::bench::buildWidgets(QJsonDocument::fromJson(file.readAll()).object());
    window->show();
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.center() - window->rect().center());
    return plinthor::bench::runUntilFirstFrame(*window);
}
