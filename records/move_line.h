#pragma once
// Cutting a .grd record's move line into move tokens, and placing a token on the board. Pure
// text work, no drawing.

#include "records/game.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace records {

// The most moves a .grd record can hold.
inline constexpr int kMaxMoves = 255;

// Cuts `line` at every single space (code 32) into tokens. Two spaces in a row, a leading or a
// trailing space each give an empty token; a tab is no separator. A line of more than kMaxMoves
// tokens is refused: nothing is returned.
std::optional<QStringList> SplitMoveLine(QStringView line);

// Reads a number the lenient way: optional blanks and sign, digits, an optional decimal point
// and digits, an optional exponent; reading stops at the first other character. Returns nothing
// when there are no digits.
std::optional<double> ParseLenientNumber(QStringView text);

// Where a move token such as "H8" puts its stone on the 15 x 15 board: the column from the first
// character's code ("A" = 0, no change of case, no range check), the row number (1 = bottom)
// from the rest, read leniently. Nothing when the token is empty, the rest is no number, or the
// number is not finite.
std::optional<Point> TokenPoint(QStringView token);

// The game of a .grd move list: one move per token, black first and alternating; a token that
// gives no point is a move without a stone, so the others keep their numbers.
Game GameFromTokens(const QStringList& tokens);

}  // namespace records
