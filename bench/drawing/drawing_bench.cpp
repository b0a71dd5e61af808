// Drawing a full game and one navigation click, from the click to the repainted window.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise; run-on-xvfb runs it on
// a private X server, where the repaint also travels to the server (the figure a user feels).
#include "board/drawing.h"
#include "platform/file_dialog_qt.h"
#include "platform/message_box.h"
#include "platform/picture_box.h"
#include "resources/program_resources.h"
#include "testsupport/board_drawing.h"
#include "testsupport/gomocup.h"
#include "viewer/form1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// 255 moves: a real game that fills the whole board (225 moves), then its first 30 moves again
// on top, so that every stone of the longest record the viewer takes is drawn.
QStringList LongestGame() {
    const QString psq = gomocup::FixtureDir() + QStringLiteral("/2022-standard1-0_5_0_0.psq");
    QStringList tokens = gomocup::ReadPsq(psq).tokens;
    if (tokens.size() != 225) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(psq));
        std::exit(1);
    }
    tokens += tokens.mid(0, 30);
    return tokens;
}

// DrawMovesUpTo(n) into the picture: the font search, the clear and n + 1 stones. n = 254 is the
// longest record; n = -1 (the empty board) shows what the font search and the clear cost alone.
void BM_DrawMovesUpTo(benchmark::State& state) {
    const QStringList tokens = LongestGame();
    std::array<QString, 255> moves;
    for (int i = 0; i < 255; ++i) moves[i] = tokens[i];
    platform::PictureBox box(381, 381);
    testsupport::DrawEmptyBoard(box.surface());
    const auto n = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        testsupport::DrawMovesUpTo(box.surface(), moves, n);
        benchmark::DoNotOptimize(box.surface().Image().constBits());
    }
}
BENCHMARK(BM_DrawMovesUpTo)->Arg(254)->Arg(-1)->Unit(benchmark::kMicrosecond);

// One click on Cmd_Prev or Cmd_Next of the shown window with the 255-move record loaded: the
// mouse press and release, the handler, the redraw of 254 or 255 stones, the repaint of the
// board and, on X, the round trip that makes sure the server has the new picture.
void BM_NavigationClick(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("longest.grd"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) std::exit(1);
        file.write("Bowerstone\r\n" + LongestGame().join(u' ').toLatin1() + "\r\n");
    }
    platform::QtMessageBoxes messages;
    platform::QtFileDialogs dialogs;
    viewer::Form1Services services(messages, dialogs);
    services.ownResources = resources::ProgramResources();
    services.printerAvailable = [] { return false; };
    viewer::Form1 form(std::move(services));
    if (!form.Form_Load()) std::exit(1);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) std::exit(1);
    form.OpenRecordPath(path);
    if (form.State().LastMoveIndex != 254) std::exit(1);
    QApplication::processEvents();

    QToolButton* prev = form.Button(viewer::Prev);
    QToolButton* next = form.Button(viewer::Next);
    bool back = true;
    for (auto _ : state) {
        QTest::mouseClick(back ? prev : next, Qt::LeftButton);
        QGuiApplication::sync();
        back = !back;
    }
    if (form.State().CurrentMoveIndex < 253) std::exit(1);
    state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_NavigationClick)->Unit(benchmark::kMicrosecond);

}  // namespace
