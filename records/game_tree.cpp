#include "records/game_tree.h"

#include <algorithm>

namespace records {

namespace {

template <typename Entry>
std::span<const Entry> EntriesOf(const std::vector<Entry>& table, NodeIndex i) {
    const auto [first, last] =
        std::equal_range(table.begin(), table.end(), i, [](const auto& a, const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, NodeIndex>)
                return a < b.node;
            else
                return a.node < b;
        });
    return {first, last};
}

// Orders a side table by node and, within a node, by `key` (then as added).
template <typename Entry, typename Key>
void OrderByNode(std::vector<Entry>& table, Key key) {
    const auto before = [key](const Entry& a, const Entry& b) {
        return a.node != b.node ? a.node < b.node : key(a) < key(b);
    };
    if (!std::is_sorted(table.begin(), table.end(), before))
        std::stable_sort(table.begin(), table.end(), before);
    table.shrink_to_fit();
}

void AddText(QString& to, const QString& text) {
    if (text.isEmpty()) return;
    if (!to.isEmpty()) to += u'\n';
    to += text;
}

}  // namespace

GameTree::GameTree() {
    nodes.emplace_back();
    lastChild_.push_back(kNoNode);
}

std::span<const TreeSetup> GameTree::SetupOf(NodeIndex i) const {
    if (!node(i).hasSetup) return {};
    return EntriesOf(setup, i);
}

std::span<const TreeLabel> GameTree::LabelsOf(NodeIndex i) const {
    if (!node(i).hasLabels) return {};
    return EntriesOf(labels, i);
}

std::span<const TreeMark> GameTree::MarksOf(NodeIndex i) const {
    if (!node(i).hasMarks) return {};
    return EntriesOf(marks, i);
}

std::vector<NodeIndex> GameTree::Children(NodeIndex i) const {
    std::vector<NodeIndex> out;
    for (NodeIndex c = node(i).firstChild; c != kNoNode; c = node(c).nextSibling) out.push_back(c);
    return out;
}

std::size_t GameTree::ChildCount(NodeIndex i) const {
    std::size_t n = 0;
    for (NodeIndex c = node(i).firstChild; c != kNoNode; c = node(c).nextSibling) ++n;
    return n;
}

std::size_t GameTree::LineCount() const {
    return static_cast<std::size_t>(std::count_if(
        nodes.begin(), nodes.end(), [](const TreeNode& n) { return n.firstChild == kNoNode; }));
}

std::vector<NodeIndex> GameTree::PathTo(NodeIndex i) const {
    std::vector<NodeIndex> path;
    for (NodeIndex n = i; n != kNoNode; n = node(n).parent) path.push_back(n);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<NodeIndex> GameTree::Line(std::size_t line) const {
    if (line == 0) return {};
    std::size_t seen = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].firstChild == kNoNode && ++seen == line)
            return PathTo(static_cast<NodeIndex>(i));
    return {};
}

std::size_t GameTree::LineThrough(NodeIndex i) const {
    NodeIndex leaf = i;
    while (node(leaf).firstChild != kNoNode) leaf = node(leaf).firstChild;
    std::size_t line = 0;
    for (NodeIndex k = 0; k <= leaf; ++k)
        if (node(k).firstChild == kNoNode) ++line;
    return line;
}

NodeIndex GameTree::AddChild(NodeIndex parent) {
    const auto index = static_cast<NodeIndex>(nodes.size());
    TreeNode& child = nodes.emplace_back();
    child.parent = parent;
    lastChild_.push_back(kNoNode);
    NodeIndex& last = lastChild_[static_cast<std::size_t>(parent)];
    if (last == kNoNode)
        nodes[static_cast<std::size_t>(parent)].firstChild = index;
    else
        nodes[static_cast<std::size_t>(last)].nextSibling = index;
    last = index;
    return index;
}

std::uint32_t GameTree::AddText(const QString& text) {
    if (text.isEmpty()) return 0;
    texts.push_back(text);
    return static_cast<std::uint32_t>(texts.size());
}

void GameTree::AddSetup(NodeIndex i, int column, int row, SetupKind kind) {
    nodes[static_cast<std::size_t>(i)].hasSetup = true;
    setup.push_back({i, static_cast<std::int8_t>(column), static_cast<std::int8_t>(row), kind});
}

void GameTree::AddLabel(NodeIndex i, int column, int row, const QString& text) {
    nodes[static_cast<std::size_t>(i)].hasLabels = true;
    labels.push_back({i, static_cast<std::int8_t>(column), static_cast<std::int8_t>(row), text});
}

void GameTree::AddMark(NodeIndex i, int column, int row, MarkShape shape) {
    nodes[static_cast<std::size_t>(i)].hasMarks = true;
    marks.push_back({i, static_cast<std::int8_t>(column), static_cast<std::int8_t>(row), shape});
}

void GameTree::Finish() {
    OrderByNode(setup, [](const TreeSetup& e) { return e.kind; });
    OrderByNode(labels, [](const TreeLabel&) { return 0; });
    OrderByNode(marks, [](const TreeMark& e) { return e.shape; });
    nodes.shrink_to_fit();
    texts.shrink_to_fit();
    lastChild_ = {};
}

std::size_t GameTree::MemoryBytes() const {
    std::size_t bytes = sizeof(GameTree) + nodes.capacity() * sizeof(TreeNode) +
                        texts.capacity() * sizeof(QString) + setup.capacity() * sizeof(TreeSetup) +
                        labels.capacity() * sizeof(TreeLabel) +
                        marks.capacity() * sizeof(TreeMark) +
                        lastChild_.capacity() * sizeof(NodeIndex);
    // A QString's characters with the header of its shared block.
    const auto chars = [](const QString& s) {
        return s.isEmpty() ? std::size_t{0} : static_cast<std::size_t>(s.capacity()) * 2 + 2 + 16;
    };
    for (const QString& t : texts) bytes += chars(t);
    for (const TreeLabel& l : labels) bytes += chars(l.text);
    return bytes;
}

bool operator==(const GameTree& a, const GameTree& b) {
    // The nodes' text indices depend on the order texts were added in: their texts are compared.
    const auto sameNode = [&](const TreeNode& x, const TreeNode& y) {
        TreeNode xs = x, ys = y;
        xs.name = xs.comment = ys.name = ys.comment = 0;
        return xs == ys && a.Text(x.name) == b.Text(y.name) &&
               a.Text(x.comment) == b.Text(y.comment);
    };
    return a.info == b.info && a.setup == b.setup && a.labels == b.labels && a.marks == b.marks &&
           std::equal(a.nodes.begin(), a.nodes.end(), b.nodes.begin(), b.nodes.end(), sameNode);
}

std::vector<NodeIndex> NextMoveNodes(const GameTree& tree, NodeIndex i) {
    std::vector<NodeIndex> found;
    // The nodes still to look at, the next in pre-order last.
    std::vector<NodeIndex> todo;
    const auto pushChildren = [&](NodeIndex parent) {
        const std::size_t at = todo.size();
        for (NodeIndex c = tree.node(parent).firstChild; c != kNoNode; c = tree.node(c).nextSibling)
            todo.push_back(c);
        std::reverse(todo.begin() + static_cast<std::ptrdiff_t>(at), todo.end());
    };
    pushChildren(i);
    while (!todo.empty()) {
        const NodeIndex n = todo.back();
        todo.pop_back();
        if (tree.node(n).move != NodeMove::None || tree.node(n).firstChild == kNoNode)
            found.push_back(n);
        else
            pushChildren(n);
    }
    return found;
}

std::optional<Game> GameAlongLine(const GameTree& tree, std::size_t line) {
    const std::vector<NodeIndex> path = tree.Line(line);
    if (path.empty()) return std::nullopt;
    Game game = tree.info;
    game.moves.clear();
    game.setup.clear();
    game.comment.clear();
    for (NodeIndex i : path) {
        const TreeNode& n = tree.node(i);
        if (game.moves.empty()) {
            for (const TreeSetup& s : tree.SetupOf(i)) {
                const Point at{static_cast<double>(s.column), static_cast<double>(s.row)};
                std::erase_if(game.setup, [&](const SetupStone& stone) { return stone.at == at; });
                if (s.kind != SetupKind::Empty)
                    game.setup.push_back(
                        {at, s.kind == SetupKind::Black ? Stone::Black : Stone::White});
            }
        }
        QString text;
        AddText(text, tree.Name(i));
        AddText(text, tree.Comment(i));
        if (n.move != NodeMove::None) {
            Move move;
            move.stone = n.stone;
            if (n.move == NodeMove::Point)
                move.at = Point{static_cast<double>(n.column), static_cast<double>(n.row)};
            if (n.milliseconds >= 0) move.milliseconds = n.milliseconds;
            move.comment = text;
            game.moves.push_back(std::move(move));
        } else {
            AddText(game.moves.empty() ? game.comment : game.moves.back().comment, text);
        }
    }
    return game;
}

std::vector<PlacedStone> PositionAt(const GameTree& tree, NodeIndex i) {
    std::vector<PlacedStone> stones;
    const auto take = [&](int column, int row) {
        std::erase_if(stones,
                      [&](const PlacedStone& s) { return s.column == column && s.row == row; });
    };
    int number = 0;
    for (NodeIndex k : tree.PathTo(i)) {
        for (const TreeSetup& s : tree.SetupOf(k)) {
            take(s.column, s.row);
            if (s.kind != SetupKind::Empty)
                stones.push_back(
                    {s.column, s.row, s.kind == SetupKind::Black ? Stone::Black : Stone::White, 0});
        }
        const TreeNode& n = tree.node(k);
        if (n.move == NodeMove::None) continue;
        ++number;
        if (n.move == NodeMove::Point) {
            take(n.column, n.row);
            stones.push_back({n.column, n.row, n.stone, number});
        }
    }
    return stones;
}

bool IsBoardPoint(const Point& p, BoardSize size) {
    return p.column >= 0 && p.row >= 0 && p.column < size.columns && p.row < size.rows &&
           p.column == static_cast<int>(p.column) && p.row == static_cast<int>(p.row);
}

bool HoldsOnlyBoardPoints(const Game& game) {
    for (const SetupStone& s : game.setup)
        if (!IsBoardPoint(s.at, game.size)) return false;
    for (const Move& m : game.moves)
        if (m.at && !IsBoardPoint(*m.at, game.size)) return false;
    return true;
}

GameTree TreeFromGame(const Game& game) {
    GameTree tree;
    tree.info = game;
    tree.info.moves.clear();
    tree.info.setup.clear();
    tree.info.comment.clear();
    tree.nodes[0].comment = tree.AddText(game.comment);
    for (const SetupStone& s : game.setup)
        if (IsBoardPoint(s.at, game.size))
            tree.AddSetup(0, static_cast<int>(s.at.column), static_cast<int>(s.at.row),
                          s.stone == Stone::Black ? SetupKind::Black : SetupKind::White);
    NodeIndex at = 0;
    for (const Move& m : game.moves) {
        at = tree.AddChild(at);
        TreeNode& n = tree.nodes[static_cast<std::size_t>(at)];
        n.stone = m.stone;
        if (m.at && IsBoardPoint(*m.at, game.size)) {
            n.move = NodeMove::Point;
            n.column = static_cast<std::int8_t>(m.at->column);
            n.row = static_cast<std::int8_t>(m.at->row);
        } else {
            n.move = NodeMove::Pass;
        }
        n.milliseconds = m.milliseconds.value_or(-1);
        n.comment = tree.AddText(m.comment);
    }
    tree.Finish();
    return tree;
}

}  // namespace records
