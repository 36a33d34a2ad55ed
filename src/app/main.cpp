// Plinthor: writes the map information file of an EF2 multiplayer map.

#include <QApplication>

#include "app/desktop.h"
#include "mapfile/mapfile.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(plinthor::AppIdentity::title));
    QApplication::setApplicationVersion(QString::fromStdString(plinthor::versionText()));

    plinthor::FormServices services;
    services.exitProgram = [] { QApplication::quit(); };
    plinthor::Desktop desktop(std::move(services));
    desktop.show();
    return QApplication::exec();
}
