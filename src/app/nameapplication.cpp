#include "app/nameapplication.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/pngresource.h"
#include "mapfile/appidentity.h"

namespace plinthor {

namespace {

// The icon's PNGs, drawn from its SVG at build time and embedded, so no SVG image plugin is
// needed at run time; read without Qt's image plugins, which are left until a picture needs them.
QIcon applicationIcon() {
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icons/app"), QDir::Files);
    while (pictures.hasNext()) {
        const QImage image = readPngResource(pictures.next());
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
}

void setApplicationIcon() {
    QGuiApplication::setWindowIcon(applicationIcon());
}

}  // namespace plinthor
