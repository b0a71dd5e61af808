// Draws the board of a record at a given move exactly as the viewer draws it and saves it as a
// PNG, so that an end-to-end test can compare the screen with the viewer's own picture.
//
//   stonetrace_render_board RECORD.grd INDEX|last OUT.png
//
// Prints "last=N" (the record's last move index) on standard output.
#include "board/drawing.h"
#include "platform/files.h"
#include "platform/picture_box.h"
#include "records/move_line.h"

#include <QApplication>
#include <QTextStream>

#include <array>
#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: stonetrace_render_board RECORD.grd INDEX|last OUT.png\n";
        return 2;
    }
    const platform::LastTextLine read =
        platform::ReadLastTextLine(QString::fromLocal8Bit(argv[1]), 1 << 20);
    if (!read.error.isEmpty()) {
        err << read.error << '\n';
        return 1;
    }
    std::array<QString, records::kMaxMoves> moves;
    const auto last = records::SplitMoveLine(QString::fromUtf8(read.line), moves);
    if (!last) {
        err << "more than 255 moves\n";
        return 1;
    }
    const QString which = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    const std::int16_t index =
        which == QLatin1String("last") ? *last : static_cast<std::int16_t>(which.toInt(&ok));
    if (!ok || index < -1 || index > *last) {
        err << "no such move index: " << which << '\n';
        return 2;
    }

    platform::PictureBox box(381, 381);
    board::DrawEmptyBoard(box);
    board::DrawMovesUpTo(box, moves, index);
    if (!box.surface().Image().save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        err << "cannot write " << argv[3] << '\n';
        return 1;
    }
    std::printf("last=%d\n", *last);
    return 0;
}
