#pragma once
// Reading a Gomocup game record (.psq, as Piskvork writes it).

#include "records/read_result.h"

#include <QByteArrayView>

namespace records {

// The header `Piskvorky WxH, A:B, S`, then one move a line `x,y,time_ms` (1-based column from the
// left and row from the top), then up to two engine names (the first plays black), a line `-1`
// and perhaps a result line `N,Category` (1: the first player won, 2: the second, 0: a draw).
// Lines end in LF or CR LF. Times, names, the result and the category (as the rule) are kept.
ParseResult ReadPsq(QByteArrayView bytes);

}  // namespace records
