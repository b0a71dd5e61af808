// Any bytes given to the SGF tree reader: trees within their boards or an error, never a crash;
// every tree it reads, written as SGF, reads back the same; where the one-line reader reads the
// file too, its moves are those of the first tree's main line.
#include "records/formats/fuzz/check_game.h"
#include "records/formats/fuzz/check_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArrayView bytes = recordfuzz::Bytes(data, size);
    const auto result = records::ReadSgfTree(bytes);
    if (!result) {
        if (result.error().problem.isEmpty()) std::abort();
        return 0;
    }
    for (const records::GameTree& tree : result.value()) recordfuzz::CheckTree(tree);
    // The line reader may refuse what the tree holds (a stone where AE emptied a point, more
    // values than a game uses), never read other moves.
    const auto line = records::ReadSgf(bytes);
    if (line && !recordfuzz::SameMoves(line.value(), result.value().front())) std::abort();
    // The whole collection as one file reads back as many trees.
    const auto back = records::ReadSgfTree(records::WriteSgfCollection(result.value()));
    if (!back || back.value() != result.value()) std::abort();
    return 0;
}
