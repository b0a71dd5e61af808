// The exporter's names, safe writes and animation frames.
#include "app/command_line.h"
#include "exporter/animation.h"
#include "exporter/batch.h"
#include "exporter/memory_budget.h"
#include "exporter/naming.h"
#include "exporter/options.h"
#include "exporter/pictures.h"
#include "exporter/progress.h"
#include "exporter/terminal_text.h"
#include "output/safe_write.h"
#include "testsupport/gomocup.h"
#include "testsupport/record_writers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace exporter;

// The export a command line asks for, read as the program reads it.
ExportOptions Options(QStringList arguments) {
    arguments.prepend(QStringLiteral("stonetrace"));
    const app::CommandLine c = app::ParseCommandLine(arguments, QDir::currentPath());
    EXPECT_EQ(c.action, app::CommandLine::Action::Export) << c.text.toStdString();
    return c.exportOptions;
}

class Files : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    void Make(const QString& name, const QByteArray& bytes = "x") const {
        QDir().mkpath(QFileInfo(Path(name)).path());
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Bytes(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Names(const QString& sub = {}) const {
        return QDir(Path(sub)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(Files, PicturesGoBesideTheRecordOrBelowTheDirectoryWithItsTreeMirrored) {
    Make("games/a.psq");
    Make("games/sub/b.grd");
    Make("games/sub/notes.txt");
    Make("games/c.psq");
    Make("games/c.sgf");
    Make("empty/readme.txt");
    Make("one.lib");
    ExportOptions o;
    o.inputs = {Path("games"), Path("one.lib"), Path("empty")};
    RecordPlan plan = PlanRecords(o);
    QStringList outputs;
    for (const RecordJob& job : plan.jobs) outputs << OutputPath(job, {}, {}, PictureType::Png);
    EXPECT_EQ(outputs,
              (QStringList{Path("games/a.png"), Path("games/c.psq.png"), Path("games/c.sgf.png"),
                           Path("games/sub/b.png"), Path("one.png")}));
    EXPECT_EQ(plan.emptyDirectories, QStringList{Path("empty")});

    o.dir = Path("out");
    plan = PlanRecords(o);
    outputs.clear();
    for (const RecordJob& job : plan.jobs) outputs << OutputPath(job, "-2", "-1", PictureType::Svg);
    EXPECT_EQ(outputs, (QStringList{Path("out/a-2-1.svg"), Path("out/c.psq-2-1.svg"),
                                    Path("out/c.sgf-2-1.svg"), Path("out/sub/b-2-1.svg"),
                                    Path("out/one-2-1.svg")}));
}

// Each case: the record files made below the temporary directory, the inputs and --export-dir
// (relative to it), and each record's picture name in plan order, with "!" and the earlier
// record's name for a record that is refused because it would replace that one's pictures.
TEST(PlanRecords, NoTwoRecordsShareAPictureNameWhateverTheyAdd) {
    struct Case {
        QStringList files;
        QStringList inputs;
        const char* dir;
        QStringList pictures;
    };
    const Case cases[] = {
        // A database's games are g-1, g-2, ...: the record named g-1 keeps its extension.
        {{"g.rif", "g-1.psq"}, {"."}, "", {"g-1.psq.png", "g.png"}},
        // A series of a database game adds "-<game>-<diagram>".
        {{"g.rif", "g-1-2.sgf"}, {"."}, "", {"g-1-2.sgf.png", "g.png"}},
        {{"g.psq", "g-1.psq", "g-1.sgf"}, {"."}, "", {"g-1.psq.png", "g-1.sgf.png", "g.png"}},
        // No picture is numbered from 0 or with a leading zero.
        {{"g.rif", "g-01.psq", "g-0.psq", "g-x.psq"},
         {"."},
         "",
         {"g-0.png", "g-01.png", "g-x.png", "g.png"}},
        // Keeping the extension can make a name taken again: repeated until none is.
        {{"c.psq", "c.sgf", "c.psq.rif"}, {"."}, "", {"c.psq.png", "c.psq.rif.png", "c.sgf.png"}},
        {{"a/g.rif", "g-1.psq"}, {"a", "g-1.psq"}, "out", {"out/g.png", "out/g-1.psq.png"}},
        // Two trees mirrored into one directory: the first record in the plan keeps the name.
        {{"d1/a.psq", "d2/a.psq"}, {"d1", "d2"}, "out", {"out/a.psq.png", "!d1/a.psq"}},
        // One record given twice is exported once.
        {{"d/a.psq"}, {"d", "d/a.psq"}, "", {"d/a.png"}},
        // A tree is mirrored below --export-dir, its subdirectories too.
        {{"t/s/a.psq", "t/b.psq"}, {"t"}, "out", {"out/b.png", "out/s/a.png"}},
        // The plan is in the order of the paths: "-" before "." before "/", then the letters
        // beyond ASCII by their code.
        {{"t/a/c.psq", "t/a.psq", "t/a-b.psq", "t/\u00e9.psq", "t/z.psq", "t/\u00e4.psq"},
         {"t"},
         "out",
         {"out/a-b.png", "out/a.png", "out/a/c.png", "out/z.png", "out/\u00e4.png",
          "out/\u00e9.png"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const QString& f : c.files) {
            QDir().mkpath(QFileInfo(dir.filePath(f)).path());
            QFile file(dir.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ExportOptions o;
        for (const QString& input : c.inputs) o.inputs << QDir::cleanPath(dir.filePath(input));
        if (*c.dir) o.dir = dir.filePath(QString::fromUtf8(c.dir));
        QStringList pictures;
        for (const RecordJob& job : PlanRecords(o).jobs) {
            pictures << (job.sharesPicturesWith.isEmpty()
                             ? QDir(dir.path())
                                   .relativeFilePath(OutputPath(job, {}, {}, PictureType::Png))
                             : u'!' + QDir(dir.path()).relativeFilePath(job.sharesPicturesWith));
        }
        EXPECT_EQ(pictures, c.pictures) << c.files.join(' ').toStdString();
    }
}

// g-1.psq beside a database of three games: four pictures, each of its own record, the same
// with one worker or four, and a second run finds all four there or replaces them with --force.
TEST_F(Files, ADatabaseAndARecordNamedLikeItsFirstGameEachKeepTheirPictures) {
    ASSERT_TRUE(QDir().mkpath(Path("in")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(STONETRACE_TESTDATA_DIR "/rif/tables-after-games.rif"),
                            Path("in/g.rif")));
    const QString psq = gomocup::PsqFiles(gomocup::FixtureDir()).first();
    ASSERT_TRUE(QFile::copy(psq, Path("in/g-1.psq")));
    ASSERT_TRUE(QFile::copy(psq, Path("alone.psq")));

    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    ExportOptions alone;
    alone.type = PictureType::Png;
    alone.quiet = true;
    alone.inputs = {Path("alone.psq")};
    ASSERT_EQ(RunExport(alone, sink, sink), kAllExported);
    const QByteArray psqPicture = Bytes("alone.png");
    ASSERT_FALSE(psqPicture.isEmpty());

    const QStringList expected{"g-1.png", "g-1.psq.png", "g-2.png", "g-3.png"};
    for (const int jobs : {1, 4}) {
        ASSERT_TRUE(QDir(Path("out")).removeRecursively());
        ExportOptions o = alone;
        o.inputs = {Path("in")};
        o.dir = Path("out");
        o.jobs = jobs;
        RunCounts counts;
        EXPECT_EQ(RunExport(o, sink, sink, &counts), kAllExported) << jobs;
        EXPECT_EQ(counts.pictures, 4) << jobs;
        EXPECT_EQ(counts.failures, 0) << jobs;
        EXPECT_EQ(Names("out"), expected) << jobs;
        EXPECT_EQ(Bytes("out/g-1.psq.png"), psqPicture) << jobs;
        EXPECT_NE(Bytes("out/g-1.png"), psqPicture) << jobs;

        EXPECT_EQ(RunExport(o, sink, sink, &counts), kSomeFailed) << jobs;
        EXPECT_EQ(counts.pictures, 0) << jobs;
        EXPECT_EQ(counts.failures, 4) << jobs;
        o.force = true;
        EXPECT_EQ(RunExport(o, sink, sink, &counts), kAllExported) << jobs;
        EXPECT_EQ(counts.pictures, 4) << jobs;
        EXPECT_EQ(Names("out"), expected) << jobs;
        EXPECT_EQ(Bytes("out/g-1.psq.png"), psqPicture) << jobs;
    }
    std::fclose(sink);
}

// Asked to stop, a run begins no more records, says how many it left out and writes nothing
// more, with one worker or several.
TEST_F(Files, AStoppedRunBeginsNoMoreRecords) {
    const QStringList games = gomocup::PsqFiles(gomocup::FixtureDir());
    ExportOptions o;
    o.type = PictureType::Png;
    o.quiet = true;
    o.inputs = games;
    o.dir = Path("out");
    std::FILE* sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    const std::atomic<bool> stop{true};
    for (const int jobs : {1, 4}) {
        o.jobs = jobs;
        RunCounts counts;
        EXPECT_EQ(RunExport(o, sink, sink, &counts, &stop), kSomeFailed) << jobs;
        EXPECT_EQ(counts.records, games.size()) << jobs;
        EXPECT_EQ(counts.notExported, games.size()) << jobs;
        EXPECT_EQ(counts.pictures, 0) << jobs;
        EXPECT_EQ(Names("out"), QStringList()) << jobs;
    }
    const std::atomic<bool> go{false};
    RunCounts counts;
    EXPECT_EQ(RunExport(o, sink, sink, &counts, &go), kAllExported);
    EXPECT_EQ(counts.notExported, 0);
    EXPECT_EQ(counts.pictures, games.size());
    std::fclose(sink);
}

// A database of `count` games (moves cut from one real game at every length, so each picture
// differs), with `broken` games replaced by moves that are no move.
QByteArray Database(int count, std::vector<int> broken = {}) {
    const QString psq = gomocup::PsqFiles(gomocup::FixtureDir()).first();
    QStringList moves;
    for (const QString& token : gomocup::ReadPsq(psq).tokens) moves << token.toLower();
    std::vector<recordwriters::RifGame> games;
    for (int i = 0; i < count; ++i) {
        const bool bad = std::find(broken.begin(), broken.end(), i + 1) != broken.end();
        const QString line = moves.mid(0, 1 + i % int(moves.size())).join(u' ');
        games.push_back({QStringLiteral("Ann Berg"), QStringLiteral("Bo Lind"), QStringLiteral("1"),
                         QStringLiteral("Open"), bad ? QByteArray("h8 zz9") : line.toLatin1(),
                         QString()});
    }
    return recordwriters::WriteRif(games, /*tablesLast=*/true);
}

// What a run wrote on its error stream.
struct RunOutput {
    int status = -1;
    RunCounts counts;
    QByteArray errors;
};

RunOutput RunTo(const ExportOptions& o, const std::atomic<bool>* stop = nullptr) {
    RunOutput run;
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* errors = std::tmpfile();
    if (!out || !errors) std::abort();
    run.status = RunExport(o, out, errors, &run.counts, stop);
    std::fflush(errors);
    std::rewind(errors);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, errors)) > 0;)
        run.errors.append(buffer, qsizetype(n));
    std::fclose(errors);
    std::fclose(out);
    return run;
}

// A database's games are spread over the jobs: every job count writes the same pictures under
// the same names, and says the same failures in the order of the games (here the pictures that
// exist already, far apart and at both ends).
TEST_F(Files, ADatabaseWritesTheSameOnOneJobOrManyWithItsFailuresInGameOrder) {
    constexpr int kGames = 600;
    Make(QStringLiteral("in/db.rif"), Database(kGames));
    const std::vector<int> existing{1, 2, 77, 78, 301, 599, 600};
    ExportOptions o;
    o.type = PictureType::Png;
    o.quiet = true;
    o.inputs = {Path("in/db.rif")};
    QByteArray expectedErrors;
    for (const int game : existing)
        expectedErrors += QStringLiteral("stonetrace: %1 exists already; --force replaces it.\n")
                              .arg(Path(QStringLiteral("out%1/db-%2.png").arg(1).arg(game)))
                              .toUtf8();
    std::vector<QByteArray> firstRun;
    for (const int jobs : {1, 2, 5, 16}) {
        const QString out = QStringLiteral("out%1").arg(jobs);
        for (const int game : existing) Make(QStringLiteral("%1/db-%2.png").arg(out).arg(game));
        o.dir = Path(out);
        o.jobs = jobs;
        const RunOutput run = RunTo(o);
        EXPECT_EQ(run.status, kSomeFailed) << jobs;
        EXPECT_EQ(run.counts.records, 1) << jobs;
        EXPECT_EQ(run.counts.notExported, 0) << jobs;
        EXPECT_EQ(run.counts.pictures, kGames - int(existing.size())) << jobs;
        EXPECT_EQ(run.counts.failures, int(existing.size())) << jobs;
        EXPECT_EQ(
            QString::fromUtf8(run.errors),
            QString::fromUtf8(expectedErrors).replace(QStringLiteral("/out1/"), u'/' + out + u'/'))
            << jobs;
        EXPECT_EQ(Names(out).size(), kGames) << jobs;
        for (int game = 1; game <= kGames; ++game) {
            const QByteArray bytes = Bytes(QStringLiteral("%1/db-%2.png").arg(out).arg(game));
            if (jobs == 1)
                firstRun.push_back(bytes);
            else if (bytes != firstRun[std::size_t(game - 1)])
                ADD_FAILURE() << "game " << game << " differs with " << jobs << " jobs";
        }
    }
    // The games differ from one another, so a picture under the wrong name would be seen.
    EXPECT_NE(firstRun[2], firstRun[3]);
}

// A database with a broken game in the middle, or whose XML breaks after its last game, writes
// none of its pictures and says why in one line, on one job or many; the records beside it are
// exported as ever.
TEST_F(Files, ABrokenDatabaseWritesNoneOfItsPictures) {
    Make(QStringLiteral("in/broken.rif"), Database(300, {150, 200}));
    QByteArray cut = Database(300);
    cut.chop(QByteArray("</database>\n").size());
    Make(QStringLiteral("in/cut.rif"), cut + "<games>");
    const QString psq = gomocup::PsqFiles(gomocup::FixtureDir()).first();
    ASSERT_TRUE(QFile::copy(psq, Path("in/alone.psq")));
    ExportOptions o;
    o.type = PictureType::Png;
    o.quiet = true;
    o.inputs = {Path("in")};
    for (const int jobs : {1, 4}) {
        const QString out = QStringLiteral("out%1").arg(jobs);
        o.dir = Path(out);
        o.jobs = jobs;
        const RunOutput run = RunTo(o);
        EXPECT_EQ(run.status, kSomeFailed) << jobs;
        EXPECT_EQ(run.counts.pictures, 1) << jobs;
        EXPECT_EQ(run.counts.failures, 2) << jobs;
        EXPECT_EQ(Names(out), QStringList{"alone.png"}) << jobs;
        const QString errors = QString::fromUtf8(run.errors);
        EXPECT_TRUE(errors.contains(
            QStringLiteral("stonetrace: Game 150 of the file %1 is not a move: zz9.\n")
                .arg(Path("in/broken.rif"))))
            << errors.toStdString();
        EXPECT_TRUE(errors.contains(
            QStringLiteral(" of the file %1 is not well-formed XML: ").arg(Path("in/cut.rif"))))
            << errors.toStdString();
    }
}

// Asked to stop in the middle of a database, a run draws no more of its games: those written
// are whole, the database counts as not exported, and the run says it failed.
TEST_F(Files, AStoppedDatabaseBeginsNoMoreGames) {
    constexpr int kGames = 20000;  // far more than a slow machine draws before the stop is seen
    Make(QStringLiteral("in/db.rif"), Database(kGames));
    ExportOptions o;
    o.type = PictureType::Png;
    o.quiet = true;
    o.inputs = {Path("in/db.rif")};
    for (const int jobs : {1, 4}) {
        const QString out = QStringLiteral("out%1").arg(jobs);
        o.dir = Path(out);
        o.jobs = jobs;
        std::atomic<bool> stop{false};
        // Stops once the first picture is there.
        std::thread stopper([&] {
            while (Names(out).isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stop = true;
        });
        const RunOutput run = RunTo(o, &stop);
        stopper.join();
        EXPECT_EQ(run.status, kSomeFailed) << jobs;
        EXPECT_EQ(run.counts.notExported, 1) << jobs;
        EXPECT_GT(run.counts.pictures, 0) << jobs;
        EXPECT_LT(run.counts.pictures, kGames / 2) << jobs;
        EXPECT_EQ(Names(out).size(), run.counts.pictures) << jobs;
        for (const QString& name : Names(out)) {
            const QByteArray bytes = Bytes(out + u'/' + name);
            EXPECT_TRUE(bytes.startsWith("\x89PNG") && bytes.contains("IEND"))
                << name.toStdString();
        }
    }
}

// A database on one job or many, exported as a thumbnail, as records or beside a record of the
// run: a thumbnail is its first game alone (a broken game further on costs it nothing), each game
// is written as a record of its own with the same bytes whatever the jobs, and no game's file
// replaces a record being exported: the names keep clear of it, and a link that no name shows is
// refused as the file is written.
TEST_F(Files, ADatabaseOnManyJobsKeepsEveryCheckOfTheRecordsAndTheirKinds) {
    Make(QStringLiteral("in/thumb.rif"), Database(300, {150}));
    Make(QStringLiteral("in/db.rif"), Database(40));
    Make(QStringLiteral("in/db-2.psq"), "not replaced");
    std::vector<QByteArray> firstRun;
    for (const int jobs : {1, 4}) {
        SCOPED_TRACE(jobs);
        const QString out = QStringLiteral("out%1").arg(jobs);
        QDir().mkpath(Path(out));
        ExportOptions thumb =
            Options({"--export-type=png", "--thumbnail-size=64",
                     QStringLiteral("--export-filename=%1").arg(Path(out + "/t.png")),
                     Path("in/thumb.rif")});
        thumb.quiet = true;
        thumb.jobs = jobs;
        const RunOutput thumbnail = RunTo(thumb);
        EXPECT_EQ(thumbnail.status, kAllExported) << thumbnail.errors.toStdString();
        EXPECT_EQ(thumbnail.counts.pictures, 1);
        EXPECT_EQ(Names(out), QStringList{"t.png"});

        ExportOptions records =
            Options({"--export-type=psq", QStringLiteral("--export-dir=%1").arg(Path(out)),
                     Path("in/db.rif")});
        records.quiet = true;
        records.jobs = jobs;
        const RunOutput written = RunTo(records);
        EXPECT_EQ(written.status, kAllExported) << written.errors.toStdString();
        EXPECT_EQ(written.counts.pictures, 40);
        for (int game = 1; game <= 40; ++game) {
            const QByteArray bytes = Bytes(QStringLiteral("%1/db-%2.psq").arg(out).arg(game));
            EXPECT_FALSE(bytes.isEmpty()) << game;
            if (jobs == 1)
                firstRun.push_back(bytes);
            else if (bytes != firstRun[std::size_t(game - 1)])
                ADD_FAILURE() << "game " << game << " differs with " << jobs << " jobs";
        }

        // Beside the database, its game 2 would be written as db-2.psq, a record of the run: the
        // database keeps its extension in the names of its games instead.
        ExportOptions beside = Options({"--export-type=psq", "--force", Path("in/db.rif")});
        beside.inputs << Path("in/db-2.psq");
        beside.quiet = true;
        beside.jobs = jobs;
        const RunOutput planned = RunTo(beside);
        EXPECT_EQ(planned.status, kSomeFailed);  // db-2.psq is no Gomocup record
        EXPECT_EQ(planned.counts.pictures, 40);
        EXPECT_FALSE(planned.errors.contains("is a record being exported"))
            << planned.errors.toStdString();
        EXPECT_EQ(Bytes("in/db.rif-2.psq"), firstRun[1]);
        EXPECT_EQ(Bytes("in/db-2.psq"), QByteArray("not replaced"));

        // What no name shows, a link where game 2 goes to a record of the run, is refused as
        // the file is written.
        const QString linked = QStringLiteral("linked%1").arg(jobs);
        ASSERT_TRUE(QDir().mkpath(Path(linked)));
        ASSERT_EQ(::symlink(QFile::encodeName(Path("in/db-2.psq")).constData(),
                            QFile::encodeName(Path(linked + "/db-2.psq")).constData()),
                  0);
        beside.dir = Path(linked);
        const RunOutput refused = RunTo(beside);
        EXPECT_EQ(refused.status, kSomeFailed);
        EXPECT_TRUE(QString::fromUtf8(refused.errors)
                        .contains(QStringLiteral("stonetrace: %1 is the same file as the record %2 "
                                                 "being exported; it is not replaced.\n")
                                      .arg(Path(linked + "/db-2.psq"), Path("in/db-2.psq"))))
            << refused.errors.toStdString();
        EXPECT_EQ(Bytes("in/db-2.psq"), QByteArray("not replaced"));
    }
    EXPECT_NE(firstRun[2], firstRun[3]);
}

// Each case: the records of a folder ("tree": an SGF game of two lines, three moves each;
// "game": a Gomocup game of three moves; "db": a renju.net database of three games of one, two
// and three moves), the options (the folder is the input, or "in" below it for --export-dir),
// and every file the run writes. What the export adds to a record's name (a database's game, a
// line of --all-lines, a diagram of a series) never makes two files of a run meet, nor a file
// fall on a record being exported: every file is written, none fails, and the records stay.
TEST(RunNames, NoFileOfARunMeetsAnotherOrARecordWhateverTheNamesAdd) {
    constexpr char kTwoLines[] = "(;GM[4]FF[4]SZ[15];B[hh];W[ig](;B[gi])(;B[ii]))";
    constexpr char kGame[] = "Piskvorky 15x15, 11:11, 0\n8,8,0\n9,7,0\n7,9,0\n-1\n";
    struct Case {
        QStringList records;  // "kind:name"
        QStringList options;
        QStringList written;
    };
    const Case cases[] = {
        // a.sgf's line 2 as a Gomocup game would be the record a-line-2.psq.
        {{"tree:a.sgf", "game:a-line-2.psq"},
         {"--export-type=psq", "--all-lines"},
         {"a-line-2-line-1.psq", "a.sgf-line-1.psq", "a.sgf-line-2.psq"}},
        // Every name of the run holds one "-line-N": the pictures of a-line-2.sgf are its own.
        {{"tree:a.sgf", "tree:a-line-2.sgf"},
         {"--export-type=png", "--all-lines"},
         {"a-line-1.png", "a-line-2-line-1.png", "a-line-2-line-2.png", "a-line-2.png"}},
        {{"tree:a.sgf", "tree:a-line-1.sgf"},
         {"--export-type=png", "--all-lines", "--moves-per-diagram=2"},
         {"a-line-1-1.png", "a-line-1-2.png", "a-line-1-line-1-1.png", "a-line-1-line-1-2.png",
          "a-line-1-line-2-1.png", "a-line-1-line-2-2.png", "a-line-2-1.png", "a-line-2-2.png"}},
        // A database's game 2 would be the record db-2.psq, with a line added or not.
        {{"db:db.rif", "game:db-2.psq"},
         {"--export-type=psq"},
         {"db-2.psq.psq", "db.rif-1.psq", "db.rif-2.psq", "db.rif-3.psq"}},
        {{"db:db.rif", "game:db-2-line-1.psq"},
         {"--export-type=psq", "--all-lines"},
         {"db-2-line-1-line-1.psq", "db.rif-1-line-1.psq", "db.rif-2-line-1.psq",
          "db.rif-3-line-1.psq"}},
        // A game, a line and a diagram: g-1.sgf is named like the database's first game.
        {{"db:g.rif", "tree:g-1.sgf"},
         {"--export-type=png", "--all-lines", "--moves-per-diagram=2"},
         {"g-1-line-1-1.png", "g-1.sgf-line-1-1.png", "g-1.sgf-line-1-2.png",
          "g-1.sgf-line-2-1.png", "g-1.sgf-line-2-2.png", "g-2-line-1-1.png", "g-3-line-1-1.png",
          "g-3-line-1-2.png"}},
        // Below --export-dir no record lies where the files go: no name needs the extension.
        {{"tree:in/a.sgf", "game:in/a-line-2.psq"},
         {"--export-type=psq", "--all-lines", "--export-dir=out"},
         {"out/a-line-1.psq", "out/a-line-2-line-1.psq", "out/a-line-2.psq"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(u' ').toStdString() + " " + c.records.join(u' ').toStdString());
        for (const int jobs : {1, 4}) {
            SCOPED_TRACE(jobs);
            QTemporaryDir dir;
            QStringList records;
            for (const QString& record : c.records) {
                const QString kind = record.section(u':', 0, 0);
                const QString name = record.section(u':', 1);
                records << name;
                QDir().mkpath(QFileInfo(dir.filePath(name)).path());
                QFile f(dir.filePath(name));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(kind == u"tree"   ? QByteArray(kTwoLines)
                        : kind == u"game" ? QByteArray(kGame)
                                          : Database(3));
            }
            QStringList arguments;
            for (const QString& option : c.options)
                arguments << (option.startsWith(u"--export-dir=")
                                  ? QStringLiteral("--export-dir=") + dir.filePath(option.mid(13))
                                  : option);
            const bool below = records.first().startsWith(u"in/");
            arguments << (below ? dir.filePath(QStringLiteral("in")) : dir.path());
            ExportOptions o = Options(arguments);
            o.quiet = true;
            o.jobs = jobs;
            const RunOutput run = RunTo(o);
            EXPECT_EQ(run.status, kAllExported) << run.errors.toStdString();
            EXPECT_EQ(run.counts.failures, 0);
            EXPECT_EQ(run.counts.pictures, c.written.size());
            QStringList written;
            QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = QDir(dir.path()).relativeFilePath(it.next());
                if (!records.contains(name)) written << name;
            }
            written.sort();
            EXPECT_EQ(written, c.written);
        }
    }
}

// A record that would replace an earlier one's pictures is refused in one line naming both.
TEST_F(Files, ARecordThatWouldReplaceAnotherOnesPicturesIsRefused) {
    const QString psq = gomocup::PsqFiles(gomocup::FixtureDir()).first();
    ASSERT_TRUE(QDir().mkpath(Path("d1")) && QDir().mkpath(Path("d2")));
    ASSERT_TRUE(QFile::copy(psq, Path("d1/a.psq")) && QFile::copy(psq, Path("d2/a.psq")));
    ExportOptions o;
    o.type = PictureType::Png;
    o.inputs = {Path("d1"), Path("d2")};
    o.dir = Path("out");
    o.force = true;
    for (const int jobs : {1, 4}) {
        o.jobs = jobs;
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* errors = ::open_memstream(&text, &size);
        std::FILE* out = std::fopen("/dev/null", "w");
        ASSERT_TRUE(errors && out);
        RunCounts counts;
        EXPECT_EQ(RunExport(o, out, errors, &counts), kSomeFailed);
        std::fclose(errors);
        std::fclose(out);
        EXPECT_EQ(QString::fromUtf8(text),
                  QStringLiteral("stonetrace: %1 would be written twice in this run (%2 and %3); "
                                 "the second is not exported.\n")
                      .arg(Path("out/a.psq.png"), Path("d1/a.psq"), Path("d2/a.psq")));
        std::free(text);
        EXPECT_EQ(counts.pictures, 1);
        EXPECT_EQ(Names("out"), QStringList{"a.psq.png"});
    }
    // The line names the file as the export writes it: a record's type, a line's addition.
    o.record = RecordExport::Psq;
    o.allLines = true;
    o.jobs = 1;
    RunOutput run = RunTo(o);
    EXPECT_EQ(run.status, kSomeFailed);
    EXPECT_EQ(QString::fromUtf8(run.errors),
              QStringLiteral("stonetrace: %1 would be written twice in this run (%2 and %3); "
                             "the second is not exported.\n")
                  .arg(Path("out/a.psq-line-1.psq"), Path("d1/a.psq"), Path("d2/a.psq")));
}

// What a run printed on standard error, and how it ended.
struct Ran {
    int status = -1;
    QString errors;
    RunCounts counts;
};
Ran RunCapturingErrors(const ExportOptions& options) {
    Ran ran;
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* errors = ::open_memstream(&text, &size);
    std::FILE* out = std::fopen("/dev/null", "w");
    if (!errors || !out) {
        ADD_FAILURE() << "no streams";
        return ran;
    }
    ran.status = RunExport(options, out, errors, &ran.counts);
    std::fclose(errors);
    std::fclose(out);
    ran.errors = QString::fromUtf8(text);
    std::free(text);
    return ran;
}

// Whatever --force says, no picture replaces a record being exported: not the record named as
// the picture, nor a link to it, nor another name of the same file. --thumbnail-size replaces
// only the file it is given.
TEST_F(Files, APictureNeverReplacesARecordBeingExported) {
    const QString psq = gomocup::PsqFiles(gomocup::FixtureDir()).first();
    struct Case {
        const char* what;
        QStringList arguments;  // %1: the test's directory
        QString target;         // the file that must keep its bytes
        const char* error;      // %1: the test's directory
    };
    const Case cases[] = {
        {"the record itself",
         {"--export-type=png", "--force", "--export-filename=%1/g.psq", "%1/g.psq"},
         "g.psq",
         "stonetrace: %1/g.psq is a record being exported; no picture replaces it.\n"},
        {"a link to it",
         {"--export-type=png", "--force", "--export-filename=%1/link.png", "%1/g.psq"},
         "g.psq",
         "stonetrace: %1/link.png is the same file as the record %1/g.psq being exported; no "
         "picture replaces it.\n"},
        {"a hard link to it",
         {"--export-type=png", "--force", "--export-filename=%1/hard.png", "%1/g.psq"},
         "g.psq",
         "stonetrace: %1/hard.png is the same file as the record %1/g.psq being exported; no "
         "picture replaces it.\n"},
        {"a picture's name beside it",
         {"--export-type=png", "--force", "%1/d"},
         "d/g.psq",
         "stonetrace: %1/d/g.png is the same file as the record %1/d/g.psq being exported; no "
         "picture replaces it.\n"},
        {"a thumbnail beside it",
         {"--export-type=png", "--thumbnail-size=64", "%1/t.psq"},
         "t.png",
         "stonetrace: %1/t.png exists already; --force replaces it.\n"},
    };
    ASSERT_TRUE(QFile::copy(psq, Path("g.psq")));
    ASSERT_TRUE(QFile::link(Path("g.psq"), Path("link.png")));
    ASSERT_EQ(::link(QFile::encodeName(Path("g.psq")).constData(),
                     QFile::encodeName(Path("hard.png")).constData()),
              0);
    ASSERT_TRUE(QDir().mkpath(Path("d")));
    ASSERT_TRUE(QFile::copy(psq, Path("d/g.psq")));
    ASSERT_TRUE(QFile::link(Path("d/g.psq"), Path("d/g.png")));
    ASSERT_TRUE(QFile::copy(psq, Path("t.psq")));
    Make("t.png", "not a thumbnail");
    for (const Case& c : cases) {
        const QByteArray before = Bytes(c.target);
        QStringList arguments;
        for (const QString& a : c.arguments) arguments << a.arg(dir.path());
        const Ran ran = RunCapturingErrors(Options(arguments));
        EXPECT_EQ(ran.status, kSomeFailed) << c.what;
        EXPECT_EQ(ran.errors, QString::fromUtf8(c.error).arg(dir.path())) << c.what;
        EXPECT_EQ(ran.counts.pictures, 0) << c.what;
        EXPECT_EQ(Bytes(c.target), before) << c.what;
    }
    EXPECT_TRUE(QFileInfo(Path("link.png")).isSymLink());
}

// Every failure line of a run names its record, also where the window's message for it names none.
TEST_F(Files, EveryFailedReadNamesItsRecord) {
    struct Case {
        const char* name;
        QByteArray bytes;  // nothing: the file is not made
        const char* line;  // %1: the record's path
    };
    QByteArray moves = "free line\r\n";
    for (int i = 0; i < 256; ++i) moves += (i ? " " : "") + QByteArray("H8");
    const Case cases[] = {
        {"short.grd", "free line\r\nH\r\n", "stonetrace: %1: 資料檔錯誤\n"},
        {"notes.txt", "H8 I9\r\n", "stonetrace: %1: The file not GRD File\n"},
        {"missing.grd", {}, "stonetrace: The GRD file not exists: %1\n"},
        {"many.grd", moves + "\r\n", "stonetrace: The record has more than 255 moves: %1\n"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.isNull()) Make(c.name, c.bytes);
        ExportOptions o;
        o.type = PictureType::Png;
        o.inputs = {Path(c.name)};
        const Ran ran = RunCapturingErrors(o);
        EXPECT_EQ(ran.status, kSomeFailed) << c.name;
        EXPECT_EQ(ran.errors, QString::fromUtf8(c.line).arg(Path(c.name))) << c.name;
    }
}

// A directory's search leaves nothing out unsaid: a record whose name is bytes that are no valid
// UTF-8 is named as a failure (its bytes shown as \xHH), and the records beside it are exported.
TEST_F(Files, ARecordWhoseNameIsNotUtf8IsNamedAsAFailure) {
    const QString psq = gomocup::PsqFiles(gomocup::FixtureDir()).first();
    ASSERT_TRUE(QDir().mkpath(Path("games/sub")));
    ASSERT_TRUE(QFile::copy(psq, Path("games/ok.psq")));
    const QByteArray dirBytes = QFile::encodeName(Path("games"));
    struct Case {
        QByteArray name;  // below games/
        const char* shown;
    };
    const Case cases[] = {
        {"\xff\xfe"
         "bad.psq",
         "\\xFF\\xFEbad.psq"},
        {"sub/caf\xe9.grd", "sub/caf\\xE9.grd"},
        {"sub/ok-\xc3\xa9-\xed\xa0\x80.sgf", "sub/ok-é-\\xED\\xA0\\x80.sgf"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        QFile from(psq);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        const QByteArray bytes = from.readAll();
        const QByteArray path = dirBytes + '/' + c.name;
        std::FILE* f = std::fopen(path.constData(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f);
        std::fclose(f);
        expected << QStringLiteral(
                        "stonetrace: %1/%2 is not exported: its name is not valid "
                        "UTF-8; rename it.")
                        .arg(Path("games"), QString::fromUtf8(c.shown));
    }
    ExportOptions o;
    o.type = PictureType::Png;
    o.inputs = {Path("games")};
    o.dir = Path("out");
    const Ran ran = RunCapturingErrors(o);
    EXPECT_EQ(ran.status, kSomeFailed);
    QStringList lines = ran.errors.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    expected.sort();
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(ran.counts.pictures, 1);
    EXPECT_EQ(Names("out"), QStringList{"ok.png"});
}

TEST(EscapeControls, ControlCharactersAreShownNotSent) {
    using namespace std::string_view_literals;
    const struct {
        std::u16string_view text;
        std::u16string_view shown;
    } cases[] = {
        {u"plain, 五目, é"sv, u"plain, 五目, é"sv},
        {u"a\rb\nc\td"sv, u"a\\rb\\nc\\td"sv},
        {u"\x1b[2J\x07\x7f\x9b"sv, u"\\x1B[2J\\x07\\x7F\\x9B"sv},
        {u"x\u0000y"sv, u"x\\x00y"sv},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeControls(QString::fromUtf16(c.text.data(), qsizetype(c.text.size())))
                      .toStdString(),
                  QString::fromUtf16(c.shown.data(), qsizetype(c.shown.size())).toStdString());
}

// A failure line shows the control characters of a record's text and of a file's name as
// escapes: nothing from a record moves the terminal's cursor or clears its line.
TEST_F(Files, AFailureLineSendsNoControlCharacterToTheTerminal) {
    Make("esc.psq",
         "Piskvorky 2\x1b[2J\x07"
         "0x20, 11:11, 0\r\n10,10,0\r\n");
    Make("line\r\nbreak.grd", "free line\r\nH\r\n");
    ExportOptions o;
    o.type = PictureType::Png;
    o.inputs = {Path("esc.psq"), Path("line\r\nbreak.grd")};
    o.jobs = 1;  // the failure lines in the records' order
    const Ran ran = RunCapturingErrors(o);
    EXPECT_EQ(ran.status, kSomeFailed);
    EXPECT_EQ(ran.errors.toStdString(),
              QStringLiteral("stonetrace: Line 1 of the file %1 is not a Gomocup header: "
                             "Piskvorky 2\\x1B[2J\\x070x20, 11:11, 0.\n"
                             "stonetrace: %2/line\\r\\nbreak.grd: 資料檔錯誤\n")
                  .arg(Path("esc.psq"), dir.path())
                  .toStdString());
}

// A record's name that leads to something other than a file is said to be what it is, not
// missing.
TEST_F(Files, ARecordThatIsNoFileIsSaidToBeWhatItIs) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("zero.psq")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path("null.grd")));
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("dangling.sgf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.rif")).constData(), 0600), 0);
    const struct {
        const char* name;
        const char* line;  // %1: the record's path
    } cases[] = {
        {"zero.psq", "stonetrace: %1 leads to /dev/zero, a character device, not a record file.\n"},
        {"null.grd", "stonetrace: %1 leads to /dev/null, a character device, not a record file.\n"},
        {"pipe.rif", "stonetrace: %1 is a pipe, not a record file.\n"},
        {"dangling.sgf",
         "stonetrace: %1 is a link to %2, which cannot be opened: No such file or directory.\n"},
        {"missing.grd", "stonetrace: The GRD file not exists: %1\n"},
    };
    for (const auto& c : cases) {
        ExportOptions o;
        o.type = PictureType::Png;
        o.inputs = {Path(c.name)};
        const Ran ran = RunCapturingErrors(o);
        EXPECT_EQ(ran.status, kSomeFailed) << c.name;
        QString line = QString::fromUtf8(c.line).arg(Path(c.name));
        if (line.contains(u"%2")) line = line.arg(Path("nowhere"));
        EXPECT_EQ(ran.errors.toStdString(), line.toStdString()) << c.name;
    }
}

// Large records share the memory: one that would go over the budget waits for the others, one
// always runs however large, a stop ends the wait, and ordinary records never wait.
TEST(MemoryBudget, LargeRecordsWaitForMemoryAndOneAlwaysRuns) {
    EXPECT_EQ(RecordMemoryCost(std::int64_t(100) << 10), 0);
    EXPECT_EQ(RecordMemoryCost(std::int64_t(256) << 20), std::int64_t(6) * (256 << 20));

    MemoryBudget budget(100);
    EXPECT_TRUE(budget.Acquire(0));
    ASSERT_TRUE(budget.Acquire(60));
    std::atomic<bool> second{false};
    std::thread waiting([&] {
        if (budget.Acquire(60)) second = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(second.load());      // 120 would go over 100
    EXPECT_TRUE(budget.Acquire(40));  // 100 does not
    budget.Release(40);
    budget.Release(60);
    waiting.join();
    EXPECT_TRUE(second.load());
    EXPECT_EQ(budget.Held(), 60);
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(budget.Acquire(50, &stop));
    EXPECT_EQ(budget.Held(), 60);
    budget.Release(60);
    EXPECT_TRUE(budget.Acquire(1000));  // alone, whatever its size
    EXPECT_EQ(budget.Held(), 1000);
}

TEST(OutputPath, AdditionsGoBeforeTheExtensionOfTheGivenName) {
    RecordJob job{
        QStringLiteral("/r/a.grd"), QStringLiteral("/r/a"), QStringLiteral("/o/x.png"), {}};
    EXPECT_EQ(OutputPath(job, {}, {}, PictureType::Png), QStringLiteral("/o/x.png"));
    EXPECT_EQ(OutputPath(job, {}, "-2", PictureType::Png), QStringLiteral("/o/x-2.png"));
    job.exactOutput = QStringLiteral("/o/x");
    EXPECT_EQ(OutputPath(job, "-3", {}, PictureType::Png), QStringLiteral("/o/x-3"));
    job.exactOutput = QStringLiteral("/o.d/.png");
    EXPECT_EQ(OutputPath(job, "-3", {}, PictureType::Png), QStringLiteral("/o.d/.png-3"));
}

TEST_F(Files, AnExistingFileStaysUnlessReplacingWasAsked) {
    using output::Replace;
    using output::WriteFileSafely;
    using output::WriteOutcome;
    Make("p.png", "old");
    const output::WriteResult kept = WriteFileSafely(Path("p.png"), "new", Replace::Never);
    EXPECT_EQ(kept.outcome, WriteOutcome::Exists);
    EXPECT_EQ(output::DescribeWriteProblem(kept), QStringLiteral("exists already"));
    EXPECT_EQ(Bytes("p.png"), QByteArray("old"));
    EXPECT_EQ(WriteFileSafely(Path("p.png"), "new", Replace::Always).outcome,
              WriteOutcome::Written);
    EXPECT_EQ(Bytes("p.png"), QByteArray("new"));
    EXPECT_EQ(WriteFileSafely(Path("deep/er/q.png"), "q", Replace::Never).outcome,
              WriteOutcome::Written);
    EXPECT_EQ(Bytes("deep/er/q.png"), QByteArray("q"));
    EXPECT_EQ(Names(), QStringList{"p.png"});  // no temporary file stays
    EXPECT_EQ(Names("deep/er"), QStringList{"q.png"});
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(Path("p.png")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~0022u);
}

// A target that is no regular file is refused by its kind, and said so; nothing is written.
TEST_F(Files, ADirectoryOrAnotherNonFileTargetIsRefusedByItsKind) {
    Make("dir/keep.txt");
    const output::WriteResult dir =
        output::WriteFileSafely(Path("dir"), "x", output::Replace::Always);
    EXPECT_EQ(dir.outcome, output::WriteOutcome::IsDirectory);
    EXPECT_EQ(output::DescribeWriteProblem(dir), QStringLiteral("is a directory"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    const output::WriteResult fifo =
        output::WriteFileSafely(Path("fifo"), "x", output::Replace::Always);
    EXPECT_EQ(fifo.outcome, output::WriteOutcome::NotRegularFile);
    EXPECT_EQ(output::DescribeWriteProblem(fifo), QStringLiteral("is not a regular file"));
    EXPECT_EQ(Names("dir"), QStringList{"keep.txt"});
}

TEST_F(Files, AWriteThatFailsLeavesNothingBehind) {
    Make("ro/keep.txt");
    ASSERT_TRUE(QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::ExeOwner));
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const output::WriteResult written =
        output::WriteFileSafely(Path("ro/p.png"), "x", output::Replace::Never);
    EXPECT_EQ(written.outcome, output::WriteOutcome::Failed);
    const QString problem = output::DescribeWriteProblem(written);
    EXPECT_TRUE(problem.startsWith("cannot be written: ")) << problem.toStdString();
    EXPECT_EQ(Names("ro"), QStringList{"keep.txt"});
}

// Asked to stop, making a game's pictures ends before the next frame of an animation or the next
// diagram of a series, and gives no picture and no failure to report.
TEST(MakePictures, AStopEndsItBetweenFramesAndDiagrams) {
    records::Game game;
    for (int i = 0; i < 30; ++i)
        // NOLINTNEXTLINE(bugprone-integer-division): the row of move i, a whole line
        game.moves.push_back({records::Point{double(i % 15), double(i / 15)},
                              i % 2 ? records::Stone::White : records::Stone::Black,
                              {},
                              {}});
    struct Case {
        const char* what;
        ExportOptions options;
    };
    ExportOptions animation;
    animation.type = PictureType::Gif;
    animation.animate = true;
    ExportOptions scaled = animation;
    scaled.scale = 3;
    ExportOptions series;
    series.movesPerDiagram = 5;
    const Case cases[] = {{"animation", animation}, {"scaled", scaled}, {"series", series}};
    const std::atomic<bool> stop{true};
    const std::atomic<bool> go{false};
    for (const Case& c : cases) {
        const auto stopped = MakePictures(game, c.options, &stop);
        ASSERT_FALSE(stopped) << c.what;
        EXPECT_TRUE(IsStopped(stopped.error())) << c.what;
        const auto made = MakePictures(game, c.options, &go);
        ASSERT_TRUE(made) << c.what;
        EXPECT_EQ(made.value().size(), c.options.movesPerDiagram ? 6u : 1u) << c.what;
    }
}

TEST(PlanFrames, OneFramePerPositionTheLastHeldAndRealTimesClamped) {
    records::Game game;
    for (int ms : {50, 1000, -1, 90000}) {
        records::Move m;
        m.at = records::Point{1, 1};
        if (ms >= 0) m.milliseconds = ms;
        game.moves.push_back(m);
    }
    ExportOptions o;
    o.animate = true;
    auto plan = PlanFrames(game, o);
    ASSERT_EQ(plan.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(plan[std::size_t(k)].moves, k);
        EXPECT_EQ(plan[std::size_t(k)].milliseconds, k == 4 ? 3000 : 600);
    }
    o.realTime = true;
    o.frameDelay = 700;
    plan = PlanFrames(game, o);
    std::vector<int> ms;
    ms.reserve(plan.size());
    for (const FramePlan& f : plan) ms.push_back(f.milliseconds);
    EXPECT_EQ(ms, (std::vector<int>{200, 1000, 700, 5000, 3000}));
    o.moveFrom = 2;
    o.moveTo = 3;
    plan = PlanFrames(game, o);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].moves, 2);
    EXPECT_EQ(plan[1].moves, 3);
    EXPECT_EQ(plan[1].milliseconds, 3000);
}

TEST(Progress, DoneOfAllRateAndTimeLeft) {
    EXPECT_EQ(Progress::Text(0, 10, 0), QStringLiteral("[..............................] 0/10"));
    EXPECT_EQ(Progress::Text(5, 10, 2),
              QStringLiteral("[###############...............] 5/10  2.5/s  0:02 left"));
    EXPECT_EQ(Progress::Text(1000, 16000, 10),
              QStringLiteral("[##............................] 1000/16000  100/s  2:30 left"));
}

}  // namespace
