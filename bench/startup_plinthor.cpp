// The program's own start-up, the same steps as its main(), ending once the main window has
// painted its first frame. A map file named as the argument is opened as plinthor opens it.

#include <QApplication>

#include "app/widgets/desktop.h"
#include "firstframe.h"
#include "mapshot/mapshotpicture.h"

int main(int argc, char** argv) {
    plinthor::settleTimeZoneForArchives();
    QApplication app(argc, argv);
    plinthor::StartOptions options;
    if (argc > 1) {
        options.fileToOpen = QString::fromLocal8Bit(argv[1]);
    }
    const auto desktop = plinthor::startProgram(options);
    return plinthor::bench::runUntilFirstFrame(*desktop->mainWindow());
}
