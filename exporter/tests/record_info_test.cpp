// The facts `--info` prints: a table of records of each format, each with the exact JSON line it
// gives, read back by an independent JSON reader (Python's), and the readable lines.
#include "exporter/record_info.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using exporter::InfoRequest;
using rules::Rule;

// A renju game of Gomocup's layout: Black's five from D5 to H5, White down the left edge, the
// engines' names with a quote and a backslash.
const char kRenjuPsq[] =
    "Piskvorky 15x15, 11:11, 0\r\n"
    "4,11,0\r\n1,1,0\r\n5,11,0\r\n1,3,0\r\n6,11,120\r\n1,5,80\r\n7,11,10\r\n1,7,5\r\n8,11,1\r\n"
    "Rapfi \"23\"\r\nYixin\\2\r\n-1\r\n1,Renju\r\n";

// The 4D opening (Kagetsu), a pass, a comment, under the standard rule.
const char kStandardSgf[] =
    "(;FF[4]GM[4]SZ[15]RU[Standard]PB[Ann]PW[Bo]RE[W+R]DT[2024-04-25]EV[Club Night]"
    ";B[hh];W[hg];B[ig];W[]C[thinking]\n;B[ab])";

// Black's last stone, F5, joins C5 ... H5 into six: no win under standard or renju.
const char kOverlineSgf[] =
    "(;FF[4]GM[4]SZ[15]RU[Standard];B[ck];W[aa];B[dk];W[ac];B[ek];W[ae];B[gk];W[ag];B[hk];"
    "W[ai];B[fk])";

struct Case {
    const char* what;
    const char* name;
    QByteArray content;
    InfoRequest request;
    std::string json;  // with FILE for the record's path
};

std::string Json(const QByteArray& line, const QString& path) {
    std::string s = line.toStdString();
    const std::string p = path.toStdString();
    for (std::size_t at; (at = s.find(p)) != std::string::npos;) s.replace(at, p.size(), "FILE");
    return s;
}

// Each line as Python's json module reads it and writes it again, compactly and with the
// non-ASCII text as it is: the same line when it is JSON and keeps its keys in order.
QByteArray ThroughPython(const QByteArray& lines) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys\n"
                                 "for line in sys.stdin.buffer:\n"
                                 "    obj = json.loads(line)\n"
                                 "    sys.stdout.buffer.write(json.dumps(obj, ensure_ascii=False,"
                                 " separators=(',', ':')).encode() + b'\\n')\n")});
    if (!python.waitForStarted()) {
        ADD_FAILURE() << "python3 is needed to read the JSON";
        return {};
    }
    python.write(lines);
    python.closeWriteChannel();
    python.waitForFinished();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

TEST(RecordInfo, EachRecordsFactsAsOneLineOfJson) {
    const Case cases[] = {
        {"a renju game won by Black's five",
         "five.psq",
         kRenjuPsq,
         {},
         R"({"file":"FILE","format":"psq","size":[15,15],"black":"Rapfi \"23\"","white":"Yixin\\2",)"
         R"("result":"black","rule":"renju","date":"","event":"",)"
         R"("moves":["D5","A15","E5","A13","F5","A11","G5","A9","H5"],"move":9,"opening":null,)"
         R"("forbidden":["C5","I5"],"five":["D5","E5","F5","G5","H5"],"lines":1,"comments":0})"},
        {"the same game after four moves",
         "five.psq",
         kRenjuPsq,
         {.move = 4},
         R"({"file":"FILE","format":"psq","size":[15,15],"black":"Rapfi \"23\"","white":"Yixin\\2",)"
         R"("result":"black","rule":"renju","date":"","event":"",)"
         R"("moves":["D5","A15","E5","A13","F5","A11","G5","A9","H5"],"move":4,"opening":null,)"
         R"("forbidden":[],"five":null,"lines":1,"comments":0})"},
        {"under freestyle the five has no forbidden points around it",
         "five.psq",
         kRenjuPsq,
         {.rule = Rule::Freestyle},
         R"({"file":"FILE","format":"psq","size":[15,15],"black":"Rapfi \"23\"","white":"Yixin\\2",)"
         R"("result":"black","rule":"freestyle","date":"","event":"",)"
         R"("moves":["D5","A15","E5","A13","F5","A11","G5","A9","H5"],"move":9,"opening":null,)"
         R"("forbidden":[],"five":["D5","E5","F5","G5","H5"],"lines":1,"comments":0})"},
        {"an SGF game: its rule, the opening, a pass and a comment",
         "club.sgf",
         kStandardSgf,
         {},
         R"({"file":"FILE","format":"sgf","size":[15,15],"black":"Ann","white":"Bo",)"
         R"("result":"white","rule":"standard","date":"2024-04-25","event":"Club Night",)"
         R"("moves":["H8","H9","I9",null,"A14"],"move":5,)"
         R"("opening":{"name":"Kagetsu","code":"4D"},"forbidden":[],"five":null,"lines":1,)"
         R"("comments":1})"},
        {"Black's overline does not win under standard",
         "six.sgf",
         kOverlineSgf,
         {},
         R"({"file":"FILE","format":"sgf","size":[15,15],"black":"","white":"","result":null,)"
         R"("rule":"standard","date":"","event":"","moves":["C5","A15","D5","A13","E5","A11",)"
         R"("G5","A9","H5","A7","F5"],"move":11,"opening":null,"forbidden":[],"five":null,)"
         R"("lines":1,"comments":0})"},
        {"under freestyle it does",
         "six.sgf",
         kOverlineSgf,
         {.rule = Rule::Freestyle},
         R"({"file":"FILE","format":"sgf","size":[15,15],"black":"","white":"","result":null,)"
         R"("rule":"freestyle","date":"","event":"","moves":["C5","A15","D5","A13","E5","A11",)"
         R"("G5","A9","H5","A7","F5"],"move":11,"opening":null,"forbidden":[],)"
         R"("five":["C5","D5","E5","F5","G5","H5"],"lines":1,"comments":0})"},
        {"a .grd record names no rule",
         "game.grd",
         "H8 I9 G7",
         {},
         R"({"file":"FILE","format":"grd","size":[15,15],"black":"","white":"","result":null,)"
         R"("rule":null,"date":"","event":"","moves":["H8","I9","G7"],"move":3,)"
         R"("opening":{"name":"Shagetsu","code":"11I"},"forbidden":[],"five":null,"lines":1,)"
         R"("comments":0})"},
        {"a .grd record judged by renju: the double-three",
         "three.grd",
         "F8 A1 G8 A3 H10 A5 H9 A7",
         {.rule = Rule::Renju},
         R"({"file":"FILE","format":"grd","size":[15,15],"black":"","white":"","result":null,)"
         R"("rule":"renju","date":"","event":"","moves":["F8","A1","G8","A3","H10","A5","H9",)"
         R"("A7"],"move":8,"opening":null,"forbidden":["H8"],"five":null,"lines":1,)"
         R"("comments":0})"},
        {"a move before the start is the empty board",
         "three.grd",
         "F8 A1 G8 A3 H10 A5 H9 A7",
         {.rule = Rule::Renju, .move = -3},
         R"({"file":"FILE","format":"grd","size":[15,15],"black":"","white":"","result":null,)"
         R"("rule":"renju","date":"","event":"","moves":["F8","A1","G8","A3","H10","A5","H9",)"
         R"("A7"],"move":0,"opening":null,"forbidden":[],"five":null,"lines":1,"comments":0})"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        const auto infos = exporter::ReadRecordInfo(path, c.request);
        ASSERT_TRUE(infos.ok()) << infos.error().toStdString();
        ASSERT_EQ(infos.value().size(), 1u);
        const QByteArray line = exporter::InfoJson(infos.value()[0]);
        EXPECT_EQ(Json(line, path), c.json);
        all += line + '\n';
    }
    EXPECT_EQ(ThroughPython(all), all);
}

TEST(RecordInfo, EveryGameOfADatabaseWithItsPlaceAndItsTablesRule) {
    const QString path = QStringLiteral(STONETRACE_TESTDATA_DIR "/rif/tables-after-games.rif");
    const auto infos = exporter::ReadRecordInfo(path, {});
    ASSERT_TRUE(infos.ok()) << infos.error().toStdString();
    ASSERT_EQ(infos.value().size(), 3u);
    QByteArray all;
    for (int i = 0; i < 3; ++i) {
        const exporter::RecordInfo& info = infos.value()[std::size_t(i)];
        EXPECT_EQ(info.game, i + 1);
        EXPECT_EQ(info.format, QStringLiteral("rif"));
        all += exporter::InfoJson(info) + '\n';
    }
    EXPECT_EQ(infos.value()[0].rule, Rule::Renju);     // the rule table's "RIF"
    EXPECT_EQ(infos.value()[2].rule, Rule::Standard);  // its "Gomoku"
    EXPECT_TRUE(infos.value()[2].moves.empty());
    EXPECT_EQ(infos.value()[1].result, records::Outcome::Draw);
    const QByteArray parsed = ThroughPython(all);
    EXPECT_EQ(parsed, all);
    EXPECT_TRUE(all.startsWith("{\"file\":\"" + path.toUtf8() + "\",\"game\":1,\"format\":"));
}

TEST(RecordInfo, ALibraryIsRenjuAndTheCommandLinesRuleComesFirst) {
    const QString path = QStringLiteral(STONETRACE_TESTDATA_DIR "/renlib/mainline-3.4.lib");
    const auto renju = exporter::ReadRecordInfo(path, {});
    ASSERT_TRUE(renju.ok()) << renju.error().toStdString();
    EXPECT_EQ(renju.value().at(0).format, QStringLiteral("renlib"));
    EXPECT_EQ(renju.value().at(0).rule, Rule::Renju);
    const auto standard = exporter::ReadRecordInfo(path, {.rule = Rule::Standard});
    ASSERT_TRUE(standard.ok());
    EXPECT_EQ(standard.value().at(0).rule, Rule::Standard);
    EXPECT_TRUE(standard.value().at(0).forbidden.empty());
}

TEST(RecordInfo, TheLinesOfPlayAreTheTreesLeaves) {
    struct Case {
        const char* file;
        int lines;
    };
    const Case cases[] = {
        {"sgf/variations.sgf", 3},       // two variations beside the main line
        {"renlib/mainline-3.4.lib", 2},  // I9 has a later sibling
        {"renlib/headless.lib", 1},
        {"gomocup/2023-renju-0_0_10_2.psq", 1},  // a format of one line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto infos =
            exporter::ReadRecordInfo(QStringLiteral(STONETRACE_TESTDATA_DIR "/") + c.file, {});
        ASSERT_TRUE(infos.ok()) << infos.error().toStdString();
        EXPECT_EQ(infos.value().at(0).lines, c.lines);
    }
}

// --line=N describes that line of the tree (its moves, position, opening, comments), --all-lines
// each line in turn; `lines` stays the tree's, and `line` comes last, only where a line was asked
// for. A line the record lacks is one sentence naming it.
TEST(RecordInfo, ALineOfTheTreeOrEveryLineEachWithItsNumber) {
    const QString path = QStringLiteral(STONETRACE_TESTDATA_DIR "/sgf/variations.sgf");
    const std::string head =
        R"({"file":"FILE","format":"sgf","size":[15,15],"black":"Ann Black","white":"Bo White",)"
        R"("result":"black","rule":null,"date":"2024-04-25","event":"Club cup",)";
    const std::string lines[] = {
        head + R"("moves":["H8","I9","I7","G9","J6","F10"],"move":6,)"
               R"("opening":{"name":"Hogetsu","code":"7I"},"forbidden":[],"five":null,)"
               R"("lines":3,"comments":4)",
        head + R"("moves":["H8","I9","I7","G9","A15"],"move":5,)"
               R"("opening":{"name":"Hogetsu","code":"7I"},"forbidden":[],"five":null,)"
               R"("lines":3,"comments":3)",
        head + R"("moves":["H8","I9","O1","N2"],"move":4,"opening":null,"forbidden":[],)"
               R"("five":null,"lines":3,"comments":2)",
    };
    const auto json = [&](const InfoRequest& request) {
        std::vector<std::string> out;
        const auto infos = exporter::ReadRecordInfo(path, request);
        EXPECT_TRUE(infos.ok()) << infos.error().toStdString();
        if (!infos.ok()) return out;
        for (const exporter::RecordInfo& info : infos.value())
            out.push_back(Json(exporter::InfoJson(info), path));
        return out;
    };
    // Without --line: the main line, and no "line" key, as before.
    EXPECT_EQ(json({}), std::vector<std::string>{lines[0] + "}"});
    EXPECT_EQ(json({.line = 1}), std::vector<std::string>{lines[0] + R"(,"line":1})"});
    EXPECT_EQ(json({.line = 3}), std::vector<std::string>{lines[2] + R"(,"line":3})"});
    EXPECT_EQ(json({.allLines = true}),
              (std::vector<std::string>{lines[0] + R"(,"line":1})", lines[1] + R"(,"line":2})",
                                        lines[2] + R"(,"line":3})"}));
    // A move along the line chosen.
    const auto second = exporter::ReadRecordInfo(path, {.move = 5, .line = 2});
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value().at(0).move, 5);
    EXPECT_EQ(second.value().at(0).moves.back(), QStringLiteral("A15"));
    QByteArray all;
    for (const std::string& line : json({.allLines = true})) all += QByteArray(line.data()) + '\n';
    EXPECT_EQ(ThroughPython(all), all);

    // Records of one line: line 1 is theirs, a database's games each one line.
    const QString psq = QStringLiteral(STONETRACE_TESTDATA_DIR "/gomocup/2023-renju-0_0_10_2.psq");
    const auto one = exporter::ReadRecordInfo(psq, {.allLines = true});
    ASSERT_TRUE(one.ok());
    ASSERT_EQ(one.value().size(), 1u);
    EXPECT_EQ(one.value()[0].line, 1);
    const QString rif = QStringLiteral(STONETRACE_TESTDATA_DIR "/rif/tables-after-games.rif");
    const auto games = exporter::ReadRecordInfo(rif, {.allLines = true});
    ASSERT_TRUE(games.ok());
    ASSERT_EQ(games.value().size(), 3u);
    EXPECT_EQ(games.value()[2].line, 1);
    EXPECT_EQ(games.value()[2].game, 3);

    struct Lacking {
        QString file;
        int line;
        QString says;
    };
    const Lacking lacking[] = {
        {path, 4, path + QStringLiteral(": has no line 4; its tree has 3 lines.")},
        {psq, 2, psq + QStringLiteral(": has no line 2; its tree has 1 line.")},
        {rif, 2, rif + QStringLiteral(" has no line 2: each of its games is one line.")},
    };
    for (const Lacking& c : lacking) {
        const auto infos = exporter::ReadRecordInfo(c.file, {.line = c.line});
        ASSERT_FALSE(infos.ok()) << c.file.toStdString();
        EXPECT_EQ(infos.error(), c.says);
    }
}

TEST(RecordInfo, ABrokenRecordSaysWhichAndWhatIsWrong) {
    struct Broken {
        const char* what;
        const char* name;
        QByteArray content;
        const char* says;  // after the path
    };
    const Broken cases[] = {
        {"a move off the board", "off.psq", "Piskvorky 15x15, 11:11, 0\r\n16,3,100\r\n",
         " has a move outside the 15 x 15 board: 16,3."},
        {"a .grd stone between the lines", "between.grd", "H8 I9.5",
         " cannot be judged by the rules: move 2 is not on a point of the board."},
        {"not a record at all", "notes.txt", "hello", ": The file not GRD File"},
    };
    QTemporaryDir dir;
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        const auto infos = exporter::ReadRecordInfo(path, {});
        ASSERT_FALSE(infos.ok());
        EXPECT_TRUE(infos.error().startsWith(path) || infos.error().contains(u' ' + path + u' '))
            << infos.error().toStdString();
        EXPECT_TRUE(infos.error().contains(QLatin1String(c.says))) << infos.error().toStdString();
    }
}

TEST(RecordInfo, TheReadableLinesSayTheSame) {
    exporter::RecordInfo info;
    info.file = QStringLiteral("games/a.sgf");
    info.format = QStringLiteral("sgf");
    info.size = {20, 15};
    info.black = QStringLiteral("黑");
    info.result = records::Outcome::Draw;
    info.rule = Rule::Renju;
    info.moves = {QStringLiteral("H8"), std::nullopt, QStringLiteral("J10")};
    info.move = 3;
    info.opening = exporter::RecordInfo::Opening{QStringLiteral("Sosei"), QStringLiteral("3D")};
    info.forbidden = {QStringLiteral("K11"), QStringLiteral("G7")};
    info.comments = 2;
    EXPECT_EQ(exporter::InfoText(info).toStdString(),
              "file: games/a.sgf\n"
              "format: sgf\n"
              "size: 20 x 15\n"
              "black: 黑\n"
              "white:\n"
              "result: draw\n"
              "rule: renju\n"
              "date:\n"
              "event:\n"
              "moves: H8 pass J10\n"
              "move: 3\n"
              "opening: Sosei (3D)\n"
              "forbidden: K11 G7\n"
              "five:\n"
              "lines: 1\n"
              "comments: 2\n");
    info.white = QStringLiteral("two\nlines\x1b[2J");
    EXPECT_TRUE(
        exporter::InfoText(info).contains(QStringLiteral("\nwhite: two\\nlines\\x1B[2J\n")));
    info.game = 4;
    info.five = std::vector<QString>{QStringLiteral("A1"), QStringLiteral("B2")};
    const QString text = exporter::InfoText(info);
    EXPECT_TRUE(text.startsWith(QStringLiteral("file: games/a.sgf\ngame: 4\nformat: sgf\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nfive: A1 B2\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\ncomments: 2\n")));
    info.line = 2;
    EXPECT_TRUE(exporter::InfoText(info).endsWith(QStringLiteral("\ncomments: 2\nline: 2\n")));
}

TEST(RecordInfo, ControlCharactersAreEscapedInTheJson) {
    exporter::RecordInfo info;
    info.file = QStringLiteral("a.psq");
    info.event = QStringLiteral("line\none\ttab\x01 end \"q\" \\ é");
    const QByteArray line = exporter::InfoJson(info);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(line.contains(R"("event":"line\none\ttab\u0001 end \"q\" \\ é")"));
    EXPECT_EQ(ThroughPython(line + '\n'), line + '\n');
}

}  // namespace
