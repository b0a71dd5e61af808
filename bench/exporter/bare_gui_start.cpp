// The yardstick of the one-diagram benchmark: a program that only starts a QGuiApplication on the
// offscreen platform and exits.
#include <QGuiApplication>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    return 0;
}
