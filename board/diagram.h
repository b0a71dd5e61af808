#pragma once
// The board as a diagram for print and screens of any resolution: the same board, stones,
// numbers and labels as the window's picture, painted with QPainter in the picture's pixel units
// (Geometry), antialiased, stones as true circles and numbers as text in the board's font. The
// caller's painter transform sets the size, so one painting serves a PNG at any scale, an SVG and
// a PDF alike.

#include "board/drawing.h"
#include "board/renderer.h"
#include "records/game.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace board {

// The fonts the window's picture ends up with after its font searches (kLabelFont, kNumberFont):
// their sizes in points at 96 dpi and the height of the number font's "8" in pixels.
struct BoardFonts {
    double labelPoints = 0;
    double numberPoints = 0;
    int numberHeight = 0;
};
// Measured once (a QGuiApplication must exist) with FitFontHeightNear; the same in every thread.
const BoardFonts& StandardFonts();

// Paints the position after `moveCount` moves of `game` (a board of one of IsDrawableSize) onto
// `painter`, covering the rectangle 0, 0 to Geometry(game.size).PictureSize() in the painter's
// coordinates with the white board first. Text sizes follow the painter's device resolution, so
// one unit is one pixel of the window's picture on any device.
void PaintDiagram(QPainter& painter, const records::Game& game, int moveCount,
                  const DrawOptions& options = {});

// The size of the raster at `scale`: the picture's size times `scale`, rounded, at least 1 x 1.
QSize ScaledPictureSize(records::BoardSize size, double scale);

// The diagram as a raster at `scale`. At scale 1 it is the window's aliased picture, pixel for
// pixel (RenderPosition); at any other scale it is painted by PaintDiagram, antialiased.
QImage RenderDiagram(const records::Game& game, int moveCount, const DrawOptions& options = {},
                     double scale = 1.0);
// The same picture; at scale 1 drawn by `renderer`, so that a run of pictures shares its fonts
// and empty boards. The image may share the renderer's memory until its next picture.
QImage RenderDiagram(PositionRenderer& renderer, const records::Game& game, int moveCount,
                     const DrawOptions& options = {}, double scale = 1.0);

}  // namespace board
