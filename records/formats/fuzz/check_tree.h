#pragma once
// What the tree fuzzers check of a tree a reader gave: its links make one pre-order tree, its
// points are on its board, its side tables are in order, and the SGF we write of it reads back
// as the same tree.
#include "records/formats/sgf_reader.h"
#include "records/formats/sgf_writer.h"

#include <cstdlib>

namespace recordfuzz {

// Whether `line` (the one-line reader's game) has the moves of the tree's main line: the same
// points (or passes) in the same colours. The one walk both readers share gives both.
inline bool SameMoves(const records::Game& line, const records::GameTree& tree) {
    const auto main = GameAlongLine(tree, 1);
    if (!main || main->moves.size() != line.moves.size()) return false;
    for (std::size_t i = 0; i < line.moves.size(); ++i)
        if (main->moves[i].at != line.moves[i].at || main->moves[i].stone != line.moves[i].stone)
            return false;
    return true;
}

inline void CheckTree(const records::GameTree& tree) {
    using namespace records;
    const BoardSize size = tree.info.size;
    if (size.columns < 5 || size.columns > 26 || size.rows < 5 || size.rows > 26) std::abort();
    if (tree.size() == 0 || tree.node(0).parent != kNoNode) std::abort();
    const auto onBoard = [&](int column, int row) {
        return column >= 0 && column < size.columns && row >= 0 && row < size.rows;
    };
    for (std::size_t k = 1; k < tree.size(); ++k) {
        const auto i = static_cast<NodeIndex>(k);
        const TreeNode& n = tree.node(i);
        // Pre-order: the parent comes before, and a first child right after its parent.
        if (n.parent < 0 || n.parent >= i) std::abort();
        const TreeNode& p = tree.node(n.parent);
        if (p.firstChild == i && n.parent != i - 1) std::abort();
        if (n.nextSibling != kNoNode && n.nextSibling <= i) std::abort();
        if (n.move == NodeMove::Point && !onBoard(n.column, n.row)) std::abort();
    }
    for (const TreeSetup& s : tree.setup)
        if (!onBoard(s.column, s.row)) std::abort();
    for (const TreeLabel& l : tree.labels)
        if (!onBoard(l.column, l.row)) std::abort();
    for (const TreeMark& m : tree.marks)
        if (!onBoard(m.column, m.row)) std::abort();
    // The main line never holds two stones on one point.
    if (const auto game = GameAlongLine(tree, 1)) {
        std::vector<bool> taken(static_cast<std::size_t>(size.columns) * size.rows);
        for (const Move& m : game->moves) {
            if (!m.at) continue;
            const auto cell = static_cast<std::size_t>(m.at->row * size.columns + m.at->column);
            if (taken[cell]) {
                // A setup AE may have emptied it: only a line without setup is checked.
                if (tree.setup.empty()) std::abort();
            }
            taken[cell] = true;
        }
    } else {
        std::abort();
    }

    const auto back = ReadSgfTree(WriteSgf(tree));
    if (!back || back.value().size() != 1 || !(back.value().front() == tree)) std::abort();
}

}  // namespace recordfuzz
