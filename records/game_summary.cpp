#include "records/game_summary.h"

#include <QStringList>

namespace records {

namespace {

QString ResultLine(const Game& game) {
    switch (game.result) {
        case Outcome::BlackWins: return QStringLiteral("black won");
        case Outcome::WhiteWins: return QStringLiteral("white won");
        case Outcome::Draw: return QStringLiteral("a draw");
        case Outcome::Unknown: break;
    }
    return game.resultText;
}

}  // namespace

QString GameSummary(const Game& game) {
    QStringList lines;
    const auto add = [&lines](const char* label, const QString& value) {
        if (!value.trimmed().isEmpty())
            lines << QString::fromLatin1(label) + QStringLiteral(": ") + value.trimmed();
    };
    add("Black", game.blackPlayer);
    add("White", game.whitePlayer);
    add("Result", ResultLine(game));
    add("Event", game.event);
    add("Date", game.date);
    add("Rule", game.rule);
    return lines.join(u'\n');
}

}  // namespace records
