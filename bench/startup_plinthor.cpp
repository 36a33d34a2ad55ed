// The program's own start-up, the same steps as its main(), ending once the main window has
// painted its first frame.

#include <QApplication>

#include "app/widgets/desktop.h"
#include "firstframe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const auto desktop = plinthor::startProgram();
    return plinthor::bench::runUntilFirstFrame(*desktop->mainWindow());
}
