#pragma once
// Reading a RenLib library (.lib): a tree of positions, of which the main line is read.

#include "records/read_result.h"

#include <QByteArrayView>

namespace records {

// The library's main line on the 15 x 15 board: from the first node, each next node in the file
// (the first child), up to and including the first node that has no child, or to the end of the
// file. Passes count as moves; colours alternate from black. Each node's comment (one-line and
// multi-line parts joined by a line break, board-text labels after them) becomes its move's
// comment; the comment of a 3.4 library's null root the game's comment.
// A file starts with the 20-byte header (0xFF "RenLib" 0xFF, major and minor version, ten 0xFF;
// versions up to 3.4 are read) or, without a header, with the node of H8 (byte 0x78).
// Errors name a place as "byte N", N counted from 1.
ParseResult ReadRenLib(QByteArrayView bytes);

}  // namespace records
