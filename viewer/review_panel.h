#pragma once
// The review panel beside the board: the game's facts, the move list of the current line (the
// move shown highlighted; a click shows that move), the name and comment of the position shown,
// and the alternatives of the next move (a click goes on with one). Every text from the record is
// shown as plain text, never as markup. It follows what the position model announces and changes
// it only through the model's own calls.

#include <QWidget>

class QLabel;
class QListWidget;

namespace viewer {

class PositionModel;

// The panel's width in pixels: the window grows by it to the right when the panel shows.
inline constexpr int kReviewPanelWidth = 240;

class ReviewPanel : public QWidget {
    Q_OBJECT
public:
    // Shows what `position` shows now, and follows it from then on.
    ReviewPanel(PositionModel& position, QWidget* parent = nullptr);

    QLabel* Facts() const { return facts_; }
    QListWidget* Moves() const { return moves_; }
    QLabel* NodeName() const { return name_; }
    QLabel* Comment() const { return comment_; }
    QListWidget* Alternatives() const { return alternatives_; }

private:
    void ShowGame();
    // What the record says of its game, and the renju opening when the game is judged by renju.
    void ShowFacts();
    void ShowLine();
    void ShowPosition();

    PositionModel& position_;
    QLabel* facts_;
    QListWidget* moves_;
    QLabel* name_;
    QLabel* comment_;
    QListWidget* alternatives_;
    // Set while the panel itself selects the move shown, so that the selection is no click.
    bool updating_ = false;
};

// The point of a move as the board's labels name it: column letter and row number ("H8").
QString PointName(int column, int row, int rows);

}  // namespace viewer
