// The command line: every form of it read into what the program does.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using app::CommandLine;
using Action = app::CommandLine::Action;

CommandLine Parse(QStringList args) {
    args.prepend(QStringLiteral("stonetrace"));
    return app::ParseCommandLine(args, QStringLiteral("/work/games"));
}

TEST(CommandLine, OpensTheWindowWithTheRecordMadeAbsolute) {
    struct Case {
        QStringList args;
        std::optional<QString> record;
        QString platform, display;
    };
    const Case cases[] = {
        {{}, std::nullopt, {}, {}},
        {{"a.grd"}, "/work/games/a.grd", {}, {}},
        {{"./sub/B.GRD"}, "/work/games/./sub/B.GRD", {}, {}},  // spelling kept, as the dialog
        {{"/abs/c.grd"}, "/abs/c.grd", {}, {}},
        {{"--", "-dash.grd"}, "/work/games/-dash.grd", {}, {}},
        {{"not-a-record.txt"}, "/work/games/not-a-record.txt", {}, {}},  // the window tells
        // Several, as a file manager hands a selection over: the first is shown.
        {{"a.grd", "b.psq", "c.sgf"}, "/work/games/a.grd", {}, {}},
        // Qt's own options pass through, whichever way they are spelled.
        {{"-platform", "offscreen", "a.grd"}, "/work/games/a.grd", "offscreen", {}},
        {{"--platform=xcb", "-display", ":3"}, std::nullopt, "xcb", ":3"},
        {{"-style=fusion", "-reverse", "a.grd", "-qwindowtitle", "T"}, "/work/games/a.grd", {}, {}},
    };
    for (const Case& c : cases) {
        const CommandLine r = Parse(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.action, Action::OpenWindow) << what << ": " << r.text.toStdString();
        EXPECT_EQ(r.recordPath, c.record) << what;
        EXPECT_EQ(r.qtPlatform, c.platform) << what;
        EXPECT_EQ(r.qtDisplay, c.display) << what;
        EXPECT_EQ(r.exitCode, 0) << what;
    }
}

TEST(CommandLine, HelpAndVersionPrintAndEndWell) {
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"},
                                    QStringList{"a.grd", "--help", "-platform", "xcb"}}) {
        const CommandLine r = Parse(args);
        EXPECT_EQ(r.action, Action::Print);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("Usage: "))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(QStringLiteral(" [options] [file]\n")));
        EXPECT_TRUE(r.text.contains(QStringLiteral("--version")));
        EXPECT_TRUE(r.text.contains(QStringLiteral("The game record to open (.grd)")));
        // Qt's options are Qt's to describe.
        EXPECT_FALSE(r.text.contains(QStringLiteral("platform")));
        EXPECT_FALSE(r.text.contains(QStringLiteral("--help-all")));
    }
    for (const QStringList& args : {QStringList{"--version"}, QStringList{"-v"}}) {
        const CommandLine r = Parse(args);
        EXPECT_EQ(r.action, Action::Print);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.text, QStringLiteral("stonetrace 1.1.0\n"));
    }
}

TEST(CommandLine, UsageErrorsNameTheFaultThenShowTheUsage) {
    struct Case {
        QStringList args;
        const char* firstLine;
    };
    const Case cases[] = {
        {{"--nope"}, "stonetrace: Unknown option 'nope'."},
        {{"-x", "a.grd"}, "stonetrace: Unknown option 'x'."},
        {{"-hv"}, "stonetrace: Unknown option 'hv'."},
        {{"-platform"}, "stonetrace: Missing value after '-platform'."},
        {{"--help-all"}, "stonetrace: Unknown option 'help-all'."},
        // Qt's other sentences, said in the program's words: the same in English.
        {{"--nope", "--nix"}, "stonetrace: Unknown options: nope, nix."},
        {{"--help=3"}, "stonetrace: Unexpected value after '--help'."},
        {{"--export-type"}, "stonetrace: Missing value after '--export-type'."},
    };
    for (const Case& c : cases) {
        const CommandLine r = Parse(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.action, Action::UsageError) << what;
        EXPECT_EQ(r.exitCode, 2) << what;
        EXPECT_EQ(r.text.section(u'\n', 0, 0), QString::fromUtf8(c.firstLine)) << what;
        EXPECT_TRUE(r.text.section(u'\n', 1).startsWith(QStringLiteral("Usage: "))) << what;
        EXPECT_FALSE(r.recordPath) << what;
    }
}

}  // namespace

namespace {

TEST(CommandLine, InfoTakesItsRecordsJsonARuleAMoveAndALine) {
    struct Case {
        QStringList args;
        QStringList inputs;
        bool json;
        std::optional<rules::Rule> rule;
        std::optional<int> move;
        std::optional<int> line = std::nullopt;
        bool allLines = false;
    };
    const Case cases[] = {
        {{"--info", "a.psq"}, {"/work/games/a.psq"}, false, std::nullopt, std::nullopt},
        {{"--json", "--info", "a.psq", "dir"},
         {"/work/games/a.psq", "/work/games/dir"},
         true,
         std::nullopt,
         std::nullopt},
        {{"--info", "--rule=Standard", "--move=12", "/x/b.sgf"},
         {"/x/b.sgf"},
         false,
         rules::Rule::Standard,
         12},
        {{"--info", "--json", "--rule", "freestyle", "c.grd"},
         {"/work/games/c.grd"},
         true,
         rules::Rule::Freestyle,
         std::nullopt},
        {{"--info", "--line=3", "--move=2", "t.sgf"},
         {"/work/games/t.sgf"},
         false,
         std::nullopt,
         2,
         3},
        {{"--info", "--line", "1", "t.sgf"},
         {"/work/games/t.sgf"},
         false,
         std::nullopt,
         std::nullopt,
         1},
        {{"--all-lines", "--json", "--info", "t.sgf"},
         {"/work/games/t.sgf"},
         true,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        const CommandLine r = Parse(c.args);
        const std::string what = c.args.join(' ').toStdString();
        ASSERT_EQ(r.action, Action::Info) << what << ": " << r.text.toStdString();
        EXPECT_EQ(r.info.inputs, c.inputs) << what;
        EXPECT_EQ(r.info.json, c.json) << what;
        EXPECT_EQ(r.info.request.rule, c.rule) << what;
        EXPECT_EQ(r.info.request.move, c.move) << what;
        EXPECT_EQ(r.info.request.line, c.line) << what;
        EXPECT_EQ(r.info.request.allLines, c.allLines) << what;
        EXPECT_FALSE(r.recordPath) << what;
    }
}

TEST(CommandLine, TheRuleMarksAndTheRuleGoIntoTheExport) {
    const CommandLine r =
        Parse({"--export-type=svg", "--forbidden", "--winning-line", "--rule=RENJU", "a.psq"});
    ASSERT_EQ(r.action, Action::Export) << r.text.toStdString();
    EXPECT_TRUE(r.exportOptions.marks.forbidden);
    EXPECT_TRUE(r.exportOptions.marks.winningLine);
    EXPECT_EQ(r.exportOptions.rule, rules::Rule::Renju);
    const CommandLine plain = Parse({"--export-type=png", "a.psq"});
    EXPECT_FALSE(plain.exportOptions.marks.forbidden);
    EXPECT_FALSE(plain.exportOptions.marks.winningLine);
    EXPECT_FALSE(plain.exportOptions.rule);
}

TEST(CommandLine, InfoUsageErrors) {
    struct Case {
        QStringList args;
        const char* firstLine;
    };
    const Case cases[] = {
        {{"--info"}, "stonetrace: Give the records to describe."},
        {{"--json", "a.psq"}, "stonetrace: --json needs --info."},
        {{"--info", "--export-type=png", "a.psq"},
         "stonetrace: Give --info or --export-type, not both."},
        {{"--info", "--last-move", "a.psq"}, "stonetrace: --last-move does not go with --info."},
        {{"--info", "--forbidden", "a.psq"}, "stonetrace: --forbidden does not go with --info."},
        {{"--info", "--rule=caro", "a.psq"},
         "stonetrace: --rule takes renju, standard or freestyle, not \"caro\"."},
        {{"--info", "--move=-1", "a.psq"},
         "stonetrace: --move takes a whole number from 0 to 1048576, not \"-1\"."},
        {{"--info", "--line=0", "a.psq"},
         "stonetrace: --line takes a whole number from 1 to 1048576, not \"0\"."},
        {{"--info", "--line=2", "--all-lines", "a.psq"},
         "stonetrace: Give --line or --all-lines, not both."},
        {{"--all-lines", "a.psq"}, "stonetrace: --all-lines needs --export-type."},
        {{"--forbidden", "a.psq"}, "stonetrace: --forbidden needs --export-type."},
        {{"--export-type=png", "--rule=gomoku", "a.psq"},
         "stonetrace: --rule takes renju, standard or freestyle, not \"gomoku\"."},
    };
    for (const Case& c : cases) {
        const CommandLine r = Parse(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.action, Action::UsageError) << what;
        EXPECT_EQ(r.exitCode, 2) << what;
        EXPECT_EQ(r.text.section(u'\n', 0, 0), QString::fromUtf8(c.firstLine)) << what;
    }
}

TEST(CommandLine, TheHelpListsTheNewOptionsAndKeepsTheOthersLines) {
    const QString help = Parse({"--help"}).text;
    for (const char* line :
         {"  --forbidden               Marks Black's forbidden points with a small red",
          "  --winning-line            Draws a red line through the row of stones that",
          "  --rule <rule>             Judges the game by RULE (renju, standard or",
          "  --info                    Prints each record's facts (players, result, rule,",
          "  --json                    With --info: one line of JSON per game (per line",
          "  --export-filename <path>  Writes the picture of the single record to PATH.",
          "  --last-move               Marks the stone of the last move shown with a red"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(line) + u'\n')) << line << "\n"
                                                                    << help.toStdString();
}

}  // namespace
