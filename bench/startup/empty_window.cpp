// The peer of the start-up benchmark: an empty Qt 6 window of the viewer's client size (391 x 421),
// shown the same way, so the figure of the viewer can be read against what Qt itself costs.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stonetrace empty peer"));
    window.setFixedSize(391, 421);
    window.show();
    return app.exec();
}
