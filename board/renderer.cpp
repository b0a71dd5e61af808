#include "board/renderer.h"

#include "board/geometry.h"
#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

namespace board {

namespace {

// An empty board drawn once for every thread's renderers, while ShareEmptyBoards is on: the
// picture, and the surface's state after it was drawn and the number font fitted.
struct SharedBoard {
    records::BoardSize size;
    bool coordinates = true;
    QImage picture;
    double numberPoints = 0;
    int numberHeight = 0;
    int penWidth = 1;
    platform::FillMode fillMode = platform::FillMode::Solid;
    QColor fillColour;
    QColor textColour;
};

std::atomic<bool> gShare{false};
std::mutex gSharedMutex;
// Kept for the run: a few board sizes at most.
std::vector<SharedBoard>& SharedBoards() {
    static std::vector<SharedBoard> boards;
    return boards;
}

}  // namespace

void PositionRenderer::ShareEmptyBoards(bool share) { gShare = share; }

// A surface with the empty board of one size and choice of labels as its background picture,
// its font left at the number size, as RenderPosition leaves it before drawing the stones. Both
// fit their fonts with FitFontHeightNear: the window's sizes, with fewer font engines loaded.
struct PositionRenderer::Board {
    records::BoardSize size;
    bool coordinates;
    std::optional<platform::Surface> surface;
    int numberHeight = 0;
    // The surface shows the empty board it was made with and nothing else.
    bool untouched = true;

    Board(records::BoardSize s, const DrawOptions& options)
        : size(s), coordinates(options.coordinates) {
        if (!gShare) {
            DrawEmpty();
            return;
        }
        // Every thread's renderer starts from the one picture, which the first draws (and shares
        // with the others, so its first position does not go straight onto it). Each thread
        // makes its own font, which belongs to it, at the size the first one fitted: one font
        // engine for each thread instead of the searches' four or more, made under Qt's font
        // database lock, for which the batch's workers would queue when they start.
        untouched = false;
        const std::lock_guard lock(gSharedMutex);
        for (const SharedBoard& b : SharedBoards())
            if (b.size == size && b.coordinates == coordinates) {
                const QSize picture = Geometry(size).PictureSize();
                surface.emplace(picture.width(), picture.height());
                surface->Take(b.picture);
                surface->KeepAsBackground();
                surface->SetFontSize(b.numberPoints);
                surface->SetPenWidth(b.penWidth);
                surface->SetFillMode(b.fillMode);
                surface->SetFillColour(b.fillColour);
                surface->SetTextColour(b.textColour);
                numberHeight = b.numberHeight;
                return;
            }
        DrawEmpty();
        SharedBoards().push_back({size, coordinates, surface->Background(), surface->FontSize(),
                                  numberHeight, surface->PenWidth(), surface->GetFillMode(),
                                  surface->FillColour(), surface->TextColour()});
    }

    // A new surface with the empty board as its background picture.
    void DrawEmpty() {
        surface.emplace(Geometry(size).PictureWidth(), Geometry(size).PictureHeight());
        FitFontHeightNear(*surface, kLabelFont);
        DrawEmptyBoard(*surface, size, {.coordinates = coordinates});
        numberHeight = FitFontHeightNear(*surface, kNumberFont);
    }

    // The position's stones on the empty board. The first position goes straight onto the empty
    // board the surface was made with, and the background is let go instead of copied: a run
    // that makes one picture (the usual command line) spares a copy of the whole picture. The
    // next position starts again from a new surface, whose empty board is kept from then on.
    void DrawPosition(const records::Game& game, int moveCount, const DrawOptions& options) {
        if (untouched) {
            untouched = false;
            surface->ReleaseBackground();
            DrawStones(*surface, game, moveCount, numberHeight, options);
            return;
        }
        if (surface->Background().isNull()) DrawEmpty();
        board::DrawPosition(*surface, game, moveCount, numberHeight, options);
    }
};

PositionRenderer::PositionRenderer() = default;
PositionRenderer::~PositionRenderer() = default;

const platform::Surface* PositionRenderer::Surface() const {
    return current_ ? &*current_->surface : nullptr;
}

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
    b.DrawPosition(game, moveCount, options);
    current_ = &b;
    game_ = &game;
    options_ = options;
    moveCount_ = std::clamp(moveCount, 0, int(game.moves.size()));
    changed_ = b.surface->Image().rect();
    return b.surface->Image();
}

const QImage& PositionRenderer::Advance(const records::Game& game, const DrawOptions& options) {
    // The rule marks belong to one position (a cross leaves a point a stone now takes, the line
    // goes with the move that won): a position with any is drawn in full.
    if (!current_ || game_ != &game || !(options_ == options) || current_->size != game.size ||
        !options.forbidden.empty() || !options.winningRow.empty())
        return Render(game, moveCount_ + 1, options);
    platform::Surface& s = *current_->surface;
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
