#include "board/geometry.h"

#include <cmath>

namespace board {

std::optional<int> ToPixel(double value) {
    // Keep well inside int so that offsets such as "x - w/2 + 1" cannot overflow.
    constexpr double kLimit = 1 << 30;
    if (!std::isfinite(value) || std::fabs(value) > kLimit) return std::nullopt;
    return static_cast<int>(std::floor(value + 0.5));
}

std::optional<QPoint> StoneCentre(const records::Point& p) {
    using G = BoardGeometry;
    const auto x = ToPixel(G::ColumnX(p.column));
    const auto y = ToPixel(G::GridTop + G::CellSize * p.row);
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

}  // namespace board
