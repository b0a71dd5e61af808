#pragma once
// The facts of a record for scripts and for a quick look: who played, the result, the rule, the
// moves as board labels, the opening, Black's forbidden points and the winning row of one
// position. `stonetrace --info` prints them, one line of JSON per game (InfoJson) or readable
// lines (InfoText). Pure: a game in, its facts out; nothing is shown or written here.

#include "records/formats/record_format.h"
#include "records/game.h"
#include "records/game_tree.h"
#include "records/read_result.h"
#include "records/record_reader.h"
#include "rules/rule.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

namespace exporter {

// What the facts describe besides the record's own: the rule to judge by instead of the one the
// record names, the position (after this many moves; nothing: the last), and the line of the
// record's tree (--line=N; nothing: the main line), or every line (--all-lines), each described
// on its own.
struct InfoRequest {
    std::optional<rules::Rule> rule = {};
    std::optional<int> move = {};
    std::optional<int> line = {};
    bool allLines = false;
};

struct RecordInfo {
    QString file;             // the record's path, as the user gave it
    std::optional<int> game;  // a game of a database of many: its place in it, from 1
    QString format;           // FormatName
    records::BoardSize size;
    QString black, white;
    records::Outcome result = records::Outcome::Unknown;
    // The rule the facts are judged by: the request's, else the one the record names (a RenLib
    // library is renju); nothing when neither names one (a .grd record).
    std::optional<rules::Rule> rule;
    QString date, event;
    // The line described as board labels ("H8"), the main line unless another was asked for;
    // nothing for a pass.
    std::vector<std::optional<QString>> moves;
    int move = 0;  // the position described: after this many moves
    struct Opening {
        QString name, code;  // "Kagetsu", "4D"
    };
    std::optional<Opening> opening;
    // Black's forbidden points in that position, whoever is to move, row by row from the top;
    // none when the rule has none or no rule is named.
    std::vector<QString> forbidden;
    // The winning row the position's last move made, as labels; nothing when it made none. With
    // no rule named, a row of five or more counts.
    std::optional<std::vector<QString>> five;
    int lines = 1;     // LinesOfRecord, else LinesOfGame: the tree's, whatever line is described
    int comments = 0;  // the comments along the line and the game's own that are not empty
    // The line described (from 1), where a line was asked for (--line, --all-lines).
    std::optional<int> line;
};

// The format's name in the facts: "grd", "psq", "sgf", "renlib", "rif".
QString FormatName(records::RecordFormat format);

// How many lines of play a game holds: a records::Game keeps its main line alone, so one.
int LinesOfGame(const records::Game& game);

// How many lines of play the record holds: the leaves of its tree (every variation of an SGF
// game, of a RenLib library), else LinesOfGame's one.
int LinesOfRecord(const records::RecordFile& file);

// The facts of `game`, read from the record `file` of `format`, for `request`: or what is wrong
// with the game for the rules, in a sentence ("move 12 (H8) is on a point already taken").
// A move past the end of the game describes its last position; a negative one the start.
base::Result<RecordInfo, QString> DescribeGame(const records::Game& game,
                                               records::RecordFormat format, const QString& file,
                                               const InfoRequest& request);

// What is wrong with a line for the rules, in DescribeGame's sentence.
struct JudgeFailure {
    QString problem;
};

// The facts of the record `file` whose main line is `game` and whose tree, where it has one, is
// `tree`: of the line the request asks for, or of each line. A line the tree lacks is one
// sentence naming the file ("FILE: has no line 4; its tree has 3 lines."); a line the rules cannot
// judge is DescribeGame's sentence.
base::Result<std::vector<RecordInfo>, std::variant<QString, JudgeFailure>> DescribeLines(
    const records::Game& game, const records::GameTree* tree, records::RecordFormat format,
    const QString& file, const InfoRequest& request);

// The facts of every game of the record at `path` (one for most records, each game of a
// renju.net database of many), of the line the request asks for or of each line, or one sentence
// naming the file and what is wrong (a reader's message that does not name the file, such as the
// .grd one for a name of no record, is put after the path and a colon; a line the record lacks,
// "FILE: has no line 4; its tree has 3 lines.").
base::Result<std::vector<RecordInfo>, QString> ReadRecordInfo(const QString& path,
                                                              const InfoRequest& request);

// The facts as one line of JSON (UTF-8, no newline at the end), the keys in this order: file,
// [game,] format, size ([columns, rows]), black, white, result ("black", "white", "draw" or
// null), rule (its name or null), date, event, moves (labels, null for a pass), move, opening
// ({"name", "code"} or null), forbidden (labels), five (labels or null), lines, comments[,
// line].
QByteArray InfoJson(const RecordInfo& info);

// The same facts as readable lines, "key: value", each ending in a newline: the moves and
// points separated by spaces, a pass written "pass", what is not known left empty; control
// characters in the record's texts are written out as escapes (exporter/terminal_text.h).
QString InfoText(const RecordInfo& info);

// `stonetrace --info`: the facts of every record of `inputs` (files, and directories searched as
// the export searches them) on `out`, one line of JSON per game (per line of the tree under
// --all-lines) with `json`, else the readable lines with an empty line between them. A record that
// cannot be read or judged gives one line on `errors` ("stonetrace: " and the sentence naming it),
// and the others go on; so does a directory that holds no record. Returns 0 when every record was
// described, 1 otherwise.
int RunInfo(const QStringList& inputs, bool json, const InfoRequest& request, std::FILE* out,
            std::FILE* errors);

}  // namespace exporter
