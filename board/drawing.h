#pragma once
// Drawing the board onto a surface: the empty board (kept as the surface's background picture)
// and a position of a game, with its stones numbered in playing order. Nothing here shows a
// window or handles events: the caller fits the fonts (handling its own events between the tries
// if it must) and shows the result.

#include "records/game.h"

#include <QImage>

#include <functional>

namespace platform {
class Surface;
}

namespace board {

// A font-size search: from `start` - 1 points down until the text "8" is less than `limit`
// pixels high.
struct FontSearch {
    int start;
    int limit;
};
// The row numbers and column letters, and the move numbers on the stones.
inline constexpr FontSearch kLabelFont{14, 16};
inline constexpr FontSearch kNumberFont{15, 14};

// Counts the font size of the surface down as `search` says (never below 1 point), calling
// `afterEachTry` after each size tried. Leaves the font at that size and returns the height
// measured there.
int FitFontHeight(platform::Surface& surface, FontSearch search,
                  const std::function<void()>& afterEachTry = {});

// Draws the grid of a board of `size` (one of IsDrawableSize), its border, star points, and row
// numbers and column letters in the surface's current font, and makes the picture the surface's
// background picture. The surface is Geometry(size).PictureSize() large.
void DrawEmptyBoard(platform::Surface& surface, records::BoardSize size = records::kStandardBoard);

// Clears the surface to the empty board and draws the setup stones without numbers, then the
// first `moveCount` moves of `game` as numbered stones (a move without a point keeps its number
// but draws nothing), the numbers in the surface's current font, whose "8" is `numberHeight`
// pixels high. Stones whose centre is no pixel coordinate are left out.
void DrawPosition(platform::Surface& surface, const records::Game& game, int moveCount,
                  int numberHeight);

// The picture the window shows for `game` after `moveCount` moves, made without any widget (a
// QGuiApplication, on any platform, is enough). The game's board is one of IsDrawableSize.
QImage RenderPosition(const records::Game& game, int moveCount);

}  // namespace board
