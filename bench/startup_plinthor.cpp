// The program's own start-up, the same steps as its main(), ending once the main window has
// painted its first frame. A map file named as the argument is opened as plinthor opens it.
// With --describe=FILE it writes the description of the main window's widgets there instead, at
// the first frame, for same_widgets_startup to build the same widgets from.

#include <QApplication>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

#include "firstframe.h"
#include "gamedata/mapshotpicture.h"
#include "ui/shell/shell.h"
#include "widgetcopy.h"

namespace {

int describeMainWindow(const QString& file) {
    const auto shell = plinthor::startProgram({});
    QWidget& window = *shell->mainWindow();
    int result = 1;
    plinthor::bench::FirstPaint painted(window, [&] {
        QSaveFile out(file);
        const QByteArray description =
            QJsonDocument(plinthor::bench::describeWidgets(window)).toJson();
        if (out.open(QIODevice::WriteOnly) && out.write(description) == description.size() &&
            out.commit()) {
            result = 0;
        }
        plinthor::bench::printFirstFrame();
        QCoreApplication::exit(0);
    });
    qApp->installEventFilter(&painted);
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(3); });
    return QApplication::exec() == 0 ? result : 3;
}

}  // namespace

int main(int argc, char** argv) {
    plinthor::settleTimeZoneForArchives();
    QApplication app(argc, argv);
    const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argument.startsWith(QLatin1String("--describe="))) {
        return describeMainWindow(argument.mid(11));
    }
    plinthor::StartOptions options;
    options.fileToOpen = argument;
    const auto shell = plinthor::startProgram(options);
    return plinthor::bench::runUntilFirstFrame(*shell->mainWindow());
}
