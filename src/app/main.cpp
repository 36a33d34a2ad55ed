// Plinthor: writes the map information file of an EF2 multiplayer map.

#include <QApplication>

#include "app/widgets/desktop.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto desktop = plinthor::startProgram();
    return QApplication::exec();
}
