// Widget tests need one QApplication for the whole run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "viewtest.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The C locale, whatever the machine's, so the windows speak the English the tests expect
    // unless a test installs a translation itself.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // The programs' settings go to a test location, never to the user's own.
    QStandardPaths::setTestModeEnabled(true);
#ifdef _WIN32
    // On Windows they follow APPDATA, which the test mode leaves alone: a folder of the run's own.
    const QTemporaryDir appData;
    qputenv("APPDATA", QDir::toNativeSeparators(appData.path()).toLocal8Bit());
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    plinthor::testing::watchForModalWindows();
    return RUN_ALL_TESTS();
}
