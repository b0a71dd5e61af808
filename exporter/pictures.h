#pragma once
// The files the exporter writes for one game: the encoders of each picture type, and the series
// of diagrams or the animation the options ask for.

#include "board/drawing.h"
#include "board/renderer.h"
#include "exporter/options.h"
#include "records/game.h"
#include "records/read_result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace exporter {

// PNG of `image`. A picture of at most 256 colours (the window's board has two to four) is
// written with a colour table of as few bits as its colours need (output::EncodePalettePng): the
// same pixels, a smaller file, sooner.
QByteArray EncodePng(const QImage& image);
// SVG and PDF: vector diagrams whose nominal size is the picture's size at 96 dpi times `scale`.
// SVG is written by the stonetrace-svg module; the failure names the module when it cannot be
// loaded.
records::Result<QByteArray, QString> EncodeSvg(const records::Game& game, int moveCount,
                                               const board::DrawOptions& draw, double scale);
QByteArray EncodePdf(const records::Game& game, int moveCount, const board::DrawOptions& draw,
                     double scale);

struct Picture {
    // What the file's name adds to the record's name: empty, or "-1", "-2", ... for a series.
    QString suffix;
    QByteArray bytes;
};

// The position the options show for `game` (--move, clamped to the game's length).
int ShownMoves(const records::Game& game, const ExportOptions& options);

// Every picture the options ask for of `game`: one, or the series of --moves-per-diagram, or the
// animation. A failure (the board cannot be drawn, a picture too large for its type) as one
// sentence.
records::Result<std::vector<Picture>, QString> MakePictures(const records::Game& game,
                                                            const ExportOptions& options);
// The same, drawn by `renderer` (the caller's thread's), which keeps its fonts and empty boards
// for the next game.
records::Result<std::vector<Picture>, QString> MakePictures(board::PositionRenderer& renderer,
                                                            const records::Game& game,
                                                            const ExportOptions& options);

}  // namespace exporter
