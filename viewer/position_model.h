#pragma once
// The position the window shows: the game, the move shown, how it is numbered and marked, and
// which way the navigation buttons can step from it. A model in Qt's manner: it holds the state,
// changes it only through its own calls and announces every change; the window draws and sets
// its buttons from what it announces.
//
// The record is a tree (records::GameTree); the model follows one line of it, the current line:
// from the root, the chosen child at every node (the first, the main line, until another is
// chosen). The game is that line as a records::Game, and the steps move along it as they move
// along a record of one line. A node without a move belongs to the position of the move before
// it. The alternatives of the next move are the moves of every branch below the position, through
// nodes without a move too (records::NextMoveNodes): a variation that begins with a comment-only
// node offers its first move beside the others. Where the first move itself has alternatives, the
// line starts at the empty board (the root), so that they can be chosen there; CurrentMoveIndex is
// then -1.

#include "board/drawing.h"
#include "records/game.h"
#include "records/game_tree.h"
#include "rules/openings.h"
#include "rules/rule.h"
#include "viewer/navigation_state.h"

#include <QObject>

#include <optional>
#include <unordered_map>
#include <vector>

namespace viewer {

class PositionModel : public QObject {
    Q_OBJECT
public:
    explicit PositionModel(QObject* parent = nullptr);

    const records::Game& Game() const { return game_; }
    // The index of the game's last move; -1 while no record is loaded.
    int LastMoveIndex() const { return last_ - offset_; }
    // The index of the last move drawn; -1 at the empty board before a first move that has
    // alternatives.
    int CurrentMoveIndex() const { return current_ - offset_; }
    const board::DrawOptions& DrawOptions() const { return drawOptions_; }
    // DrawOptions with the rule marks of the move shown: Black's forbidden points when they are
    // shown (ShowForbidden) and Black is to move under renju, and the winning row at the end of
    // the line when the rule is known (the one chosen, else the record's). A record that names no
    // rule (a .grd) gets no marks unless the user asks: forbidden points shown (judged as renju),
    // or a rule chosen.
    board::DrawOptions ShownDrawOptions() const;
    bool ShowForbidden() const { return showForbidden_; }
    // The rule chosen in the board's menu; nothing: the record's.
    std::optional<rules::Rule> ChosenRule() const { return chosenRule_; }
    // The rule the position is judged by when it is known: the one chosen, else the record's.
    std::optional<rules::Rule> KnownRule() const { return chosenRule_ ? chosenRule_ : recordRule_; }
    // The renju opening the current line begins with, when the game is judged by renju.
    std::optional<rules::Opening> RenjuOpening() const;
    bool HasGame() const { return last_ >= 0; }

    // -- The tree and the current line.
    const records::GameTree& Tree() const { return tree_; }
    // The node shown: the move shown, or the root at the empty board.
    records::NodeIndex CurrentNode() const;
    // The nodes of the position shown: its move's node and the nodes without a move after it on
    // the current line; at the start of the line (the empty board, or the first move where the
    // line starts there) from the root on.
    std::vector<records::NodeIndex> CurrentNodes() const;
    // The alternatives of the next move: where the next move is played along each branch below
    // CurrentNode, through nodes without a move (records::NextMoveNodes), in the record's order,
    // the main line's first; empty where there are fewer than two.
    std::vector<records::NodeIndex> Alternatives() const;
    // The one of them the current line goes on with; kNoNode where there are none.
    records::NodeIndex ChosenAlternative() const;
    // The node of each move of the current line, move 0 first.
    const std::vector<records::NodeIndex>& MoveNodes() const { return moveNodes_; }
    // The number of the current line among the tree's lines (records::GameTree::Line).
    std::size_t CurrentLine() const;
    // Whether the back pair (first, previous) and the forward pair (next, last) can be clicked.
    // They follow the steps taken (navigation_state.h): a one-move record swaps them at every
    // step, though its first move is its last.
    bool CanStepBack() const { return back_; }
    bool CanStepForward() const { return forward_; }

    // No record: neither pair can be clicked.
    void Clear();
    // A game just read, numbered from its first move, shown at its last move.
    void Load(records::Game game);
    // A record just read: its tree and its main line as `game`, shown at the main line's last
    // move, or for a library that marks a start position, at that position on the line through
    // it. A tree whose main line does not hold the game's moves is taken as the game's alone.
    void Load(records::Game game, records::GameTree tree);
    // Up and Down: the alternative before or after the chosen one becomes the chosen one (the
    // current line goes on with it; the move shown stays). False where there is no other.
    bool ChooseAlternative(int delta);
    // Goes on with alternative `k` of Alternatives(): it becomes the chosen one and its move is
    // shown, the pairs set for the new line (SettleAt). False where there is no such alternative.
    bool FollowAlternative(std::size_t k);
    // Shows move `index` of the current line (-1: the root, where the line starts there).
    void ShowMove(int index);
    // The navigation steps; nothing while no record is loaded.
    void ToFirst();
    void ToLast();
    void Forward(int count = 1);
    void Back(int count = 1);
    // How the position is numbered and marked; the move shown is drawn again.
    void SetDrawOptions(const board::DrawOptions& options);
    // Whether Black's forbidden points are shown, and the rule chosen; the move shown is drawn
    // again.
    void SetRuleMarks(bool showForbidden, std::optional<rules::Rule> chosenRule);
    // The rule the record names. Load takes it from the game's rule text (rules::RuleOfGame);
    // a record that says it in another way (a RenLib library is renju) sets it after. The move
    // shown is drawn again.
    void SetRecordRule(std::optional<rules::Rule> rule);

signals:
    // A new game is shown, numbered from its first move: its board, its summary. The move shown
    // follows with moveShown.
    void gameChanged();
    // The move shown changed: draw it. Drawing may handle window events, and a step taken there
    // shows its own move; this step's buttons then follow the move shown at its end.
    void moveShown();
    void drawOptionsChanged();
    // CanStepBack or CanStepForward may have changed.
    void navigationChanged();
    // The current line changed past the move shown (another alternative was chosen): the game
    // holds the new line's moves. moveShown follows.
    void lineChanged();

private:
    // Shows the step's move, then sets the pairs as the step says (or, when another step ran
    // while this one was drawn, as the move then shown needs).
    void Show(const NavigationStep& planned);

    // The current line from the chosen children: its moves' nodes, its game, last_ and offset_.
    void BuildLine();
    records::NodeIndex ChosenChild(records::NodeIndex node) const;
    // Makes the current line go from `from` down to `to`, a node below it: the child towards `to`
    // chosen at every node between.
    void ChooseThrough(records::NodeIndex from, records::NodeIndex to);
    // The node of the move of position `p`, the root before the first move.
    records::NodeIndex PositionNode(int p) const;
    // The last node of the position at `p` (its move's node and the nodes without a move after
    // it).
    records::NodeIndex BranchNode(int p) const;

    records::Game game_;
    // The game as read: the main line, shown as it is while the main line is followed.
    records::Game mainGame_;
    records::GameTree tree_;
    // The chosen child of the nodes where one other than the first was chosen.
    std::unordered_map<records::NodeIndex, records::NodeIndex> chosen_;
    std::vector<records::NodeIndex> moveNodes_;
    // 1 when the line starts at the root (the first move has alternatives), else 0; the steps
    // count positions, the root being position 0 then.
    int offset_ = 0;
    int last_ = -1;
    int current_ = 0;
    board::DrawOptions drawOptions_;
    bool showForbidden_ = false;
    std::optional<rules::Rule> chosenRule_;
    std::optional<rules::Rule> recordRule_;
    bool back_ = false;
    bool forward_ = false;
    // Counts the steps shown, so a step can tell whether another one ran during its drawing.
    unsigned stepsShown_ = 0;
};

}  // namespace viewer
