// Plinthor: writes the map information file of an EF2 multiplayer map.

#include <QApplication>

#include <iostream>

#include "app/commandline.h"
#include "app/widgets/desktop.h"
#include "mapshot/mapshotpicture.h"

int main(int argc, char** argv) {
    plinthor::settleTimeZoneForArchives();
    // Read before the QApplication exists: --help, --version and mistakes need no display.
    const plinthor::CommandLine commandLine = plinthor::parseCommandLine(
        plinthor::kDesktopCommandLine, plinthor::argumentList(argc, argv));
    if (commandLine.action != plinthor::CommandLineAction::Run) {
        return plinthor::finishCommandLine(commandLine, std::cout, std::cerr);
    }
    // Qt sees only the program's name, so it never takes a file name for one of its own options.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    plinthor::StartOptions options;
    options.fileToOpen = commandLine.file;
    const auto desktop = plinthor::startProgram(options);
    return QApplication::exec();
}
