// Drawing the empty board, which start-up does once before the window is shown.
#include "board/drawing.h"
#include "platform/picture_box.h"
#include "testsupport/board_drawing.h"

#include <benchmark/benchmark.h>

static void BM_DrawEmptyBoard(benchmark::State& state) {
    platform::PictureBox box(381, 381);
    for (auto _ : state) {
        box.surface().ReleaseBackground();
        box.surface().Clear();
        testsupport::DrawEmptyBoard(box.surface());
        benchmark::DoNotOptimize(box.surface().Image().constBits());
    }
}
BENCHMARK(BM_DrawEmptyBoard)->Unit(benchmark::kMicrosecond);
