#include "records/move_line.h"

namespace records {

std::optional<std::int16_t> SplitMoveLine(QStringView line, std::span<QString, kMaxMoves> moves) {
    const qsizetype spaces = line.count(u' ');
    if (spaces >= kMaxMoves) return std::nullopt;
    for (QString& move : moves) move.clear();
    qsizetype k = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != u' ') continue;
        moves[k++] = line.sliced(start, i - start).toString();
        start = i + 1;
    }
    moves[k] = line.sliced(start).toString();
    return static_cast<std::int16_t>(k);
}

}  // namespace records
