// Draws the board of a record (any format the window opens) at a given move exactly as the viewer
// draws it and saves it as a PNG, so that an end-to-end test can compare the screen with the
// viewer's own picture. It uses no widget: the headless renderer is the one under test.
//
//   stonetrace_render_board RECORD INDEX|last OUT.png
//
// Prints "last=N" (the record's last move index) on standard output.
#include "board/drawing.h"
#include "board/geometry.h"
#include "records/record_reader.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: stonetrace_render_board RECORD INDEX|last OUT.png\n";
        return 2;
    }
    const auto read = records::ReadRecordFile(QString::fromLocal8Bit(argv[1]));
    if (!read) {
        err << records::DescribeReadError(read.error()) << '\n';
        return 1;
    }
    const records::Game& game = read.value();
    if (!board::IsDrawableSize(game.size)) {
        err << "the board of " << argv[1] << " cannot be drawn\n";
        return 1;
    }
    const int last = static_cast<int>(game.moves.size()) - 1;
    const QString which = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    const int index = which == QLatin1String("last") ? last : which.toInt(&ok);
    if (!ok || index < -1 || index > last) {
        err << "no such move index: " << which << '\n';
        return 2;
    }
    if (!board::RenderPosition(game, index + 1).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        err << "cannot write " << argv[3] << '\n';
        return 1;
    }
    std::printf("last=%d\n", last);
    return 0;
}
