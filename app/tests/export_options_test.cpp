// The export options read from the command line: every option, every usage error, which fault is
// named when there are several, and the check of the inputs the export makes before it runs.
#include "app/command_line.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <variant>

namespace {

using app::CommandLine;
using namespace exporter;

// The export a command line asks for, or its usage error's first line without the program's
// name.
std::variant<ExportOptions, QString> Read(QStringList arguments) {
    arguments.prepend(QStringLiteral("stonetrace"));
    const CommandLine c = app::ParseCommandLine(arguments, QStringLiteral("/work/dir"));
    if (c.action == CommandLine::Action::UsageError) {
        EXPECT_EQ(c.exitCode, 2);
        return c.text.section(u'\n', 0, 0).remove(0, int(std::strlen("stonetrace: ")));
    }
    EXPECT_EQ(c.action, CommandLine::Action::Export) << arguments.join(u' ').toStdString();
    return c.exportOptions;
}

ExportOptions Options(const QStringList& arguments) {
    auto read = Read(arguments);
    if (const QString* error = std::get_if<QString>(&read)) {
        ADD_FAILURE() << error->toStdString();
        return {};
    }
    return std::get<ExportOptions>(read);
}

TEST(ExportOptions, ReadEveryOption) {
    const ExportOptions o =
        Options({"--export-type=SVG", "a.grd", "--export-filename=out/x.svg", "--force",
                 "--move=20", "--number-from=11", "--last-move", "--coordinates=off", "--scale=2.5",
                 "--moves-per-diagram=10", "--jobs=3", "--quiet"});
    EXPECT_EQ(o.type, PictureType::Svg);
    EXPECT_EQ(o.inputs, QStringList{"/work/dir/a.grd"});
    EXPECT_EQ(o.filename, QStringLiteral("/work/dir/out/x.svg"));
    EXPECT_TRUE(o.force);
    EXPECT_EQ(o.move, 20);
    EXPECT_EQ(o.draw,
              (board::DrawOptions{
                  .numberFrom = 11, .numbers = true, .markLastMove = true, .coordinates = false}));
    EXPECT_EQ(o.scale, 2.5);
    EXPECT_EQ(o.movesPerDiagram, 10);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_TRUE(o.quiet);

    const ExportOptions a =
        Options({"--export-type=gif", "--animate", "--loop=2", "--frame-delay=250", "--real-time",
                 "--move-from=3", "--move-to=9", "d"});
    EXPECT_TRUE(a.animate);
    EXPECT_EQ(a.loop, 2);
    EXPECT_EQ(a.frameDelay, 250);
    EXPECT_TRUE(a.realTime);
    EXPECT_EQ(a.moveFrom, 3);
    EXPECT_EQ(a.moveTo, 9);

    // Lines of the tree, and records rather than pictures.
    const ExportOptions l = Options({"--export-type=svg", "--line=3", "r.sgf"});
    EXPECT_EQ(l.line, 3);
    EXPECT_FALSE(l.allLines);
    EXPECT_EQ(l.record, exporter::RecordExport::None);
    const ExportOptions all = Options({"--export-type=gif", "--animate", "--all-lines", "r.lib"});
    EXPECT_TRUE(all.allLines);
    EXPECT_EQ(all.line, 1);
    EXPECT_EQ(Options({"--export-type=SGF", "r.lib"}).record, exporter::RecordExport::Sgf);
    EXPECT_EQ(Options({"--export-type=psq", "--line=2", "r.sgf"}).record,
              exporter::RecordExport::Psq);

    const ExportOptions t = Options(
        {"--export-type=png", "--thumbnail-size=128", "--export-filename=/tmp/t.png", "/r/a.sgf"});
    EXPECT_EQ(t.thumbnailSize, 128);
    EXPECT_TRUE(t.force);  // a thumbnail always replaces its output
}

TEST(ExportOptions, UsageErrorsSayWhatIsWrong) {
    struct Case {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--export-type=jpg", "a"},
         "--export-type takes png, svg, pdf, bmp, gif, sgf or psq, not \"jpg\"."},
        {{"--export-type=png"}, "Give the records to export."},
        {{"--move=3", "a"}, "--move needs --export-type."},
        {{"--export-type=png", "--move=-1", "a"},
         "--move takes a whole number from 0 to 1048576, not \"-1\"."},
        {{"--export-type=png", "--scale=0", "a"},
         "--scale takes a number from 0.1 to 10, not \"0\"."},
        {{"--export-type=png", "--coordinates=yes", "a"},
         "--coordinates takes on or off, not \"yes\"."},
        {{"--export-type=png", "--animate", "a"}, "--animate needs --export-type=gif."},
        {{"--export-type=gif", "--loop=3", "a"}, "--loop needs --animate."},
        {{"--export-type=gif", "--animate", "--move=3", "a"},
         "--animate shows every move; use --move-from and --move-to."},
        {{"--export-type=gif", "--animate", "--move-from=5", "--move-to=4", "a"},
         "--move-to must not come before --move-from."},
        {{"--export-type=png", "--export-filename=x", "a", "b"},
         "--export-filename names the picture of one record; use --export-dir for 2."},
        {{"--export-type=png", "--export-filename=x", "--export-dir=d", "a"},
         "Give --export-filename or --export-dir, not both."},
        {{"--export-type=svg", "--thumbnail-size=64", "a"},
         "--thumbnail-size needs --export-type=png."},
        {{"--export-type=png", "--line=0", "a"},
         "--line takes a whole number from 1 to 1048576, not \"0\"."},
        {{"--export-type=png", "--line=2", "--all-lines", "a"},
         "Give --line or --all-lines, not both."},
        {{"--export-type=sgf", "--all-lines", "a"},
         "--export-type=sgf writes the whole tree; give no --all-lines."},
        {{"--export-type=PSQ", "--moves-per-diagram=5", "a"},
         "--export-type=psq writes a record; give no --moves-per-diagram or --thumbnail-size."},
        {{"--export-type=sgf", "--animate", "a"}, "--animate needs --export-type=gif."},
        {{"--line=2", "a"}, "--line needs --export-type."},
    };
    for (const Case& c : cases) {
        auto read = Read(c.arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(std::get<QString>(read), QString::fromUtf8(c.error));
    }
}

// Several faults at once: the one named is the first in the order the options are read (the
// type, the records, then each option in the order of the usage text, then the combinations).
TEST(ExportOptions, OfSeveralFaultsTheFirstReadIsNamed) {
    struct Case {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--export-type=jpg"},
         "--export-type takes png, svg, pdf, bmp, gif, sgf or psq, not \"jpg\"."},
        {{"--export-type=png", "--move=x"}, "Give the records to export."},
        {{"--scale=0", "--move=1", "a"}, "--move needs --export-type."},
        {{"--export-type=png", "--scale=0", "--move=-1", "a"},
         "--move takes a whole number from 0 to 1048576, not \"-1\"."},
        {{"--export-type=png", "--export-dir=d", "--export-filename=x", "--move=-1", "a"},
         "Give --export-filename or --export-dir, not both."},
        {{"--export-type=png", "--animate", "--loop=70000", "a"},
         "--loop takes a whole number from 0 to 65535, not \"70000\"."},
        {{"--export-type=gif", "--loop=2", "--move-from=1", "a"}, "--move-from needs --animate."},
        {{"--export-type=png", "--real-time", "--animate", "a"},
         "--animate needs --export-type=gif."},
        {{"--export-type=png", "--thumbnail-size=64", "--scale=1", "a"},
         "--thumbnail-size sets the size; give no --scale or --moves-per-diagram."},
        {{"--export-type=png", "--thumbnail-size=64", "--moves-per-diagram=5", "a"},
         "--thumbnail-size sets the size; give no --scale or --moves-per-diagram."},
        {{"--export-type=gif", "--animate", "--thumbnail-size=64", "a"},
         "--thumbnail-size needs --export-type=png."},
        {{"--export-type=png", "--jobs=0", "--thumbnail-size=2", "a"},
         "--jobs takes a whole number from 1 to 1024, not \"0\"."},
        {{"--export-type=png", "--coordinates=yes", "--scale=11", "a"},
         "--coordinates takes on or off, not \"yes\"."},
        {{"--export-type=png", "--scale=nan", "a"},
         "--scale takes a number from 0.1 to 10, not \"nan\"."},
        {{"--export-type=png", "--frame-delay=5", "a"},
         "--frame-delay takes a whole number from 10 to 655350, not \"5\"."},
    };
    for (const Case& c : cases) {
        auto read = Read(c.arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(read)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(std::get<QString>(read), QString::fromUtf8(c.error))
            << c.arguments.join(' ').toStdString();
    }
}

TEST(ExportOptions, TheLastValueGivenCountsAndFlagsKeepTheirDefaultsUnlessGiven) {
    const ExportOptions o = Options({"--export-type=png", "--move=3", "--move=7", "a", "b"});
    EXPECT_EQ(o.move, 7);
    EXPECT_EQ(o.inputs, (QStringList{"/work/dir/a", "/work/dir/b"}));
    EXPECT_EQ(o.draw, board::DrawOptions{});
    EXPECT_FALSE(o.force);
    EXPECT_FALSE(o.quiet);
    EXPECT_EQ(o.scale, 1.0);
    EXPECT_EQ(o.jobs, 0);
    const ExportOptions n = Options({"--export-type=bmp", "--no-numbers", "../x/./a.grd"});
    EXPECT_FALSE(n.draw.numbers);
    EXPECT_EQ(n.inputs, QStringList{"/work/x/a.grd"});
}

// Reading the command line looks at no file: a directory given with --export-filename is found
// out when the export is about to run, with the same usage error as any other.
TEST(ExportOptions, ADirectoryForTheSinglePictureIsRefusedWhenTheExportRuns) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("a.grd"));
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const CommandLine c = app::ParseCommandLine(
        {"stonetrace", "--export-type=png", "--export-filename=x.png", dir.path()}, dir.path());
    ASSERT_EQ(c.action, CommandLine::Action::Export) << c.text.toStdString();

    const std::optional<CommandLine> refused =
        app::RefuseExportInputs(c.exportOptions, QStringLiteral("/usr/bin/stonetrace"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->action, CommandLine::Action::UsageError);
    EXPECT_EQ(refused->exitCode, 2);
    EXPECT_EQ(refused->text.section(u'\n', 0, 0),
              QStringLiteral("stonetrace: --export-filename names the picture of one record; use "
                             "--export-dir for a directory."));
    EXPECT_TRUE(refused->text.section(u'\n', 1).startsWith(
        QStringLiteral("Usage: /usr/bin/stonetrace [options] [file]\n")));

    struct Case {
        QStringList arguments;
    } fine[] = {
        {{"stonetrace", "--export-type=png", "--export-filename=x.png", record}},
        {{"stonetrace", "--export-type=png", "--export-filename=x.png", "missing.grd"}},
        {{"stonetrace", "--export-type=png", dir.path()}},
        {{"stonetrace", "--export-type=png", "--export-dir=out", dir.path()}},
    };
    for (const Case& f : fine) {
        const CommandLine e = app::ParseCommandLine(f.arguments, dir.path());
        ASSERT_EQ(e.action, CommandLine::Action::Export) << f.arguments.join(' ').toStdString();
        EXPECT_FALSE(app::RefuseExportInputs(e.exportOptions, QStringLiteral("stonetrace")))
            << f.arguments.join(' ').toStdString();
    }
}

}  // namespace
