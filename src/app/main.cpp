// Plinthor: writes the map information file of an EF2 multiplayer map.

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

#include <iostream>

#include "app/commandline.h"
#include "gamedata/mapshotpicture.h"
#include "ui/kit/translation.h"
#include "ui/shell/shell.h"

int main(int argc, char** argv) {
    plinthor::settleTimeZoneForArchives();
    // Qt sees only the program's name, so it never takes a file name for one of its own options.
    int qtArgc = 1;
    // Read before the QApplication exists: --help, --version and mistakes need no display. A
    // QCoreApplication of its own carries the translation of its texts meanwhile.
    const plinthor::CommandLine commandLine = [argc, argv, &qtArgc] {
        const QCoreApplication core(qtArgc, argv);
        plinthor::installTranslations(QLocale::system());
        plinthor::CommandLine read = plinthor::parseCommandLine(plinthor::kDesktopCommandLine,
                                                                plinthor::argumentList(argc, argv));
        plinthor::removeTranslations();
        return read;
    }();
    if (commandLine.action != plinthor::CommandLineAction::Run) {
        return plinthor::finishCommandLine(commandLine, std::cout, std::cerr);
    }
    QApplication app(qtArgc, argv);
    // The language of the system's locale (LC_ALL, LC_MESSAGES, LANG), where there is a
    // translation.
    plinthor::installTranslations(QLocale::system());
    plinthor::StartOptions options;
    options.fileToOpen = commandLine.file;
    const auto shell = plinthor::startProgram(options);
    return QApplication::exec();
}
