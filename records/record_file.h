#pragma once
// Reading a .grd record file: its last line lists the moves.

#include "records/game.h"
#include "records/read_result.h"

#include <QString>

namespace records {

// The longest move line a record may have, in characters.
inline constexpr qsizetype kMaxMoveLineLength = 32767;

// The last line of the record file `path` (see platform::LastLineScanner for what a line is),
// read as UTF-8, the system's encoding. Fails with SystemError (the system's reason kept),
// LineTooLong when the last line is longer than kMaxMoveLineLength characters, and
// DataError when it is shorter than 2 characters.
Result<QString> ReadRecordLine(const QString& path);

// The whole .grd check and read, in the order the window has always made it: the extension
// (NotARecord), an ordinary file of that name (Missing), the last line (as ReadRecordLine), and
// at most kMaxMoves tokens (TooManyMoves).
Result<Game> ReadGrdRecord(const QString& path);

}  // namespace records
