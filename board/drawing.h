#pragma once
// Drawing the board into a picture box: the empty board (kept as the box's background picture)
// and the numbered stones of a game up to a given move.

#include <QString>

#include <cstdint>
#include <span>

namespace platform {
class PictureBox;
}

namespace board {

// Counts the font size of the box down from `start` - 1 points until the text "8" is less than
// `limit` pixels high (never below 1 point), handling pending window events after each try.
// Leaves the font at that size and returns the height measured there.
int FitFontHeight(platform::PictureBox& box, int start, int limit);

// Draws grid, border, star points, row numbers and column letters, makes the picture the box's
// background picture and refreshes the screen.
void DrawEmptyBoard(platform::PictureBox& box);

// Clears the box to the empty board and draws moves[0] ... moves[n] as numbered stones, black for
// even indices, white for odd ones, then refreshes. `n` is read after the font search, which
// handles window events, so a click handled there that changed it is drawn as it is then.
// n = -1 shows the empty board. Tokens that cannot be placed get no stone.
void DrawMovesUpTo(platform::PictureBox& box, std::span<const QString> moves,
                   const std::int16_t& n);

}  // namespace board
