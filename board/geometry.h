#pragma once
// Pixel geometry of the 15 x 15 board picture and where a point of the board lies on it.
// Pure functions, no drawing.

#include "records/game.h"

#include <QPoint>

#include <optional>

namespace board {

struct BoardGeometry {
    static constexpr int BoardPictureSize = 381;
    static constexpr int CellSize = 24;
    static constexpr int LineCount = 15;
    static constexpr int GridLeft = 30;
    static constexpr int GridTop = 15;
    static constexpr int GridRight = GridLeft + (LineCount - 1) * CellSize;  // 366
    static constexpr int GridBottom = GridTop + (LineCount - 1) * CellSize;  // 351
    static constexpr int StarPointRadius = 2;
    static constexpr int StoneRadius = 10;
    static constexpr int LabelTop = GridBottom + 12;      // 363
    static constexpr int RowNumberRight = GridLeft - 12;  // 18

    // x of the line of column index c (0 = "A") and y of the line of row number r (1 = bottom).
    static constexpr double ColumnX(double c) { return GridLeft + CellSize * c; }
    static constexpr double RowY(double r) { return GridTop + CellSize * (LineCount - r); }
};

// Rounds a drawing position to a whole pixel (halves go up). Nothing for a value that is not a
// usable pixel coordinate: not finite, or too large for the drawing arithmetic.
std::optional<int> ToPixel(double value);

// Centre of the stone on point `p` (line units from the top-left line). Nothing when the centre
// is no pixel coordinate.
std::optional<QPoint> StoneCentre(const records::Point& p);

}  // namespace board
