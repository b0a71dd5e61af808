// GoogleTest main for tests that need a QApplication (widgets, fonts, clipboard). The tests run
// under QT_QPA_PLATFORM=offscreen, set by CTest, with their settings in a temporary directory.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Listing the tests happens without CTest's environment, and still needs an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings the tests make (QSettings) go to a fresh directory that goes with the run, so no
    // test sees what an earlier run or the user's own viewer remembered.
    QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
