// The program's own start-up, as src/app/main.cpp does it, ending once the main window has
// painted its first frame.

#include <QApplication>

#include "app/desktop.h"
#include "firstframe.h"
#include "mapfile/mapfile.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(plinthor::AppIdentity::title));
    QApplication::setApplicationVersion(QString::fromStdString(plinthor::versionText()));

    plinthor::FormServices services;
    services.exitProgram = [] { QApplication::quit(); };
    plinthor::Desktop desktop(std::move(services));
    desktop.show();
    return plinthor::bench::runUntilFirstFrame(*desktop.mainWindow());
}
