#include "records/record_reader.h"

#include "records/record_file.h"

namespace records {

Result<Game> ReadRecordFile(const QString& path) { return ReadGrdRecord(path); }

}  // namespace records
