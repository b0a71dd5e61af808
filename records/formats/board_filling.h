#pragma once
// What every reader checks while it lays stones on the board: the board's size, that each stone
// lands on the board and on an empty point, and that there are no more stones than points.
// Internal to the record formats.

#include "records/game.h"
#include "records/read_result.h"

#include <QString>

#include <optional>
#include <vector>

namespace records::formats {

inline constexpr int kMinBoardLines = 5;
inline constexpr int kMaxBoardLines = 26;

// "has a 30 x 30 board; boards from 5 x 5 to 26 x 26 can be read" when either side is outside
// 5 ... 26, nothing otherwise.
std::optional<QString> BoardSizeProblem(BoardSize size);

// "15 x 15"
QString BoardSizeText(BoardSize size);

// The usual name of a point: column letter from A, row number counted from the bottom ("H8").
QString PointName(BoardSize size, int column, int row);

// Tracks the occupied points of one game.
class BoardFilling {
public:
    explicit BoardFilling(BoardSize size);

    // Puts a stone at (column, row). Refuses, with the problem text, a point outside the board
    // (`asWritten` names the move as the file writes it), one more stone than the board has
    // points, and an occupied point.
    std::optional<QString> Place(int column, int row, const QString& asWritten);
    bool Contains(int column, int row) const;

private:
    BoardSize size_;
    std::vector<bool> occupied_;
    int stones_ = 0;
};

}  // namespace records::formats
