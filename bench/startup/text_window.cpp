// A second peer of the start-up benchmark: the empty window of empty_window.cpp with one line of
// text in it, the board's column letters as the viewer labels them. It pays what any window that
// shows text at its first paint pays beyond the empty one (fontconfig's start, Qt's font
// database, a font and its glyphs), and nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("A B C D E F G H I J K L M N O"));
    window.setWindowTitle(QStringLiteral("Stonetrace text peer"));
    window.setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    window.setFixedSize(391, 421);
    window.show();
    return app.exec();
}
