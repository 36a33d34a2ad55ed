// plinthor-script [FILE]: replays user actions on the form, without windows.

#include <QCoreApplication>
#include <QFile>

#include <fstream>
#include <iostream>

#include "app/commandline.h"
#include "mainwindow/mapshotpicture.h"
#include "script/scriptdriver.h"
#include "sidewindows/foldersystem.h"

int main(int argc, char** argv) {
    plinthor::settleTimeZoneForArchives();
    QCoreApplication app(argc, argv);
    const plinthor::CommandLine commandLine =
        plinthor::parseCommandLine(plinthor::kScriptCommandLine, QCoreApplication::arguments());
    // Any action but Run is ended by finishCommandLine, whose result is the exit code; no form is
    // built for it.
    if (commandLine.action != plinthor::CommandLineAction::Run) {
        return plinthor::finishCommandLine(commandLine, std::cout, std::cerr);
    }
    plinthor::SystemFolders folders;
    plinthor::ScriptDriver driver(std::cout, std::cerr, &folders);
    if (commandLine.file) {
        // QFile::encodeName turns the name into the file system's 8-bit encoding, so names outside
        // ASCII still open.
        std::ifstream file(QFile::encodeName(*commandLine.file).toStdString(), std::ios::binary);
        if (!file) {
            std::cerr << "plinthor-script: can not read " << commandLine.file->toStdString()
                      << '\n';
            // Exits with 2, the same code run gives for a bad script line.
            return 2;
        }
        return driver.run(file);
    }
    // Without a FILE, the script comes from standard input.
    return driver.run(std::cin);
}
