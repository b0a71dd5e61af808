// Any bytes given as a renju.net database: the list and every game in it, and a filter over it,
// never crash.
#include "records/formats/fuzz/check_game.h"
#include "records/formats/rif_reader.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    QByteArray bytes = recordfuzz::Bytes(data, size).toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const auto listed = records::ListRifGames(buffer);
    if (!listed) return 0;
    const records::RifDatabase& database = listed.value();
    for (std::size_t i = 0; i < database.games.size(); ++i)
        recordfuzz::Check(records::ReadRifGame(database, i));
    (void)records::FilterRifGames(database, u"a");
    return 0;
}
