#pragma once
// A whole record as a tree of positions: every variation, with each node's move, setup stones,
// name, comment, labels, marks and times. The nodes lie in pre-order in one vector and refer to
// each other by index; the first child of a node is its main line. Texts, setup stones, labels
// and marks live in side tables so that a node stays small (a RenLib library of 40,000 nodes
// with a thousand comments is mostly nodes without any text).
//
// records::Game stays the value for one line: GameAlongLine derives it for any line, numbered
// in the pre-order of the lines' last nodes (the leaves), line 1 being the main line.

#include "records/game.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace records {

using NodeIndex = std::int32_t;
inline constexpr NodeIndex kNoNode = -1;

// The most nodes a tree, or a collection of trees, may hold.
inline constexpr std::size_t kMaxTreeNodes = 10'000'000;

enum class NodeMove : std::uint8_t {
    None,   // the node only holds setup stones, a comment, labels or marks
    Point,  // a stone at (column, row)
    Pass,
};

enum class MarkShape : std::uint8_t { Triangle, Square, Circle, Cross };

// What a setup property does to a point: puts a stone of a colour there, or empties it.
enum class SetupKind : std::uint8_t { Black, White, Empty };

struct TreeNode {
    NodeIndex parent = kNoNode;
    NodeIndex firstChild = kNoNode;
    NodeIndex nextSibling = kNoNode;
    // Thinking time of the move, and each player's time left after the node, in milliseconds;
    // -1 where the record gives none.
    std::int32_t milliseconds = -1;
    std::int32_t blackLeftMs = -1;
    std::int32_t whiteLeftMs = -1;
    // Indices + 1 into GameTree::texts; 0 for none.
    std::uint32_t name = 0;
    std::uint32_t comment = 0;
    NodeMove move = NodeMove::None;
    Stone stone = Stone::Black;
    std::int8_t column = -1;  // of a Point move
    std::int8_t row = -1;
    // RenLib's start flag: the position a library opens on.
    bool start = false;
    // Whether the node has setup stones, labels or marks in the side tables (saves looking).
    bool hasSetup = false;
    bool hasLabels = false;
    bool hasMarks = false;

    friend bool operator==(const TreeNode&, const TreeNode&) = default;
};

struct TreeSetup {
    NodeIndex node = 0;
    std::int8_t column = 0;
    std::int8_t row = 0;
    SetupKind kind = SetupKind::Black;

    friend bool operator==(const TreeSetup&, const TreeSetup&) = default;
};

struct TreeLabel {
    NodeIndex node = 0;
    std::int8_t column = 0;
    std::int8_t row = 0;
    QString text;

    friend bool operator==(const TreeLabel&, const TreeLabel&) = default;
};

struct TreeMark {
    NodeIndex node = 0;
    std::int8_t column = 0;
    std::int8_t row = 0;
    MarkShape shape = MarkShape::Circle;

    friend bool operator==(const TreeMark&, const TreeMark&) = default;
};

class GameTree {
public:
    // The board and the facts of the game (players, result, event, date, rule and, for a
    // renju.net game, its times, opening and swaps); its `moves`, `setup` and `comment` are left
    // empty: those are the nodes'.
    Game info;

    // Node 0 is the root, the position before the first move; nodes follow in pre-order.
    std::vector<TreeNode> nodes;
    std::vector<QString> texts;
    // Each ordered by node; within a node setup by kind (black, white, empty: a node names a
    // point once), marks by shape, labels as the record gives them.
    std::vector<TreeSetup> setup;
    std::vector<TreeLabel> labels;
    std::vector<TreeMark> marks;

    // A tree of just its root.
    GameTree();

    const TreeNode& node(NodeIndex i) const { return nodes[static_cast<std::size_t>(i)]; }
    std::size_t size() const { return nodes.size(); }

    QString Name(NodeIndex i) const { return Text(node(i).name); }
    QString Comment(NodeIndex i) const { return Text(node(i).comment); }
    std::span<const TreeSetup> SetupOf(NodeIndex i) const;
    std::span<const TreeLabel> LabelsOf(NodeIndex i) const;
    std::span<const TreeMark> MarksOf(NodeIndex i) const;

    // The children of `i`, first (the main line) first.
    std::vector<NodeIndex> Children(NodeIndex i) const;
    std::size_t ChildCount(NodeIndex i) const;

    // The lines: one a leaf, numbered from 1 in pre-order of the leaves.
    std::size_t LineCount() const;
    // The nodes from the root to the last node of line `line`; empty when there is no such line.
    std::vector<NodeIndex> Line(std::size_t line) const;
    // The number of the first line through `i`: the one that goes on by first children.
    std::size_t LineThrough(NodeIndex i) const;
    // The nodes from the root to `i`.
    std::vector<NodeIndex> PathTo(NodeIndex i) const;

    // Building, in pre-order: a new last child of `parent` (kNoNode only for the root, which the
    // constructor makes). Side-table entries are added with the node they belong to; one added
    // for an earlier node than the last entry's is put in its place by Finish().
    NodeIndex AddChild(NodeIndex parent);
    std::uint32_t AddText(const QString& text);  // 0 for an empty text
    void AddSetup(NodeIndex i, int column, int row, SetupKind kind);
    void AddLabel(NodeIndex i, int column, int row, const QString& text);
    void AddMark(NodeIndex i, int column, int row, MarkShape shape);
    // Orders the side tables as above and drops what only building needed.
    void Finish();

    // Bytes the tree holds in memory: its vectors' capacity and the texts' characters.
    std::size_t MemoryBytes() const;

    friend bool operator==(const GameTree& a, const GameTree& b);

private:
    QString Text(std::uint32_t index) const { return index == 0 ? QString() : texts[index - 1]; }

    std::vector<NodeIndex> lastChild_;  // while building
};

// Where the next move after node `i` is played, along every branch below `i`: in pre-order, each
// node with a move (a point or a pass) reached from `i` through nodes without a move, and each
// node without a move that ends its line before any move. Where every child of `i` holds a move
// these are its children; a branch at a node that only holds a comment or setup stones offers
// the moves of each of its lines. Reads without recursion.
std::vector<NodeIndex> NextMoveNodes(const GameTree& tree, NodeIndex i);

// The game along line `line` (see GameTree::Line): its moves (passes included) with their
// colours, thinking times and comments, the setup stones of the nodes before the
// first move, and the tree's facts (the time left is the tree's alone). A node's name and comment,
// joined by a line break, become its move's comment; those of a node without a move the comment of
// the move before it, or the game's before the first move. Setup stones given after the first move,
// labels and marks are the tree's alone. Nothing for a line the tree does not have.
std::optional<Game> GameAlongLine(const GameTree& tree, std::size_t line);

// A stone on the board at a node: where, its colour, and its move number along the path to the
// node (1 for the first move; 0 for a setup stone).
struct PlacedStone {
    int column = 0;
    int row = 0;
    Stone stone = Stone::Black;
    int number = 0;

    friend bool operator==(const PlacedStone&, const PlacedStone&) = default;
};

// The position at node `i`: the setup and the moves of every node from the root to `i`, in that
// order, each node's setup before its move, an emptied point (AE) taking its stone away, a stone
// put on an occupied point replacing the one there. In the order the stones were put down.
std::vector<PlacedStone> PositionAt(const GameTree& tree, NodeIndex i);

// Whether `p` is a point of a board of `size`: whole line numbers within it.
bool IsBoardPoint(const Point& p, BoardSize size);
// Whether every setup stone and move of `game` stands on a point of its board, as a tree holds
// them (a .grd token may stand between or beyond the lines).
bool HoldsOnlyBoardPoints(const Game& game);

// A tree of one line holding `game`: the root with the game's comment and setup stones, then a
// node a move. A move that is no point of the board (see HoldsOnlyBoardPoints) becomes a pass, so
// that every move keeps its number; such a setup stone is left out.
GameTree TreeFromGame(const Game& game);

}  // namespace records
