#include "board/renderer.h"

#include "board/geometry.h"
#include "platform/surface.h"

#include <algorithm>

namespace board {

// A surface with the empty board of one size and choice of labels as its background picture,
// its font left at the number size, as RenderPosition leaves it before drawing the stones. Both
// fit their fonts with FitFontHeightNear: the window's sizes, with fewer font engines loaded.
struct PositionRenderer::Board {
    records::BoardSize size;
    bool coordinates;
    platform::Surface surface;
    int numberHeight = 0;

    Board(records::BoardSize s, const DrawOptions& options)
        : size(s),
          coordinates(options.coordinates),
          surface(Geometry(s).PictureWidth(), Geometry(s).PictureHeight()) {
        FitFontHeightNear(surface, kLabelFont);
        DrawEmptyBoard(surface, size, options);
        numberHeight = FitFontHeightNear(surface, kNumberFont);
    }
};

PositionRenderer::PositionRenderer() = default;
PositionRenderer::~PositionRenderer() = default;

PositionRenderer::Board& PositionRenderer::BoardFor(records::BoardSize size,
                                                    const DrawOptions& options) {
    for (const auto& b : boards_)
        if (b->size == size && b->coordinates == options.coordinates) return *b;
    boards_.push_back(std::make_unique<Board>(size, options));
    return *boards_.back();
}

const QImage& PositionRenderer::Render(const records::Game& game, int moveCount,
                                       const DrawOptions& options) {
    Board& b = BoardFor(game.size, options);
    DrawPosition(b.surface, game, moveCount, b.numberHeight, options);
    current_ = &b;
    game_ = &game;
    options_ = options;
    moveCount_ = std::clamp(moveCount, 0, int(game.moves.size()));
    changed_ = b.surface.Image().rect();
    return b.surface.Image();
}

const QImage& PositionRenderer::Advance(const records::Game& game, const DrawOptions& options) {
    if (!current_ || game_ != &game || !(options_ == options) || current_->size != game.size)
        return Render(game, moveCount_ + 1, options);
    platform::Surface& s = current_->surface;
    changed_ = QRect();
    if (moveCount_ >= int(game.moves.size())) return s.Image();
    const int next = moveCount_;
    ++moveCount_;
    const records::Move& move = game.moves[std::size_t(next)];
    if (!move.at || !StoneCentre(*move.at)) return s.Image();  // a move that draws nothing
    s.SetFillMode(platform::FillMode::Solid);
    if (options.markLastMove) {
        // The marker leaves the stone that had it: that stone, the last drawn so far, is drawn
        // again over itself, as the full position has it.
        if (const int before = MarkedMove(game, next); before >= 0)
            DrawMove(s, game, before, false, current_->numberHeight, options, &changed_);
    }
    DrawMove(s, game, next, options.markLastMove, current_->numberHeight, options, &changed_);
    changed_ &= s.Image().rect();
    return s.Image();
}

}  // namespace board
