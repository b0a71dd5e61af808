#pragma once
// Cutting a record's move line into move tokens. Pure text work, no drawing.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

namespace records {

// The most moves a record can hold (indices 0 ... 254).
inline constexpr int kMaxMoves = 255;

// Cuts `line` at every single space (code 32) into tokens and stores them in moves[0], moves[1]
// ...; the entries after the last token become empty. Two spaces in a row, a leading or a
// trailing space each give an empty token; a tab is no separator. Returns the index of the last
// token. A line of more than kMaxMoves tokens is refused: nothing is returned and `moves` is left
// as it was.
std::optional<std::int16_t> SplitMoveLine(QStringView line, std::span<QString, kMaxMoves> moves);

}  // namespace records
