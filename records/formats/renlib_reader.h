#pragma once
// Reading a RenLib library (.lib): a tree of positions, of which the main line is read.

#include "records/game_tree.h"
#include "records/read_result.h"

#include <QByteArrayView>

namespace records {

// The library's main line on the 15 x 15 board: from the first node, each next node in the file
// (the first child), up to and including the first node that has no child, or to the end of the
// file; a 3.4 library's null root with no child but a later sibling goes on with that sibling,
// which the tree makes its child. Passes count as moves; colours alternate from black. Each node's
// comment (one-line and multi-line parts joined by a line break, board-text labels after them)
// becomes its move's comment; the comment of a 3.4 library's null root the game's comment. A file
// starts with the 20-byte header (0xFF "RenLib" 0xFF, major and minor version, ten 0xFF; versions
// up to 3.4 are read) or, without a header, with the node of H8 (byte 0x78). Errors name a place as
// "byte N", N counted from 1.
ParseResult ReadRenLib(QByteArrayView bytes);

// The library's whole tree, read in the file's pre-order: a node's flag 0x80 says a later
// sibling follows its subtree, 0x40 that it has no child (the next node is then the sibling of
// the nearest node still owed one; the tree ends when none is). A 3.4 library's null root is the
// tree's root (a sibling it is owed becomes a later child of it); other libraries get an empty
// root whose children are the file's first node and its siblings. Each node keeps its move (a
// point, a pass for position 0, none for a node flagged 0x02), in colours alternating from black
// along its line; its one-line comment (before the byte 0x08) as its name, with line breaks as
// spaces; its old-style comment and multi-line part as its comment; the start flag (0x04). Its
// board text is a label, and its mark flag (0x10) a circle, at its point on its parent's position,
// where the library shows them beside the other choices (on a node without a point the board
// text goes into the node's comment). Every line is checked on the board as ReadRenLib checks
// the main line; at most kMaxTreeNodes nodes; no recursion.
Result<GameTree, FormatError> ReadRenLibTree(QByteArrayView bytes);

}  // namespace records
