// Widget tests need one QApplication for the whole run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "viewtest.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The programs' settings go to a test location, never to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    plinthor::testing::watchForModalWindows();
    return RUN_ALL_TESTS();
}
