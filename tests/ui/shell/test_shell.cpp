// How the started program names itself to the desktop, and the main window's icon.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>

#include "mapfile/appidentity.h"
#include "ui/shell/shell.h"
#include "viewtest.h"

namespace plinthor {
namespace {

TEST(ApplicationIdentity, TheStartedProgramNamesItselfForTheDesktop) {
    const auto shell = startProgram();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Plinthor"));
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), versionText());
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Kestrune"));
    EXPECT_EQ(QCoreApplication::organizationDomain(), QStringLiteral("example.org"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Plinthor"));
}

TEST(ApplicationIdentity, TheMainWindowShowsTheIconDrawnAtEverySize) {
    const auto shell = startProgram();
    // Given once the window's first frame is on screen.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return !shell->mainWindow()->windowIcon().availableSizes().isEmpty(); }));
    const QIcon icon = shell->mainWindow()->windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        // Drawn, not blank: the picture has opaque pixels and transparent corners.
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(picture.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(size / 2, size * 3 / 4)), 255);
    }
}

}  // namespace
}  // namespace plinthor
