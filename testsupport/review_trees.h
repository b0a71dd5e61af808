#pragma once
// Small SGF game trees for the tests of the review: variations that branch at nodes holding no
// move, written with the SGF tree writer. Header-only.

#include "testsupport/record_writers.h"

namespace reviewtrees {

// After B H8 and W I9 the next move is played along four branches: through a comment-only node
// (3, "Two plans") that branches again, into G7 (4, the main line, then J6) and through a
// named node without a move (6, "Quiet") into I7 (7, then K5); J10 (9); and a comment-only
// node that ends its line (10). Node numbers are those of the tree read back, in pre-order.
//
//   0 root - 1 B H8 - 2 W I9 - 3 C - 4 B G7 - 5 W J6
//                            |     \ 6 N - 7 B I7 - 8 W K5
//                            + 9 B J10
//                            + 10 C
inline QByteArray BranchesAfterNodesWithoutMoves() {
    return recordwriters::WriteSgfTree({
        {-1, "GM[4]FF[4]CA[UTF-8]SZ[15]PB[Ann Berg]"},
        {0, "B[hh]"},
        {1, "W[ig]"},
        {2, "C[Two plans]"},
        {3, "B[gi]"},
        {4, "W[jj]"},
        {3, "N[Quiet]"},
        {6, "B[ii]"},
        {7, "W[kk]"},
        {2, "B[jf]"},
        {2, "C[Resigns here]"},
    });
}

// The first move's two alternatives follow a node of setup stones alone (1: black H8, white
// I9): G7 (2) and I7 (3).
inline QByteArray FirstMovesAfterSetup() {
    return recordwriters::WriteSgfTree({
        {-1, "GM[4]FF[4]CA[UTF-8]SZ[15]"},
        {0, "AB[hh]AW[ig]"},
        {1, "B[gi]"},
        {1, "B[ii]"},
    });
}

}  // namespace reviewtrees
