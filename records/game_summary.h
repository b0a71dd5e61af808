#pragma once
// What a record says about its game beyond the moves, as a few lines for a tool tip.

#include "records/game.h"

#include <QString>

namespace records {

// "Black: RAPFI23\nWhite: XL\nResult: black won\nEvent: ...\nDate: ...\nRule: Renju", each
// line only where the record says it; the empty text for a record that says nothing (a .grd).
QString GameSummary(const Game& game);

}  // namespace records
