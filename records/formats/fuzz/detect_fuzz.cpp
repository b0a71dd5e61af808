// Any bytes and name given to the format detection, then to the reader it picks.
#include "records/formats/fuzz/check_game.h"
#include "records/formats/psq_reader.h"
#include "records/formats/record_format.h"
#include "records/formats/renlib_reader.h"
#include "records/formats/sgf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArrayView bytes = recordfuzz::Bytes(data, size);
    const auto format = records::DetectFormat(
        bytes.first(std::min<qsizetype>(bytes.size(), records::kFormatHeadSize)), u"game.txt");
    if (!format) return 0;
    switch (*format) {
        case records::RecordFormat::Psq: recordfuzz::Check(records::ReadPsq(bytes)); break;
        case records::RecordFormat::Sgf: recordfuzz::Check(records::ReadSgf(bytes)); break;
        case records::RecordFormat::RenLib: recordfuzz::Check(records::ReadRenLib(bytes)); break;
        default: break;
    }
    return 0;
}
