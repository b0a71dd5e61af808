// GoogleTest main for tests that need a QApplication (widgets, fonts, clipboard). The tests run
// under QT_QPA_PLATFORM=offscreen, set by CTest.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Listing the tests happens without CTest's environment, and still needs an application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
