// Any bytes given to the SGF reader: a game within its board or an error, never a crash.
#include "records/formats/fuzz/check_game.h"
#include "records/formats/sgf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    recordfuzz::Check(records::ReadSgf(recordfuzz::Bytes(data, size)));
    return 0;
}
