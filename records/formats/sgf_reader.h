#pragma once
// Reading a Smart Game Format record (.sgf, FF[4]) of a five-in-a-row game.

#include "records/game_tree.h"
#include "records/read_result.h"

#include <QByteArrayView>

#include <vector>

namespace records {

// The main line of the file's first game tree: the first child at each node. Moves take their
// colour from their property (B or W), `aa` is the top-left point, B[] and (on boards up to
// 19 x 19) B[tt] are passes. SZ gives the board (15 x 15 when missing; SZ[W:H] a rectangular
// one); AB and AW, with point lists and compressed rectangles, give setup stones. PB, PW, RE, DT,
// EV and RU are kept as text, the root's C as the game's comment and every other C as its
// node's move's comment. GM is not looked at. Text is decoded as CA declares when it is valid in
// that encoding (but as UTF-8 first when it is valid UTF-8 and CA names a single-byte encoding,
// which takes any bytes), else as the first of UTF-8, GBK and Big5 it is valid in.
// The tree is walked as ReadSgfTree walks it (a node with two moves is a node and its child, an
// empty variation is passed over), its syntax checked to its end; but of its nodes only the main
// line's, and of their properties only these, are looked at, so that side lines, later game
// trees and other properties may hold what ReadSgfTree refuses.
// Errors name a place as "byte N", N counted from 1.
ParseResult ReadSgf(QByteArrayView bytes);

// Every game tree of a collection, whole, in file order.
using SgfCollection = std::vector<GameTree>;

// Every game tree of the file with every variation. Each node keeps its move (B or W; a node
// with two moves is read as a node and its child, and so is a property after a variation's ")";
// the move is played after the node's setup), AB, AW and AE (points and compressed
// rectangles; a point named twice in one node's setup is refused), C (its values joined by line
// breaks), N, LB, TR, SQ, CR, MA, BL and WL (seconds, kept to the millisecond), and our own MS
// (thinking time in milliseconds) and SN (the position to open on). The board, the encoding and
// the game's facts (PB, PW, RE, DT, EV, RU, ON and our BTIME, WTIME, ALT, SWAP) come, as in
// ReadSgf, from the first node of the main line that gives them; the root's C is the root
// node's comment. Every line is checked as ReadSgf checks the main line: stones on the board and
// on empty points; labels and marks must be on the board. Reads without recursion; at most
// kMaxTreeNodes nodes, and as many setup stones, labels and marks, in the whole file.
Result<SgfCollection, FormatError> ReadSgfTree(QByteArrayView bytes);

}  // namespace records
