#pragma once
// Reading a Smart Game Format record (.sgf, FF[4]) of a five-in-a-row game.

#include "records/read_result.h"

#include <QByteArrayView>

namespace records {

// The main line of the file's first game tree: the first child at each node. Moves take their
// colour from their property (B or W), `aa` is the top-left point, B[] and (on boards up to
// 19 x 19) B[tt] are passes. SZ gives the board (15 x 15 when missing; SZ[W:H] a rectangular
// one); AB and AW, with point lists and compressed rectangles, give setup stones. PB, PW, RE, DT,
// EV and RU are kept as text, the root's C as the game's comment and every other C as its
// node's move's comment. GM is not looked at. Text is decoded as CA declares when it is valid in
// that encoding (but as UTF-8 first when it is valid UTF-8 and CA names a single-byte encoding,
// which takes any bytes), else as the first of UTF-8, GBK and Big5 it is valid in.
// Errors name a place as "byte N", N counted from 1.
ParseResult ReadSgf(QByteArrayView bytes);

}  // namespace records
