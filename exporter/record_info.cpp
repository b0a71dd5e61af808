#include "exporter/record_info.h"

#include "exporter/lines.h"
#include "exporter/naming.h"
#include "exporter/terminal_text.h"
#include "records/game_tree.h"
#include "records/record_reader.h"
#include "rules/forbidden.h"
#include "rules/game_position.h"
#include "translations/translate.h"

#include <QStringList>

#include <cmath>

namespace exporter {

namespace {

QString FromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Label(rules::Point p, int rows) { return FromStd(rules::PointLabel(p, rows)); }

std::vector<QString> Labels(const std::vector<rules::Point>& points, int rows) {
    std::vector<QString> out;
    out.reserve(points.size());
    for (rules::Point p : points) out.push_back(Label(p, rows));
    return out;
}

// The label of a move the rules accepted: its place is a whole point of the board.
std::optional<QString> MoveLabel(const records::Move& move, int rows) {
    if (!move.at) return std::nullopt;
    return Label({int(move.at->column), int(move.at->row)}, rows);
}

const char* ResultName(records::Outcome result) {
    switch (result) {
        case records::Outcome::BlackWins: return "black";
        case records::Outcome::WhiteWins: return "white";
        case records::Outcome::Draw: return "draw";
        case records::Outcome::Unknown: break;
    }
    return nullptr;
}

// A JSON string: the text in UTF-8 between quotes, the quote, the backslash and every control
// character escaped.
void AppendString(QByteArray& out, const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (u < 0x20)
                    out += QByteArray("\\u00") + QByteArray::number(u, 16).rightJustified(2, '0');
                else
                    out += c;
        }
    }
    out += '"';
}

void AppendKey(QByteArray& out, const char* key) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += key;
    out += "\":";
}

void AppendLabels(QByteArray& out, const std::vector<QString>& labels) {
    out += '[';
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i) out += ',';
        AppendString(out, labels[i]);
    }
    out += ']';
}

QString Joined(const std::vector<QString>& labels) {
    QStringList list;
    for (const QString& l : labels) list << l;
    return list.join(u' ');
}

int CountComments(const records::Game& game) {
    int count = game.comment.isEmpty() ? 0 : 1;
    for (const records::Move& m : game.moves)
        if (!m.comment.isEmpty()) ++count;
    return count;
}

}  // namespace

QString FormatName(records::RecordFormat format) {
    switch (format) {
        case records::RecordFormat::Grd: return QStringLiteral("grd");
        case records::RecordFormat::Psq: return QStringLiteral("psq");
        case records::RecordFormat::Sgf: return QStringLiteral("sgf");
        case records::RecordFormat::RenLib: return QStringLiteral("renlib");
        case records::RecordFormat::Rif: return QStringLiteral("rif");
    }
    return QStringLiteral("grd");
}

int LinesOfGame(const records::Game&) { return 1; }

int LinesOfRecord(const records::RecordFile& file) {
    if (file.tree && file.tree->LineCount() > 0) return int(file.tree->LineCount());
    return file.game ? LinesOfGame(*file.game) : 1;
}

base::Result<RecordInfo, QString> DescribeGame(const records::Game& game,
                                               records::RecordFormat format, const QString& file,
                                               const InfoRequest& request) {
    // The whole main line must be a game the rules can read, not only the moves shown.
    const rules::GamePositionResult whole = rules::PositionAfter(game, game.moves.size());
    if (!whole.position) return FromStd(whole.error);
    const std::size_t shown =
        request.move ? std::size_t(std::max(*request.move, 0)) : game.moves.size();
    const rules::GamePositionResult at = rules::PositionAfter(game, shown);
    if (!at.position) return FromStd(at.error);
    const rules::GamePosition& position = *at.position;
    const int rows = game.size.rows;

    RecordInfo info;
    info.file = file;
    info.format = FormatName(format);
    info.size = game.size;
    info.black = game.blackPlayer;
    info.white = game.whitePlayer;
    info.result = game.result;
    info.rule = request.rule ? request.rule
                             : rules::RuleOfGame(game, format == records::RecordFormat::RenLib);
    info.date = game.date;
    info.event = game.event;
    info.moves.reserve(game.moves.size());
    for (const records::Move& m : game.moves) info.moves.push_back(MoveLabel(m, rows));
    info.move = int(position.moves);
    if (const auto opening = rules::OpeningOfGame(game))
        info.opening = RecordInfo::Opening{FromStd(opening->name), FromStd(opening->code)};
    if (info.rule)
        info.forbidden = Labels(rules::ForbiddenPoints(position.position, *info.rule), rows);
    const rules::Row row =
        rules::WinningRowOf(position, info.rule.value_or(rules::Rule::Freestyle));
    if (!row.empty()) info.five = Labels(row, rows);
    info.lines = LinesOfGame(game);
    info.comments = CountComments(game);
    return info;
}

base::Result<std::vector<RecordInfo>, std::variant<QString, JudgeFailure>> DescribeLines(
    const records::Game& game, const records::GameTree* tree, records::RecordFormat format,
    const QString& file, const InfoRequest& request) {
    const std::size_t count = tree && tree->LineCount() > 0 ? tree->LineCount() : 1;
    const auto lines = LinesWanted(count, request.line.value_or(1), request.allLines);
    using Failure = std::variant<QString, JudgeFailure>;
    if (!lines)
        return Failure(translations::Translate("exporter", "%1: %2.").arg(file, lines.error()));
    std::vector<RecordInfo> infos;
    for (const std::size_t n : lines.value()) {
        // The main line is the game as read; the others come from the tree.
        const std::optional<records::Game> along =
            n == 1 ? std::nullopt : records::GameAlongLine(*tree, n);
        auto info = DescribeGame(along ? *along : game, format, file, request);
        if (!info) return Failure(JudgeFailure{info.error()});
        info.value().lines = int(count);
        if (request.line || request.allLines) info.value().line = int(n);
        infos.push_back(std::move(info).value());
    }
    return infos;
}

base::Result<std::vector<RecordInfo>, QString> ReadRecordInfo(const QString& path,
                                                              const InfoRequest& request) {
    records::Result<records::RecordFile> read = records::OpenRecordFile(path);
    if (!read) {
        const QString message = records::DescribeReadError(read.error());
        if (message.contains(path)) return message;
        return QStringLiteral("%1: %2").arg(path, message.trimmed());
    }
    const records::RecordFile& file = read.value();
    std::vector<RecordInfo> infos;
    if (file.game) {
        auto lines = DescribeLines(*file.game, file.tree ? &*file.tree : nullptr, file.format, path,
                                   request);
        if (!lines) {
            const auto* judged = std::get_if<JudgeFailure>(&lines.error());
            if (!judged) return std::get<QString>(lines.error());
            return translations::Translate("exporter",
                                           "The file %1 cannot be judged by the rules: %2.")
                .arg(path, judged->problem);
        }
        return std::move(lines).value();
    }
    // Each game of a database is one line.
    if (request.line.value_or(1) > 1)
        return translations::Translate("exporter",
                                       "%1 has no line %2: each of its games is one line.")
            .arg(path)
            .arg(*request.line);
    for (std::size_t i = 0; i < file.games->games.size(); ++i) {
        records::Result<records::Game> game = records::ReadDatabaseGame(*file.games, i, path);
        if (!game) return records::DescribeReadError(game.error());
        auto info = DescribeGame(game.value(), file.format, path, request);
        if (!info)
            return translations::Translate(
                       "exporter", "Game %1 of the file %2 cannot be judged by the rules: %3.")
                .arg(i + 1)
                .arg(path, info.error());
        info.value().game = int(i) + 1;
        if (request.line || request.allLines) info.value().line = 1;
        infos.push_back(std::move(info).value());
    }
    return infos;
}

QByteArray InfoJson(const RecordInfo& info) {
    QByteArray out = "{";
    AppendKey(out, "file");
    AppendString(out, info.file);
    if (info.game) {
        AppendKey(out, "game");
        out += QByteArray::number(*info.game);
    }
    AppendKey(out, "format");
    AppendString(out, info.format);
    AppendKey(out, "size");
    out += '[' + QByteArray::number(info.size.columns) + ',' + QByteArray::number(info.size.rows) +
           ']';
    AppendKey(out, "black");
    AppendString(out, info.black);
    AppendKey(out, "white");
    AppendString(out, info.white);
    AppendKey(out, "result");
    if (const char* result = ResultName(info.result))
        out += '"' + QByteArray(result) + '"';
    else
        out += "null";
    AppendKey(out, "rule");
    if (info.rule)
        AppendString(out, FromStd(rules::RuleName(*info.rule)));
    else
        out += "null";
    AppendKey(out, "date");
    AppendString(out, info.date);
    AppendKey(out, "event");
    AppendString(out, info.event);
    AppendKey(out, "moves");
    out += '[';
    for (std::size_t i = 0; i < info.moves.size(); ++i) {
        if (i) out += ',';
        if (info.moves[i])
            AppendString(out, *info.moves[i]);
        else
            out += "null";
    }
    out += ']';
    AppendKey(out, "move");
    out += QByteArray::number(info.move);
    AppendKey(out, "opening");
    if (info.opening) {
        out += "{\"name\":";
        AppendString(out, info.opening->name);
        out += ",\"code\":";
        AppendString(out, info.opening->code);
        out += '}';
    } else {
        out += "null";
    }
    AppendKey(out, "forbidden");
    AppendLabels(out, info.forbidden);
    AppendKey(out, "five");
    if (info.five)
        AppendLabels(out, *info.five);
    else
        out += "null";
    AppendKey(out, "lines");
    out += QByteArray::number(info.lines);
    AppendKey(out, "comments");
    out += QByteArray::number(info.comments);
    if (info.line) {
        AppendKey(out, "line");
        out += QByteArray::number(*info.line);
    }
    out += '}';
    return out;
}

QString InfoText(const RecordInfo& info) {
    QString out;
    const auto line = [&](const char* key, const QString& value) {
        out += QLatin1String(key) + u':';
        // A player's name or an event may hold control characters: each line stays one line,
        // and nothing reaches the terminal that would move its cursor.
        if (!value.isEmpty()) out += u' ' + EscapeControls(value);
        out += u'\n';
    };
    line("file", info.file);
    if (info.game) line("game", QString::number(*info.game));
    line("format", info.format);
    line("size", QStringLiteral("%1 x %2").arg(info.size.columns).arg(info.size.rows));
    line("black", info.black);
    line("white", info.white);
    const char* result = ResultName(info.result);
    line("result", result ? QLatin1String(result) : QString());
    line("rule", info.rule ? FromStd(rules::RuleName(*info.rule)) : QString());
    line("date", info.date);
    line("event", info.event);
    QStringList moves;
    for (const auto& m : info.moves) moves << (m ? *m : QStringLiteral("pass"));
    line("moves", moves.join(u' '));
    line("move", QString::number(info.move));
    line("opening", info.opening
                        ? QStringLiteral("%1 (%2)").arg(info.opening->name, info.opening->code)
                        : QString());
    line("forbidden", Joined(info.forbidden));
    line("five", info.five ? Joined(*info.five) : QString());
    line("lines", QString::number(info.lines));
    line("comments", QString::number(info.comments));
    if (info.line) line("line", QString::number(*info.line));
    return out;
}

int RunInfo(const QStringList& inputs, bool json, const InfoRequest& request, std::FILE* out,
            std::FILE* errors) {
    ExportOptions search;
    search.inputs = inputs;
    const RecordPlan plan = PlanRecords(search);
    int status = 0;
    const auto fail = [&](const QString& sentence) {
        std::fflush(out);
        std::fputs(("stonetrace: " + EscapeControls(sentence) + u'\n').toLocal8Bit().constData(),
                   errors);
        std::fflush(errors);
        status = 1;
    };
    for (const QString& dir : plan.emptyDirectories)
        fail(translations::Translate("exporter", "%1 holds no record files.").arg(dir));
    for (const QString& problem : plan.unreadable) fail(problem);
    bool first = true;
    for (const RecordJob& job : plan.jobs) {
        const auto infos = ReadRecordInfo(job.record, request);
        if (!infos) {
            fail(infos.error());
            continue;
        }
        for (const RecordInfo& info : infos.value()) {
            const QByteArray text =
                json ? InfoJson(info) + '\n'
                     : (first ? QByteArray() : QByteArray("\n")) + InfoText(info).toLocal8Bit();
            std::fwrite(text.constData(), 1, std::size_t(text.size()), out);
            first = false;
        }
    }
    std::fflush(out);
    return status;
}

}  // namespace exporter
