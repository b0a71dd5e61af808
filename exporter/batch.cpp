#include "exporter/batch.h"

#include "board/diagram.h"
#include "board/renderer.h"
#include "exporter/lines.h"
#include "exporter/memory_budget.h"
#include "exporter/naming.h"
#include "exporter/pictures.h"
#include "exporter/progress.h"
#include "exporter/record_source.h"
#include "exporter/terminal_text.h"
#include "output/safe_write.h"
#include "records/formats/psq_writer.h"
#include "records/formats/sgf_writer.h"
#include "translations/translate.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace exporter {

namespace {

QString Line(const QString& sentence) { return QStringLiteral("stonetrace: ") + sentence; }

// What one record gave, or a part of it: the files written and the failures, one sentence each.
struct RecordOutcome {
    int pictures = 0;
    QStringList failures;
    // The record's last part: it counts as done, unless it was asked to stop before its games
    // were all exported (the pictures it has written are whole).
    bool ends = true;
    bool stopped = false;
};

// A picture written twice in the run: said once, instead of the record's export.
std::optional<QString> SharedPictures(const RecordJob& job, const ExportOptions& options) {
    if (job.sharesPicturesWith.isEmpty()) return std::nullopt;
    return translations::Translate("exporter",
                                   "%1 would be written twice in this run (%2 and %3); the second "
                                   "is not exported.")
        .arg(OutputPath(job, {}, options.allLines ? LineSuffix(1) : QString(),
                        WrittenExtension(options)),
             job.sharesPicturesWith, job.record);
}

// A thumbnail is one picture whatever the record holds: a database's first game.
GamesWanted WantedGames(const ExportOptions& options) {
    return options.thumbnailSize > 0 ? GamesWanted::First : GamesWanted::All;
}

// Exports one game of the record (its pictures, its record as SGF or its lines as PSQ), adding
// what it writes and its failures to `outcome`; asked to stop between two frames of an
// animation, it sets outcome.stopped and writes no more.
void ExportGame(const RecordJob& job, const SourceGame& source, const ExportOptions& options,
                const RecordFiles& records, board::PositionRenderer& renderer,
                const std::atomic<bool>* stop, RecordOutcome& outcome) {
    const output::Replace replace =
        options.force ? output::Replace::Always : output::Replace::Never;
    // Whatever --force says, a record of the run is never replaced by what is made of one (a
    // picture, game.sgf exported as SGF beside itself): true, with the failure said, when `path`
    // is one.
    const auto refused = [&](const QString& path) {
        const QString record = records.RecordAt(path);
        if (record.isEmpty()) return false;
        if (options.record != RecordExport::None && record == job.record) {
            outcome.failures << translations::Translate(
                                    "exporter", "%1 is the record itself; it is not replaced.")
                                    .arg(path);
            return true;
        }
        // What is refused is said as what the run writes: a picture, or a record (SGF, PSQ).
        const bool pictures = options.record == RecordExport::None;
        const char* const sameName =
            pictures ? QT_TRANSLATE_NOOP("exporter",
                                         "%1 is a record being exported; no picture replaces it.")
                     : QT_TRANSLATE_NOOP("exporter",
                                         "%1 is a record being exported; it is not replaced.");
        const char* const sameFile =
            pictures ? QT_TRANSLATE_NOOP("exporter",
                                         "%1 is the same file as the record %2 being exported; "
                                         "no picture replaces it.")
                     : QT_TRANSLATE_NOOP("exporter",
                                         "%1 is the same file as the record %2 being exported; "
                                         "it is not replaced.");
        outcome.failures << (record == path
                                 ? translations::Translate("exporter", sameName).arg(path)
                                 : translations::Translate("exporter", sameFile).arg(path, record));
        return true;
    };
    const auto write = [&](const QString& path, const QByteArray& bytes) {
        // A file that replaces nothing cannot replace a record: without --force the name is
        // looked at only when the write finds it taken, which spares a lookup in the folder
        // (that many writers of one folder queue for) for every picture.
        if (replace == output::Replace::Always && refused(path)) return;
        const output::WriteResult written = output::WriteFileSafely(path, bytes, replace);
        if (written.ok())
            ++outcome.pictures;
        else if (written.outcome == output::WriteOutcome::Exists) {
            if (!refused(path))
                outcome.failures << translations::Translate(
                                        "exporter", "%1 exists already; --force replaces it.")
                                        .arg(path);
        } else
            outcome.failures << translations::Translate("exporter", "%1 %2.")
                                    .arg(path, DescribeWriteProblem(written));
    };
    const QString which =
        job.record +
        (source.suffix.isEmpty()
             ? QString()
             : translations::Translate("exporter", " (game %1)").arg(source.suffix.mid(1)));
    if (options.record == RecordExport::Sgf) {
        if (!records::HoldsOnlyBoardPoints(source.game)) {
            outcome.failures << translations::Translate(
                                    "exporter",
                                    "%1 has moves between or beyond the lines, which an SGF "
                                    "record cannot hold.")
                                    .arg(which);
            return;
        }
        write(OutputPath(job, source.suffix, {}, WrittenExtension(options)),
              source.collection
                  ? records::WriteSgfCollection(*source.collection)
                  : records::WriteSgf(source.tree ? *source.tree
                                                  : records::TreeFromGame(source.game)));
        return;
    }
    auto lines = LinesToExport(source, options);
    if (!lines) {
        outcome.failures
            << translations::Translate("exporter", "%1: %2.").arg(which, lines.error());
        return;
    }
    for (const ExportedLine& line : lines.value()) {
        if (options.record == RecordExport::Psq) {
            auto psq = records::WritePsq(line.game);
            if (!psq)
                outcome.failures
                    << translations::Translate("exporter", "%1 %2.").arg(which, psq.error());
            else
                write(OutputPath(job, source.suffix, line.suffix, WrittenExtension(options)),
                      psq.value());
            continue;
        }
        auto pictures = MakePictures(renderer, line.game, options, stop);
        if (!pictures && IsStopped(pictures.error())) {
            outcome.stopped = true;
            return;
        }
        if (!pictures) {
            outcome.failures
                << translations::Translate("exporter", "%1: %2.").arg(which, pictures.error());
            continue;
        }
        for (const Picture& picture : pictures.value())
            write(OutputPath(job, source.suffix, line.suffix + picture.suffix, options.type),
                  picture.bytes);
    }
}

// A whole record on this thread, its games read and exported one at a time.
RecordOutcome ExportRecord(const RecordJob& job, const ExportOptions& options,
                           const RecordFiles& records, board::PositionRenderer& renderer,
                           const std::atomic<bool>* stop) {
    RecordOutcome outcome;
    if (auto shared = SharedPictures(job, options)) {
        outcome.failures << *shared;
        return outcome;
    }
    const auto failed = ForEachGame(
        job.record,
        [&](SourceGame&& source) {
            ExportGame(job, source, options, records, renderer, stop, outcome);
            // A database of many games stops between two of them, an animation between two
            // frames.
            return !outcome.stopped;
        },
        stop, WantedGames(options));
    if (failed && IsStopped(*failed))
        outcome.stopped = true;
    else if (failed)
        outcome.failures << *failed;
    return outcome;
}

// The export on many workers. Every worker takes the games waiting in the queue first, then the
// next record; a record of one game it exports itself, and a database's games it reads one by
// one and puts in the queue for every worker, drawing one itself whenever the queue is full. The
// games of a database are so spread over the jobs, and no more of them are held than the queue
// and the workers have in hand, whatever the number of games. A record's failures still go out
// in the order of its games. A large record is read only once the memory it is reckoned to need
// is free (its reader holds it until the record is read to its end).
class Pool {
public:
    Pool(const RecordPlan& plan, const RecordFiles& records, const ExportOptions& options,
         const std::atomic<bool>* stop, int workers)
        : plan_(plan),
          records_(records),
          options_(options),
          stop_(stop),
          workers_(workers),
          queueLimit_(std::size_t(2 * workers)),
          memory_(BatchMemoryBudget()) {}

    // Runs the workers, and calls `report` on this thread with each outcome as it comes, the last
    // part of every record after its others. Returns when every worker has left.
    void Run(const std::function<void(const RecordOutcome&)>& report,
             const std::function<void()>& tick) {
        std::vector<std::thread> threads;
        threads.reserve(std::size_t(workers_));
        int working = workers_;
        for (int w = 0; w < workers_; ++w)
            threads.emplace_back([this, &working] {
                Work();
                const std::lock_guard lock(mutex_);
                --working;
                finished_.notify_one();
            });
        for (bool more = true; more;) {
            std::unique_lock lock(mutex_);
            finished_.wait_for(lock, std::chrono::milliseconds(50),
                               [&] { return !outcomes_.empty() || working == 0; });
            std::deque<RecordOutcome> ready;
            ready.swap(outcomes_);
            more = working > 0;
            lock.unlock();
            for (const RecordOutcome& outcome : ready) report(outcome);
            tick();
        }
        for (std::thread& t : threads) t.join();
    }

private:
    // The most games of one record that may be finished ahead of its first unfinished one (whose
    // failures must go out first, so those after it are held).
    static constexpr std::size_t kAheadLimit = 4096;

    struct Task {
        std::size_t record;
        SourceGame source;
    };

    // A record being exported.
    struct Open {
        std::size_t handed = 0;                    // games read and handed out
        std::size_t nextPlace = 0;                 // the first game not finished
        std::map<std::size_t, QStringList> ahead;  // finished games after it: their failures
        RecordOutcome part;                        // in order, not yet reported
        bool fed = false;                          // all its games are handed out
        bool stopped = false;  // asked to stop before all its games were handed out
        QString failedAfter;   // what took the place of its games after those handed out
    };

    bool Stopped() const { return stop_ && stop_->load(); }

    void Work() {
        // Each worker draws with its own fonts and empty boards, made at its first record.
        board::PositionRenderer renderer;
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!queue_.empty()) {
                ExportQueued(lock, renderer);
            } else if (nextRecord_ < plan_.jobs.size() && !Stopped()) {
                const std::size_t record = nextRecord_++;
                ++feeding_;
                lock.unlock();
                Feed(record, renderer);
                lock.lock();
                --feeding_;
                work_.notify_all();
            } else if (feeding_ == 0) {
                return;
            } else {
                // A database being read may yet hand out games.
                work_.wait(lock);
            }
        }
    }

    // Exports the first game of the queue, which is not empty.
    void ExportQueued(std::unique_lock<std::mutex>& lock, board::PositionRenderer& renderer) {
        Task task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        RecordOutcome outcome;
        // Asked to stop: the games queued are left, as a record's games are between two.
        if (Stopped())
            outcome.stopped = true;
        else
            ExportGame(plan_.jobs[task.record], task.source, options_, records_, renderer, stop_,
                       outcome);
        lock.lock();
        Finish(task.record, task.source.place, std::move(outcome));
    }

    // Reads the record and hands out its games.
    void Feed(std::size_t record, board::PositionRenderer& renderer) {
        const RecordJob& job = plan_.jobs[record];
        if (auto shared = SharedPictures(job, options_)) {
            RecordOutcome outcome;
            outcome.failures << *shared;
            const std::lock_guard lock(mutex_);
            Report(std::move(outcome));
            return;
        }
        // A large record waits until the memory it needs is free.
        const std::int64_t cost = RecordMemoryCost(job.record);
        if (!memory_.Acquire(cost, stop_)) {
            RecordOutcome outcome;
            outcome.stopped = true;
            const std::lock_guard lock(mutex_);
            Report(std::move(outcome));
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            open_[record];
        }
        bool oneGameStopped = false;
        const auto take = [&](SourceGame&& source) {
            std::unique_lock lock(mutex_);
            ++open_[record].handed;
            if (source.suffix.isEmpty()) {
                // A record of one game, drawn here.
                lock.unlock();
                RecordOutcome outcome;
                ExportGame(job, source, options_, records_, renderer, stop_, outcome);
                oneGameStopped = outcome.stopped;
                lock.lock();
                Finish(record, source.place, std::move(outcome));
                return !oneGameStopped;
            }
            for (;;) {
                const bool near = source.place < open_[record].nextPlace + kAheadLimit;
                if (near && queue_.size() < queueLimit_) {
                    queue_.push_back({record, std::move(source)});
                    work_.notify_one();
                    return true;
                }
                // The queue is full, or this game too far ahead: help with the queue, or wait
                // for the games in hand to finish.
                if (!queue_.empty()) {
                    ExportQueued(lock, renderer);
                } else {
                    ++waitingFeeders_;
                    moved_.wait(lock);
                    --waitingFeeders_;
                }
            }
        };
        // A database of many games stops between two of them (ForEachGame says so with an empty
        // failure).
        const std::optional<QString> failed =
            ForEachGame(job.record, take, stop_, WantedGames(options_));
        memory_.Release(cost);
        const std::lock_guard lock(mutex_);
        Open& open = open_[record];
        open.fed = true;
        if (failed && IsStopped(*failed))
            open.stopped = true;
        else if (failed)
            open.failedAfter = *failed;
        Flush(record);
    }

    // The game at `place` of the record is done (under the lock).
    void Finish(std::size_t record, std::size_t place, RecordOutcome&& outcome) {
        Open& open = open_[record];
        // Asked to stop within the game (between two frames): the record is not done.
        if (outcome.stopped) open.stopped = true;
        open.part.pictures += outcome.pictures;
        open.ahead.emplace(place, std::move(outcome.failures));
        for (auto it = open.ahead.begin(); it != open.ahead.end() && it->first == open.nextPlace;
             it = open.ahead.erase(it), ++open.nextPlace)
            open.part.failures << it->second;
        if (waitingFeeders_ > 0) moved_.notify_all();
        Flush(record);
    }

    // Hands on what the record has given so far, and its end once it has ended (under the lock).
    void Flush(std::size_t record) {
        Open& open = open_[record];
        const bool ends = open.fed && open.nextPlace == open.handed;
        if (!ends && open.part.pictures == 0 && open.part.failures.isEmpty()) return;
        RecordOutcome part = std::move(open.part);
        open.part = RecordOutcome();
        part.ends = ends;
        if (ends) {
            part.stopped = open.stopped;
            if (!open.failedAfter.isEmpty()) part.failures << open.failedAfter;
            open_.erase(record);
        }
        Report(std::move(part));
    }

    // The printing thread looks every 50 ms: a wake-up for each record would have it take the
    // lock as often as the workers do.
    void Report(RecordOutcome&& outcome) { outcomes_.push_back(std::move(outcome)); }

    const RecordPlan& plan_;
    const RecordFiles& records_;
    const ExportOptions& options_;
    const std::atomic<bool>* stop_;
    const int workers_;
    const std::size_t queueLimit_;
    // Large records wait for memory rather than all being read at once.
    MemoryBudget memory_;

    std::mutex mutex_;
    std::condition_variable work_;   // a game queued, or a record read to its end
    std::condition_variable moved_;  // a game finished, for the readers waiting on one
    int waitingFeeders_ = 0;
    std::condition_variable finished_;  // an outcome to report, or a worker left
    std::deque<Task> queue_;
    std::size_t nextRecord_ = 0;
    int feeding_ = 0;  // records being read
    std::unordered_map<std::size_t, Open> open_;
    std::deque<RecordOutcome> outcomes_;
};

// Measured once on this thread, so that the workers find the fonts and the palette ready; their
// renderers start from one empty board of each size, the standard board's drawn here.
void ReadyForWorkers(const ExportOptions& options) {
    board::StandardFonts();
    (void)QGuiApplication::palette();
    board::PositionRenderer::ShareEmptyBoards(true);
    const bool raster = options.type == PictureType::Png || options.type == PictureType::Bmp ||
                        options.type == PictureType::Gif;
    if (raster && options.record == RecordExport::None) {
        records::Game empty;
        board::PositionRenderer().Render(empty, 0, {.coordinates = options.draw.coordinates});
    }
}

}  // namespace

int RunExport(const ExportOptions& options, std::FILE* out, std::FILE* errors, RunCounts* counts,
              const std::atomic<bool>* stop) {
    const auto stopped = [stop] { return stop && stop->load(); };
    // Many records are likely (a directory, or several inputs) and may be spread over workers:
    // the plan is made on a thread of its own while this one readies what the workers share, the
    // fonts measured once, the palette, and the standard board's empty picture they start from.
    const bool manyLikely =
        options.jobs != 1 &&
        (options.inputs.size() > 1 ||
         std::any_of(options.inputs.begin(), options.inputs.end(),
                     [](const QString& input) { return QFileInfo(input).isDir(); }));
    std::optional<RecordPlan> planned;
    bool readied = false;
    if (manyLikely) {
        std::thread planner([&] { planned = PlanRecords(options); });
        ReadyForWorkers(options);
        readied = true;
        planner.join();
    } else {
        planned = PlanRecords(options);
    }
    const RecordPlan& plan = *planned;
    const RecordFiles records(plan.jobs);
    RunCounts total;
    total.records = int(plan.jobs.size());

    const bool showProgress = !options.quiet && ::isatty(::fileno(errors));
    Progress progress(errors, showProgress, total.records);
    auto fail = [&](const QString& sentence) {
        // A record's text and a file's name may hold control characters: they are shown, not
        // sent to the terminal.
        progress.PrintAbove(Line(EscapeControls(sentence)));
        ++total.failures;
    };
    for (const QString& dir : plan.emptyDirectories)
        fail(translations::Translate("exporter", "%1 holds no record files.").arg(dir));
    for (const QString& problem : plan.unreadable) fail(problem);

    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int wanted = std::max(1, options.jobs > 0 ? options.jobs : cores);
    // No more workers than records, unless a database's games may be spread over them.
    const bool database = wanted > total.records &&
                          std::any_of(plan.jobs.begin(), plan.jobs.end(),
                                      [](const RecordJob& job) { return IsDatabase(job.record); });
    const int workers = database ? wanted : std::min(wanted, std::max(1, total.records));
    auto report = [&](const RecordOutcome& outcome) {
        total.pictures += outcome.pictures;
        for (const QString& failure : outcome.failures) fail(failure);
    };

    int done = 0;  // records taken up, exported or failed
    if (workers == 1) {
        // One record (or --jobs=1): drawn on this thread, which starts no other and keeps its
        // fonts for the next record.
        board::PositionRenderer renderer;
        for (const RecordJob& job : plan.jobs) {
            if (stopped()) break;
            const RecordOutcome outcome = ExportRecord(job, options, records, renderer, stop);
            report(outcome);
            if (outcome.stopped) break;
            progress.Update(++done);
        }
    } else {
        if (!readied) ReadyForWorkers(options);
        Pool(plan, records, options, stop, workers)
            .Run(
                [&](const RecordOutcome& outcome) {
                    if (outcome.ends && !outcome.stopped) ++done;
                    report(outcome);
                },
                [&] { progress.Update(done); });
    }
    total.notExported = total.records - done;
    progress.Finish();

    if (!options.quiet) {
        // One sentence for each of English's singular and plural, whole for the translations.
        const char* const pictureSentences[2][2] = {
            {QT_TRANSLATE_NOOP("exporter", "%1 picture written, %2 failure."),
             QT_TRANSLATE_NOOP("exporter", "%1 picture written, %2 failures.")},
            {QT_TRANSLATE_NOOP("exporter", "%1 pictures written, %2 failure."),
             QT_TRANSLATE_NOOP("exporter", "%1 pictures written, %2 failures.")}};
        const char* const recordSentences[2][2] = {
            {QT_TRANSLATE_NOOP("exporter", "%1 record written, %2 failure."),
             QT_TRANSLATE_NOOP("exporter", "%1 record written, %2 failures.")},
            {QT_TRANSLATE_NOOP("exporter", "%1 records written, %2 failure."),
             QT_TRANSLATE_NOOP("exporter", "%1 records written, %2 failures.")}};
        const auto& sentences =
            options.record != RecordExport::None ? recordSentences : pictureSentences;
        const QString summary =
            translations::Translate("exporter", sentences[total.pictures != 1][total.failures != 1])
                .arg(total.pictures)
                .arg(total.failures);
        std::fputs((summary + u'\n').toLocal8Bit().constData(), out);
        std::fflush(out);
    }
    if (counts) *counts = total;
    return total.failures == 0 && total.notExported == 0 ? kAllExported : kSomeFailed;
}

}  // namespace exporter
