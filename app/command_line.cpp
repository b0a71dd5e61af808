#include "app/command_line.h"

#include "platform/version.h"
#include "rules/rule.h"
#include "translations/translate.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

namespace app {

namespace {

using exporter::ExportOptions;
using exporter::PictureType;

// A text of the command line in the user's language; the language is chosen before any
// application exists (translations/translate.h).
QString Text(const char* source) { return translations::Translate("app::CommandLine", source); }

// What the readers read into, and what they read against.
struct Reading {
    CommandLine& result;
    ExportOptions& options;
    const QDir workingDir;
    // The usage text's parser and name for the program.
    const QCommandLineParser& parser;
    const QString programName;
};

// Takes an option's value (empty for a flag) into the result; an error text for a usage error
// (one sentence), or empty. `name` is the option's long name, for the error text.
using Reader = std::function<QString(const QString& name, const QString& value, Reading&)>;

enum class Kind {
    Program,  // --help, --version: they print, and nothing else is read
    Export,   // any of them makes the command line an export (or a usage error without a type)
    Info,     // --info and what only it takes: the facts of the records, no pictures
    Qt,       // Qt's own: hidden from the usage and taken by Qt when the window starts
};

// One option of the program: how it is spelled and described, and what it does to the result.
struct OptionRow {
    QStringList names{};  // the one-letter name first, the long name last
    QString valueName{};  // empty: a flag
    QString help{};       // the usage text's line; Qt's options have none
    Kind kind = Kind::Export;
    Reader read{};  // empty: Qt takes the option itself
    // Only with --animate: "--NAME needs --animate.".
    bool needsAnimation = false;
    // Sets the picture's size, which --thumbnail-size sets itself.
    bool sizesThePicture = false;
    // An export option that --info takes as well.
    bool alsoForInfo = false;

    QString Name() const { return names.constLast(); }
};

constexpr int kMoves = 1 << 20;  // more moves than any record holds

// A flag of the export.
Reader Flag(void (*set)(ExportOptions&)) {
    return [set](const QString&, const QString&, Reading& r) {
        set(r.options);
        return QString();
    };
}

// A whole number within `least` ... `most`.
Reader WholeNumber(int least, int most, void (*set)(ExportOptions&, int)) {
    return [least, most, set](const QString& name, const QString& text, Reading& r) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < least || value > most)
            return Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                          "--%1 takes a whole number from %2 to %3, not \"%4\"."))
                .arg(name)
                .arg(least)
                .arg(most)
                .arg(text);
        set(r.options, value);
        return QString();
    };
}

// A path of the export, made absolute against the working directory.
QString AbsolutePath(const Reading& r, const QString& path) {
    return QDir::cleanPath(r.workingDir.absoluteFilePath(path));
}

QString ReadType(const QString& name, const QString& text, Reading& r) {
    const QString type = text.toLower();
    for (PictureType t :
         {PictureType::Png, PictureType::Svg, PictureType::Pdf, PictureType::Bmp, PictureType::Gif})
        if (type == exporter::TypeName(t)) {
            r.options.type = t;
            return {};
        }
    // Records rather than pictures: the whole tree as SGF, a line as a Gomocup game.
    if (type == QLatin1String("sgf")) {
        r.options.record = exporter::RecordExport::Sgf;
        return {};
    }
    if (type == QLatin1String("psq")) {
        r.options.record = exporter::RecordExport::Psq;
        return {};
    }
    return Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                  "--%1 takes png, svg, pdf, bmp, gif, sgf or psq, not \"%2\"."))
        .arg(name, text);
}

QString ReadCoordinates(const QString& name, const QString& text, Reading& r) {
    const QString v = text.toLower();
    if (v != QLatin1String("on") && v != QLatin1String("off"))
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "--%1 takes on or off, not \"%2\"."))
            .arg(name, text);
    r.options.draw.coordinates = v == QLatin1String("on");
    return {};
}

QString ReadScale(const QString& name, const QString& text, Reading& r) {
    bool ok = false;
    double& scale = r.options.scale;
    scale = text.toDouble(&ok);
    if (!ok || !std::isfinite(scale) || scale < 0.1 || scale > exporter::kMaxScale)
        return Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                      "--%1 takes a number from 0.1 to %2, not \"%3\"."))
            .arg(name)
            .arg(exporter::kMaxScale)
            .arg(text);
    return {};
}

QString ReadRule(const QString& name, const QString& text, Reading& r) {
    const QByteArray utf8 = text.toUtf8();
    const auto rule =
        rules::ParseRuleName(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (!rule)
        return Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                      "--%1 takes renju, standard or freestyle, not \"%2\"."))
            .arg(name, text);
    r.options.rule = rule;
    return {};
}

OptionRow QtValueOption(const char* name) {
    return {.names = {QString::fromLatin1(name)},
            .valueName = QStringLiteral("value"),
            .kind = Kind::Qt};
}

OptionRow QtFlagOption(const char* name) {
    return {.names = {QString::fromLatin1(name)}, .kind = Kind::Qt};
}

// The usage text, naming the program `programName`. Qt's parser names the running
// application's first argument; the same name is put in without one.
QString UsageText(const QCommandLineParser& parser, const QString& programName) {
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QString usage = QStringLiteral("Usage: ");
    const qsizetype options = text.lastIndexOf(QLatin1String(" [options]"), lineEnd);
    if (text.startsWith(usage) && options > 0)
        text.replace(usage.size(), options - usage.size(), programName);
    // Qt's parser writes its headings in English when no application exists, as here.
    if (text.startsWith(usage))
        text.replace(0, usage.size(), Text(QT_TRANSLATE_NOOP("app::CommandLine", "Usage: ")));
    text.replace(QLatin1String("\nOptions:\n"),
                 u'\n' + Text(QT_TRANSLATE_NOOP("app::CommandLine", "Options:")) + u'\n');
    text.replace(QLatin1String("\nArguments:\n"),
                 u'\n' + Text(QT_TRANSLATE_NOOP("app::CommandLine", "Arguments:")) + u'\n');
    return text;
}

// The program prints `text` on standard output and ends well.
QString Print(Reading& r, const QString& text) {
    r.result.action = CommandLine::Action::Print;
    r.result.text = text;
    return {};
}

// Every option of the program, in the order of the usage text. A new option is added here only.
std::vector<OptionRow> MakeOptionRows() {
    std::vector<OptionRow> rows = {
        // Qt's help option, without its --help-all: Qt's options are Qt's to describe.
        {.names = {"h", "help"},
         .help =
             Text(QT_TRANSLATE_NOOP("app::CommandLine", "Displays help on commandline options.")),
         .kind = Kind::Program,
         .read = [](const QString&, const QString&,
                    Reading& r) { return Print(r, UsageText(r.parser, r.programName)); }},
        {.names = {"v", "version"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine", "Displays version information.")),
         .kind = Kind::Program,
         .read = [](const QString&, const QString&,
                    Reading& r) { return Print(r, VersionLine() + u'\n'); }},

        // The picture type comes first: it is read before the records given are looked at.
        {.names = {"export-type"},
         .valueName = "type",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Exports the records given as pictures of TYPE (png, svg, pdf, bmp or gif) or as "
             "records (sgf or psq) and shows no window.")),
         .read = ReadType},
        {.names = {"export-filename"},
         .valueName = "path",
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "Writes the picture of the single record to PATH.")),
         .read =
             [](const QString&, const QString& path, Reading& r) {
                 r.options.filename = AbsolutePath(r, path);
                 return QString();
             }},
        {.names = {"export-dir"},
         .valueName = "dir",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Writes one picture per record below DIR, mirroring the directories given.")),
         .read =
             [](const QString&, const QString& dir, Reading& r) {
                 if (!r.options.filename.isEmpty())
                     return Text(QT_TRANSLATE_NOOP(
                         "app::CommandLine", "Give --export-filename or --export-dir, not both."));
                 r.options.dir = AbsolutePath(r, dir);
                 return QString();
             }},
        {.names = {"force"},
         .help =
             Text(QT_TRANSLATE_NOOP("app::CommandLine", "Replaces pictures that exist already.")),
         .read = Flag([](ExportOptions& o) { o.force = true; })},
        {.names = {"move"},
         .valueName = "n",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine", "Shows the position after move N (default: the last move).")),
         .read = WholeNumber(0, kMoves, [](ExportOptions& o, int n) { o.move = n; }),
         .alsoForInfo = true},
        {.names = {"line"},
         .valueName = "n",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Draws line N of the record's variations (default 1: the main line), the lines "
             "numbered in the order their last moves come in the record; with --info, "
             "describes it.")),
         .read = WholeNumber(1, kMoves, [](ExportOptions& o, int n) { o.line = n; }),
         .alsoForInfo = true},
        {.names = {"all-lines"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "Draws every line of the record's variations, each to a "
                                        "file of its own (NAME-line-1, NAME-line-2, ...); with "
                                        "--info, describes each.")),
         .read = Flag([](ExportOptions& o) { o.allLines = true; }),
         .alsoForInfo = true},
        {.names = {"number-from"},
         .valueName = "k",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Numbers move K as 1 and shows the stones before it without numbers.")),
         .read = WholeNumber(1, kMoves, [](ExportOptions& o, int k) { o.draw.numberFrom = k; })},
        {.names = {"no-numbers"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine", "Shows the stones without numbers.")),
         .read = Flag([](ExportOptions& o) { o.draw.numbers = false; })},
        {.names = {"last-move"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "Marks the stone of the last move shown with a red ring.")),
         .read = Flag([](ExportOptions& o) { o.draw.markLastMove = true; })},
        {.names = {"forbidden"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "Marks Black's forbidden points with a small red cross "
                                        "where Black is to move (renju only).")),
         .read = Flag([](ExportOptions& o) { o.marks.forbidden = true; })},
        {.names = {"winning-line"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "Draws a red line through the row of stones that won.")),
         .read = Flag([](ExportOptions& o) { o.marks.winningLine = true; })},
        {.names = {"rule"},
         .valueName = "rule",
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "Judges the game by RULE (renju, standard or freestyle) "
                                        "instead of the record's own rule.")),
         .read = ReadRule,
         .alsoForInfo = true},
        {.names = {"coordinates"},
         .valueName = "on|off",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Shows the row numbers and column letters (on or off; default on).")),
         .read = ReadCoordinates},
        {.names = {"scale"},
         .valueName = "s",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Draws S times as large (1: the window's pixels; svg and pdf: the nominal size).")),
         .read = ReadScale,
         .sizesThePicture = true},
        {.names = {"moves-per-diagram"},
         .valueName = "m",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Makes a series of diagrams of M moves each, each numbered from 1 (NAME-1, "
             "NAME-2, ...).")),
         .read = WholeNumber(1, kMoves, [](ExportOptions& o, int m) { o.movesPerDiagram = m; }),
         .sizesThePicture = true},
        {.names = {"animate"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "With --export-type=gif: one frame per move, looping.")),
         .read = Flag([](ExportOptions& o) { o.animate = true; })},
        {.names = {"move-from"},
         .valueName = "n",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "The animation's first frame shows the position after move N (default 0).")),
         .read = WholeNumber(0, kMoves, [](ExportOptions& o, int n) { o.moveFrom = n; }),
         .needsAnimation = true},
        {.names = {"move-to"},
         .valueName = "n",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "The animation's last frame shows the position after move N (default: the last).")),
         .read = WholeNumber(0, kMoves, [](ExportOptions& o, int n) { o.moveTo = n; }),
         .needsAnimation = true},
        {.names = {"loop"},
         .valueName = "n",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine", "How often the animation plays (0: for ever, the default).")),
         .read = WholeNumber(0, 65535, [](ExportOptions& o, int n) { o.loop = n; }),
         .needsAnimation = true},
        {.names = {"frame-delay"},
         .valueName = "ms",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine", "Milliseconds each frame of the animation shows (default 600).")),
         .read = WholeNumber(10, 655350, [](ExportOptions& o, int ms) { o.frameDelay = ms; }),
         .needsAnimation = true},
        {.names = {"real-time"},
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Shows each frame of the animation as long as the record's move took.")),
         .read = Flag([](ExportOptions& o) { o.realTime = true; }),
         .needsAnimation = true},
        {.names = {"jobs"},
         .valueName = "n",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine", "Exports N records at a time (default: one per processor core).")),
         .read = WholeNumber(1, 1024, [](ExportOptions& o, int n) { o.jobs = n; })},
        {.names = {"quiet"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine", "Prints nothing but failures.")),
         .read = Flag([](ExportOptions& o) { o.quiet = true; })},
        {.names = {"thumbnail-size"},
         .valueName = "n",
         .help = Text(QT_TRANSLATE_NOOP(
             "app::CommandLine",
             "Writes the final position as a PNG scaled to fit N x N pixels, replacing the "
             "output.")),
         .read = WholeNumber(8, 4096, [](ExportOptions& o, int n) { o.thumbnailSize = n; })},

        // The facts of records, for scripts: --info first, as it makes the command line one.
        {.names = {"info"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "Prints each record's facts (players, result, rule, moves, "
                                        "opening, Black's forbidden points, the winning row) "
                                        "and shows no window.")),
         .kind = Kind::Info,
         .read = Flag([](ExportOptions&) {})},
        {.names = {"json"},
         .help = Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                        "With --info: one line of JSON per game (per line with "
                                        "--all-lines).")),
         .kind = Kind::Info,
         .read = Flag([](ExportOptions&) {})},
    };

    // Qt's own options (QGuiApplication, QApplication and the X11 platform's). Where the window
    // appears is noted for its messages; Qt takes them all itself.
    OptionRow platform = QtValueOption("platform");
    platform.read = [](const QString&, const QString& value, Reading& r) {
        r.result.qtPlatform = value;
        return QString();
    };
    rows.push_back(std::move(platform));
    for (const char* name : {"platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session"})
        rows.push_back(QtValueOption(name));
    OptionRow display = QtValueOption("display");
    display.read = [](const QString&, const QString& value, Reading& r) {
        r.result.qtDisplay = value;
        return QString();
    };
    rows.push_back(std::move(display));
    for (const char* name : {"geometry", "name", "visual", "style", "stylesheet", "qmljsdebugger",
                             "dialogs", "fontengine"})
        rows.push_back(QtValueOption(name));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        rows.push_back(QtFlagOption(name));
    return rows;
}

const std::vector<OptionRow>& OptionRows() {
    static const std::vector<OptionRow> rows = MakeOptionRows();
    return rows;
}

QCommandLineOption MakeOption(const OptionRow& row) {
    QCommandLineOption option = row.valueName.isEmpty()
                                    ? QCommandLineOption(row.names, row.help)
                                    : QCommandLineOption(row.names, row.help, row.valueName);
    if (row.kind == Kind::Qt) option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// The parser that knows every row, in the table's order.
void AddRows(QCommandLineParser& parser) {
    // Qt's options are spelled with one dash ("-platform xcb"), so one-dash words are options of
    // that name, not bundles of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Text(QT_TRANSLATE_NOOP("app::CommandLine", "Viewer for five-in-a-row game records.")));
    for (const OptionRow& row : OptionRows()) parser.addOption(MakeOption(row));
    parser.addPositionalArgument(
        QStringLiteral("file"),
        Text(
            QT_TRANSLATE_NOOP("app::CommandLine",
                              "The game record to open (.grd); with --export-type, the records and "
                              "directories of records to export.")),
        QStringLiteral("[file]"));
}

QString UsageText(const QString& programName) {
    QCommandLineParser parser;
    AddRows(parser);
    return UsageText(parser, programName);
}

// Qt's parser's own complaint in the user's language. With no application Qt writes it in
// English; the same sentences are said here in the program's words, which read the same in
// English.
QString ParserError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1)
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "Unknown option '%1'."))
            .arg(unknown.front());
    if (unknown.size() > 1)
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "Unknown options: %1."))
            .arg(unknown.join(QStringLiteral(", ")));
    static const QRegularExpression value(
        QStringLiteral("^(Missing|Unexpected) value after '(.*)'\\.$"));
    const QRegularExpressionMatch match = value.match(parser.errorText());
    if (!match.hasMatch()) return parser.errorText();
    return (match.captured(1) == u"Missing"
                ? Text(QT_TRANSLATE_NOOP("app::CommandLine", "Missing value after '%1'."))
                : Text(QT_TRANSLATE_NOOP("app::CommandLine", "Unexpected value after '%1'.")))
        .arg(match.captured(2));
}

CommandLine UsageError(const QString& error, const QString& usage) {
    CommandLine c;
    c.action = CommandLine::Action::UsageError;
    c.text = QLatin1String(kCommandName) + QStringLiteral(": ") + error + u'\n' + usage;
    c.exitCode = kUsageErrorStatus;
    return c;
}

// Whether the option `name` is among the rows `given`.
bool Given(const std::vector<const OptionRow*>& given, const char* name) {
    return std::any_of(given.begin(), given.end(),
                       [name](const OptionRow* row) { return row->Name() == QLatin1String(name); });
}

// The export that `given`, the export rows given in the table's order, ask for, read into
// `r.options`; the usage error's text, or empty.
QString ReadExport(const std::vector<const OptionRow*>& given, const QStringList& files,
                   const QCommandLineParser& parser, Reading& r) {
    const auto read = [&parser, &r](const OptionRow& row) {
        return row.read(row.Name(), parser.value(row.Name()), r);
    };
    // The first export row is the picture type, which makes the command line an export.
    const OptionRow& type =
        *std::find_if(OptionRows().begin(), OptionRows().end(),
                      [](const OptionRow& row) { return row.kind == Kind::Export; });
    if (given.front() != &type)
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "--%1 needs --%2."))
            .arg(given.front()->Name(), type.Name());
    if (QString error = read(type); !error.isEmpty()) return error;

    if (files.isEmpty())
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "Give the records to export."));
    ExportOptions& o = r.options;
    for (const QString& file : files) o.inputs << AbsolutePath(r, file);
    for (const OptionRow* row : std::span(given).subspan(1))
        if (QString error = read(*row); !error.isEmpty()) return error;

    // Options that only mean something together.
    if (o.allLines && Given(given, "line"))
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "Give --line or --all-lines, not both."));
    if (o.record != exporter::RecordExport::None) {
        const QString type = parser.value(QStringLiteral("export-type")).toLower();
        if (o.record == exporter::RecordExport::Sgf && o.allLines)
            return Text(
                QT_TRANSLATE_NOOP("app::CommandLine",
                                  "--export-type=sgf writes the whole tree; give no --all-lines."));
        if (o.movesPerDiagram || o.thumbnailSize > 0)
            return Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                          "--export-type=%1 writes a record; give no "
                                          "--moves-per-diagram or --thumbnail-size."))
                .arg(type);
    }
    if (o.animate && o.type != PictureType::Gif)
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "--animate needs --export-type=gif."));
    for (const OptionRow* row : given)
        if (row->needsAnimation && !o.animate)
            return Text(QT_TRANSLATE_NOOP("app::CommandLine", "--%1 needs --animate."))
                .arg(row->Name());
    if (o.animate && (o.move || o.movesPerDiagram))
        return Text(QT_TRANSLATE_NOOP(
            "app::CommandLine", "--animate shows every move; use --move-from and --move-to."));
    if (o.animate && o.moveTo && *o.moveTo < o.moveFrom)
        return Text(
            QT_TRANSLATE_NOOP("app::CommandLine", "--move-to must not come before --move-from."));
    if (o.thumbnailSize > 0) {
        if (o.type != PictureType::Png || o.animate)
            return Text(
                QT_TRANSLATE_NOOP("app::CommandLine", "--thumbnail-size needs --export-type=png."));
        if (std::any_of(given.begin(), given.end(),
                        [](const OptionRow* row) { return row->sizesThePicture; }))
            return Text(QT_TRANSLATE_NOOP(
                "app::CommandLine",
                "--thumbnail-size sets the size; give no --scale or --moves-per-diagram."));
        // Thumbnailers hand over a temporary name of their own, which the thumbnail replaces;
        // pictures written beside records are replaced only with --force.
        if (!o.filename.isEmpty()) o.force = true;
    }
    if (!o.filename.isEmpty() && o.inputs.size() > 1)
        return Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                      "--export-filename names the picture of one record; use "
                                      "--export-dir for %1."))
            .arg(o.inputs.size());
    return {};
}

// The --info that `given` (the info rows given, in the table's order) and `exportGiven` ask for,
// read into `r.result.info`; the usage error's text, or empty.
QString ReadInfo(const std::vector<const OptionRow*>& given,
                 const std::vector<const OptionRow*>& exportGiven, const QStringList& files,
                 const QCommandLineParser& parser, Reading& r) {
    if (given.front()->Name() != QLatin1String("info"))
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "--%1 needs --info."))
            .arg(given.front()->Name());
    for (const OptionRow* row : exportGiven) {
        if (row->Name() == QLatin1String("export-type"))
            return Text(
                QT_TRANSLATE_NOOP("app::CommandLine", "Give --info or --export-type, not both."));
        if (!row->alsoForInfo)
            return Text(QT_TRANSLATE_NOOP("app::CommandLine", "--%1 does not go with --info."))
                .arg(row->Name());
        if (QString error = row->read(row->Name(), parser.value(row->Name()), r); !error.isEmpty())
            return error;
    }
    if (r.options.allLines && Given(exportGiven, "line"))
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "Give --line or --all-lines, not both."));
    if (files.isEmpty())
        return Text(QT_TRANSLATE_NOOP("app::CommandLine", "Give the records to describe."));
    CommandLine::Info& info = r.result.info;
    for (const QString& file : files) info.inputs << AbsolutePath(r, file);
    info.json = Given(given, "json");
    info.request = {
        .rule = r.options.rule,
        .move = r.options.move,
        .line = Given(exportGiven, "line") ? std::optional(r.options.line) : std::nullopt,
        .allLines = r.options.allLines};
    return {};
}

}  // namespace

QString VersionLine() {
    const platform::VersionInfo v = platform::ProgramVersion();
    return QStringLiteral("%1 %2.%3.%4")
        .arg(QLatin1String(kCommandName))
        .arg(v.major)
        .arg(v.minor)
        .arg(v.revision);
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingDir) {
    QCommandLineParser parser;
    AddRows(parser);
    const QString programName = arguments.value(0);
    if (!parser.parse(arguments))
        return UsageError(ParserError(parser), UsageText(parser, programName));

    CommandLine result;
    Reading reading{result, result.exportOptions, QDir(workingDir), parser, programName};
    std::vector<const OptionRow*> exportGiven;
    std::vector<const OptionRow*> infoGiven;
    std::vector<const OptionRow*> qtGiven;
    for (const OptionRow& row : OptionRows()) {
        if (!parser.isSet(row.Name())) continue;
        switch (row.kind) {
            case Kind::Program:
                // It prints, whatever else is given; --help comes before --version.
                row.read(row.Name(), parser.value(row.Name()), reading);
                return result;
            case Kind::Export: exportGiven.push_back(&row); break;
            case Kind::Info: infoGiven.push_back(&row); break;
            case Kind::Qt:
                if (row.read) qtGiven.push_back(&row);
                break;
        }
    }
    for (const OptionRow* row : qtGiven) row->read(row->Name(), parser.value(row->Name()), reading);

    const QStringList files = parser.positionalArguments();
    if (!infoGiven.empty()) {
        const QString error = ReadInfo(infoGiven, exportGiven, files, parser, reading);
        if (!error.isEmpty()) return UsageError(error, UsageText(parser, programName));
        result.action = CommandLine::Action::Info;
        result.qtDisplay.clear();
        return result;
    }
    if (!exportGiven.empty()) {
        const QString error = ReadExport(exportGiven, files, parser, reading);
        if (!error.isEmpty()) return UsageError(error, UsageText(parser, programName));
        result.action = CommandLine::Action::Export;
        // The export shows no window: where one would appear does not matter.
        result.qtDisplay.clear();
        return result;
    }
    // A file manager hands every selected record over at once (Exec=stonetrace %F); the window
    // shows one record, the first.
    if (!files.isEmpty()) result.recordPath = reading.workingDir.absoluteFilePath(files.first());
    return result;
}

std::optional<CommandLine> RefuseExportInputs(const exporter::ExportOptions& options,
                                              const QString& programName) {
    if (!options.filename.isEmpty() && !options.inputs.isEmpty() &&
        QFileInfo(options.inputs.first()).isDir())
        return UsageError(
            Text(QT_TRANSLATE_NOOP("app::CommandLine",
                                   "--export-filename names the picture of one record; use "
                                   "--export-dir for a directory.")),
            UsageText(programName));
    return std::nullopt;
}

}  // namespace app
