// Reading records from files in the page cache: open, read and parse per file, 16,000 records of
// each format made from the real Gomocup games; listing a renju.net database of 200,000 games;
// and, in the same run, Node's @sabaki/sgf reading the same SGF files (figures in README.md).
#include "records/formats/psq_reader.h"
#include "records/formats/renlib_reader.h"
#include "records/formats/rif_reader.h"
#include "records/formats/sgf_reader.h"
#include "testsupport/gomocup.h"
#include "testsupport/record_writers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kRecordsPerFormat = 16000;
constexpr int kRifGames = 200000;

struct Inputs {
    QTemporaryDir dir;
    QStringList psq, sgf, renlib;
    QString rif;
};

QString RifMoves(const records::Game& game) {
    QStringList tokens;
    for (const records::Move& m : game.moves)
        tokens << QStringLiteral("%1%2")
                      .arg(QChar(u'a' + static_cast<int>(m.at->column)))
                      .arg(15 - static_cast<int>(m.at->row));
    return tokens.join(u' ');
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
}

Inputs& TheInputs() {
    static Inputs* inputs = [] {
        auto* in = new Inputs;
        std::vector<records::Game> games;
        std::vector<QByteArray> psqBytes;
        for (const QString& path : gomocup::PsqFiles(gomocup::FixtureDir())) {
            QByteArray bytes = gomocup::ReadPsq(path).psq;
            games.push_back(records::ReadPsq(bytes).value());
            psqBytes.push_back(std::move(bytes));
        }
        for (const QString& sub :
             {QStringLiteral("psq"), QStringLiteral("sgf"), QStringLiteral("lib")})
            QDir(in->dir.path()).mkdir(sub);
        for (int i = 0; i < kRecordsPerFormat; ++i) {
            const std::size_t g = static_cast<std::size_t>(i) % games.size();
            const QString base = in->dir.path() + QStringLiteral("/%1/%2.%1");
            in->psq << base.arg(QStringLiteral("psq")).arg(i);
            Write(in->psq.back(), psqBytes[g]);
            in->sgf << base.arg(QStringLiteral("sgf")).arg(i);
            Write(in->sgf.back(), recordwriters::WriteSgf(games[g]));
            in->renlib << base.arg(QStringLiteral("lib")).arg(i);
            Write(in->renlib.back(), recordwriters::WriteRenLib(games[g]));
        }
        // 200,000 games among 5,000 players and 2,000 tournaments.
        std::vector<recordwriters::RifGame> rif;
        rif.reserve(kRifGames);
        for (int i = 0; i < kRifGames; ++i) {
            const records::Game& game = games[static_cast<std::size_t>(i) % games.size()];
            rif.push_back({QStringLiteral("Player%1 Surname%1").arg(i % 5000),
                           QStringLiteral("Player%1 Surname%1").arg((i * 7 + 1) % 5000),
                           i % 3 == 0 ? QStringLiteral("0.5") : QString::number(i % 2),
                           QStringLiteral("Tournament %1").arg(i % 2000),
                           RifMoves(game).toLatin1(),
                           {}});
        }
        in->rif = in->dir.path() + QStringLiteral("/renjunet.rif");
        Write(in->rif, recordwriters::WriteRif(rif));
        return in;
    }();
    return *inputs;
}

void ReadFiles(benchmark::State& state, const QStringList& files,
               const std::function<records::ParseResult(QByteArrayView)>& read) {
    std::size_t moves = 0;
    for (auto _ : state) {
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) std::abort();
            const auto game = read(file.readAll());
            if (!game) std::abort();
            moves += game.value().moves.size();
        }
    }
    benchmark::DoNotOptimize(moves);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * files.size());
    state.counters["records/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * files.size(), benchmark::Counter::kIsRate);
}

void BM_ReadPsq(benchmark::State& state) { ReadFiles(state, TheInputs().psq, records::ReadPsq); }
void BM_ReadSgf(benchmark::State& state) { ReadFiles(state, TheInputs().sgf, records::ReadSgf); }
void BM_ReadRenLib(benchmark::State& state) {
    ReadFiles(state, TheInputs().renlib, records::ReadRenLib);
}

void BM_ListRif200k(benchmark::State& state) {
    const QString path = TheInputs().rif;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) std::abort();
        const auto listed = records::ListRifGames(file);
        if (!listed || listed.value().games.size() != kRifGames) std::abort();
        benchmark::DoNotOptimize(listed.value().games.back().black);
    }
    state.counters["file MB"] = static_cast<double>(QFile(path).size()) / 1e6;
}

BENCHMARK(BM_ReadPsq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSgf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRenLib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRif200k)->Unit(benchmark::kMillisecond);

// The same SGF files, read the same way by @sabaki/sgf, timed inside Node; then ours again, for
// the ratio.
void CompareWithSabaki() {
    const QString modules = QStringLiteral(STONETRACE_SGF_ORACLE_DIR "/node_modules");
    if (!QFile::exists(modules + QStringLiteral("/@sabaki/sgf/package.json"))) {
        std::printf("sabaki: not installed in %s, no comparison\n", qPrintable(modules));
        return;
    }
    const Inputs& in = TheInputs();
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), modules);
    node.setProcessEnvironment(env);
    node.start(QStringLiteral(STONETRACE_NODE),
               {QStringLiteral(STONETRACE_BENCH_DIR "/sabaki_bench.js"),
                in.dir.path() + QStringLiteral("/sgf")});
    if (!node.waitForFinished(600000) || node.exitCode() != 0) {
        std::printf("sabaki: failed: %s\n", node.readAllStandardError().constData());
        return;
    }
    const double theirs = node.readAllStandardOutput().trimmed().toDouble();

    double best = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& path : in.sgf) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly) || !records::ReadSgf(file.readAll())) std::abort();
        }
        best = std::max(best, in.sgf.size() / (timer.nsecsElapsed() / 1e9));
    }
    std::printf("SGF records/s: ours %.0f, @sabaki/sgf %.0f, ratio %.1f\n", best, theirs,
                best / theirs);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithSabaki();
    return 0;
}
