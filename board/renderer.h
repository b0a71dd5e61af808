#pragma once
// Many pictures of positions in a row, each the one RenderPosition gives, at a fraction of its
// cost: the fonts are fitted and the empty board is drawn once per board size and choice of
// labels, so each picture pays only for its stones; stepping a game forward by one move draws
// only the new stone (and moves the last-move marker).

#include "board/drawing.h"
#include "records/game.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

namespace platform {
class Surface;
}

namespace board {

// One per thread: it keeps Qt font objects and surfaces, which belong to the thread that made
// them. Needs a QGuiApplication, as RenderPosition does.
class PositionRenderer {
public:
    PositionRenderer();
    ~PositionRenderer();
    PositionRenderer(const PositionRenderer&) = delete;
    PositionRenderer& operator=(const PositionRenderer&) = delete;

    // While on, every renderer of the process (on any thread) starts from one empty board of
    // each size and choice of labels, drawn by the first that needs it, and sets its number font
    // to the size fitted there instead of searching: for many threads that draw side by side.
    // Off (the default), each renderer draws its own, and the first position of a renderer goes
    // straight onto the empty board it drew. The pictures are the same either way.
    static void ShareEmptyBoards(bool share);

    // RenderPosition(game, moveCount, options), pixel for pixel. The image stays valid until the
    // next call on this renderer; copy it to keep it.
    const QImage& Render(const records::Game& game, int moveCount, const DrawOptions& options = {});

    // The position one move after the last Render or Advance, which must have drawn the same
    // `game` with the same `options` (else this renders the position in full): the picture
    // RenderPosition(game, n + 1, options) gives, where n is the last call's move count. Only the
    // new move's stone is drawn, and the stone that carried the last-move marker is drawn again
    // without it. A call at the end of the game changes nothing. Options with rule marks
    // (forbidden points, a winning row) draw the next position in full.
    const QImage& Advance(const records::Game& game, const DrawOptions& options = {});

    // The surface the last Render or Advance drew on (null before the first): its background
    // picture, when it has one, is the empty board, and it knows which blocks were drawn over it
    // since (platform::Surface::ChangedSinceBackground).
    const platform::Surface* Surface() const;

    // The move count of the position shown now.
    int MoveCount() const { return moveCount_; }
    // The rectangle of the pixels the last Render or Advance may have changed: the whole picture
    // after Render, the new and the unmarked stone after Advance (empty when nothing changed).
    QRect Changed() const { return changed_; }

private:
    struct Board;
    Board& BoardFor(records::BoardSize size, const DrawOptions& options);

    std::vector<std::unique_ptr<Board>> boards_;
    Board* current_ = nullptr;
    const records::Game* game_ = nullptr;
    DrawOptions options_;
    int moveCount_ = 0;
    QRect changed_;
};

}  // namespace board
