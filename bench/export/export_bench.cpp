// One GIF export from the click on the save button to its end without a message: bitmap, the
// converter written out, the batch file, the shell and the converter run, the wait, the copy and
// the clean-up. Reported: wall time, the viewer's own processor time (getrusage of this process,
// the converter's processes not included) and the processor time of the converter's processes.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "board/drawing.h"
#include "output/bitmap.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/picture_box.h"
#include "resources/program_resources.h"
#include "testsupport/board_drawing.h"
#include "viewer/form1.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kMoves[] = {QStringLiteral("H8"),  QStringLiteral("I9"),  QStringLiteral("G9"),
                          QStringLiteral("J10"), QStringLiteral("G7"),  QStringLiteral("F8"),
                          QStringLiteral("H10"), QStringLiteral("K11"), QStringLiteral("L12")};

double CpuMilliseconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Any message box ends the run: the benchmark measures exports that succeed.
class NoMessages final : public platform::MessageBoxes {
public:
    platform::MessageAnswer Show(QWidget*, const platform::MessageBoxSpec& box) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(box.text));
        std::exit(1);
    }
};

// Answers every save dialog with a new name in `dir`.
class NewNames final : public platform::FileDialogs {
public:
    explicit NewNames(QString dir) : dir_(std::move(dir)) {}
    QString GetOpenFileName(QWidget*, const platform::FileDialogSpec&) override { return {}; }
    QString GetSaveFileName(QWidget*, const platform::FileDialogSpec&) override {
        last_ = dir_ + QStringLiteral("/board%1").arg(++count_);
        return last_;
    }
    QString last_;

private:
    QString dir_;
    int count_ = 0;
};

void BM_EncodeBoardBitmap(benchmark::State& state) {
    platform::PictureBox box(381, 381);
    testsupport::DrawEmptyBoard(box.surface());
    const std::int16_t last = 8;
    testsupport::DrawMovesUpTo(box.surface(), kMoves, last);
    for (auto _ : state) {
        const QByteArray file = output::EncodeBitmap16(381, 381, box.surface().Image());
        benchmark::DoNotOptimize(file.constData());
    }
}
BENCHMARK(BM_EncodeBoardBitmap)->Unit(benchmark::kMicrosecond);

void BM_SaveClickToEnd(benchmark::State& state) {
    QTemporaryDir dir;
    NoMessages messages;
    NewNames dialogs(dir.path());
    viewer::Form1Services services(messages, dialogs);
    services.ownResources = resources::ProgramResources();
    services.printerAvailable = [] { return false; };
    services.programDir = dir.path();
    viewer::Form1 form(std::move(services));
    if (!form.Form_Load()) std::exit(1);
    form.show();
    testsupport::DrawMovesUpTo(form.PicShow().surface(), kMoves, 8);
    QApplication::processEvents();
    QToolButton* save = form.Button(viewer::Save);

    double viewerCpu = 0, converterCpu = 0, worstWall = 0;
    for (auto _ : state) {
        const double self0 = CpuMilliseconds(RUSAGE_SELF);
        const double children0 = CpuMilliseconds(RUSAGE_CHILDREN);
        const auto start = std::chrono::steady_clock::now();
        save->click();
        const double wall =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        viewerCpu += CpuMilliseconds(RUSAGE_SELF) - self0;
        converterCpu += CpuMilliseconds(RUSAGE_CHILDREN) - children0;
        worstWall = std::max(worstWall, wall);
        if (!QFileInfo(dialogs.last_ + QStringLiteral(".gif")).isFile()) std::exit(1);
    }
    const double n = double(state.iterations());
    state.counters["viewer_cpu_ms"] = viewerCpu / n;
    state.counters["converter_cpu_ms"] = converterCpu / n;
    state.counters["worst_wall_ms"] = worstWall;
    state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_SaveClickToEnd)
    ->Iterations(20)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
