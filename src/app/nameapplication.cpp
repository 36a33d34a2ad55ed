#include "app/nameapplication.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include "mapfile/appidentity.h"

namespace plinthor {

namespace {

// The icon's PNGs, drawn from its SVG at build time and embedded, so no SVG image plugin is
// needed at run time. Each is read as PNG by name, never by guessing its format: a guess asks
// every image-format plugin Qt has, loading them all and their libraries before the first frame.
QIcon applicationIcon() {
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icons/app"), QDir::Files);
    while (pictures.hasNext()) {
        QImageReader reader(pictures.next(), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace

void nameApplication() {
    QCoreApplication::setApplicationName(QString::fromLatin1(AppIdentity::title));
    QCoreApplication::setApplicationVersion(QString::fromStdString(versionText()));
    // The author publishes the program; settings are kept under its name.
    QCoreApplication::setOrganizationName(QString::fromLatin1(AppIdentity::author));
    QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppIdentity::applicationId));
    QGuiApplication::setWindowIcon(applicationIcon());
}

}  // namespace plinthor
