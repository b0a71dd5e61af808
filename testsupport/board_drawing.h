#pragma once
// The window's two drawing steps for tests that draw from move tokens: the empty board with its
// labels, and the stones of moves 0 ... n of a .grd move list.

#include "board/drawing.h"
#include "platform/surface.h"
#include "records/move_line.h"

#include <QStringList>

namespace testsupport {

inline void DrawEmptyBoard(platform::Surface& surface) {
    board::FitFontHeight(surface, board::kLabelFont);
    board::DrawEmptyBoard(surface);
}

// n = -1 gives the empty board.
template <typename Tokens>
void DrawMovesUpTo(platform::Surface& surface, const Tokens& tokens, int n) {
    QStringList list;
    for (const QString& t : tokens) list << t;
    const int height = board::FitFontHeight(surface, board::kNumberFont);
    board::DrawPosition(surface, records::GameFromTokens(list), n + 1, height);
}

}  // namespace testsupport
