// Any bytes given to the RenLib tree reader: a tree within the board or an error, never a
// crash; every tree it reads, written as SGF, reads back the same, and the one-line reader reads
// its main line.
#include "records/formats/fuzz/check_game.h"
#include "records/formats/fuzz/check_tree.h"
#include "records/formats/renlib_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArrayView bytes = recordfuzz::Bytes(data, size);
    const auto result = records::ReadRenLibTree(bytes);
    if (!result) {
        if (result.error().problem.isEmpty()) std::abort();
        return 0;
    }
    recordfuzz::CheckTree(result.value());
    // Every line of the tree is checked as the line reader checks the main line.
    const auto line = records::ReadRenLib(bytes);
    if (!line || !recordfuzz::SameMoves(line.value(), result.value())) std::abort();
    return 0;
}
