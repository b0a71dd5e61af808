#pragma once
// Reading any record file into a Game: the one entry point the window and the command line use.

#include "records/game.h"
#include "records/read_result.h"

#include <QString>

namespace records {

// Reads the record at `path`. Today's .grd rules and checks hold for .grd files; the other
// formats are recognised by their content first, then by their extension.
Result<Game> ReadRecordFile(const QString& path);

}  // namespace records
