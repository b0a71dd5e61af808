#pragma once
// Reading a renju.net database (.rif): an XML file of many games with tables of the players,
// tournaments and rules they refer to. The games are listed first, in one streaming pass; a
// game's moves are read only when it is chosen. A reader that must not hold the whole list (the
// export of a database of a million games) walks the document instead, one game at a time.

#include "records/read_result.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace records {

// One <game> of the database, its references resolved.
struct RifGameEntry {
    QString black;  // "name surname" of the player, or the id when the table lacks it
    QString white;
    QString result;      // black's score as written: "1", "0", "0.5"
    QString tournament;  // the tournament's name
    QString round;
    QString rule;  // the rule's name
    QString date;  // the tournament's start (or year), where it gives one
    QString info;  // the game's <info> text
    // Each player's time, the opening, the fifth-move alternatives and the swaps, as written.
    QString btime, wtime, opening, alt, swap;
    QByteArray moves;  // the <move> text as written ("h8 i9 h10 ..."), read by ReadRifGame

    // The ids the game refers to, resolved once the whole file is read.
    QString blackId, whiteId, tournamentId, ruleId;
};

struct RifDatabase {
    std::vector<RifGameEntry> games;
};

// The players, tournaments and rules of a database, by id: what its games refer to.
struct RifTables {
    struct Tournament {
        QString name;
        QString date;
    };
    QHash<QString, QString> players, rules;
    QHash<QString, Tournament> tournaments;

    std::size_t size() const {
        return static_cast<std::size_t>(players.size() + tournaments.size() + rules.size());
    }
    // Fills the game's names from its ids; an id the tables lack stands for itself.
    void Resolve(RifGameEntry& game) const;
};

// The most games, and the most players, tournaments and rules together, a database may hold.
// A listed game costs some 300 bytes before its texts, so a file of nothing but empty <game/>
// elements would otherwise list tens of millions; a million leaves room above the several
// hundred thousand games of renju.net's own database.
inline constexpr std::size_t kMaxRifGames = 1'000'000;
inline constexpr std::size_t kMaxRifTableEntries = 1'000'000;

// Lists every game of the database `xml` (a <database> root with tables such as <players>,
// <tournaments>, <rules> and <games>, in any order). Errors name the XML line ("line 7"); one
// more game, or table entry, than the limits above is refused.
Result<RifDatabase, FormatError> ListRifGames(QIODevice& xml);

// Reads the database `xml` from its start as ListRifGames does, with its checks, limits and
// errors, but holds no list: each game goes to `game` as soon as its element ends, with its place
// in the list (from 0) and its ids not yet resolved, and the tables fill `tables` wherever they
// come. `game` returns false to end the walk there, which is no error. The tables may follow the
// games, so a reader that needs the names before the end walks twice: once for the tables, then
// again resolving each game with them (RifTables::Resolve).
std::optional<FormatError> WalkRifDatabase(
    QIODevice& xml, RifTables& tables,
    const std::function<bool(std::size_t index, RifGameEntry&& game)>& game);

// The same walk read by QXmlStreamReader alone: what WalkRifDatabase leaves a document to when
// its own tokenizer does not read it (another encoding than UTF-8, a document type with
// declarations), and what the tokenizer is tested against.
std::optional<FormatError> WalkRifDatabaseWithQXmlStreamReader(
    QIODevice& xml, RifTables& tables,
    const std::function<bool(std::size_t index, RifGameEntry&& game)>& game);

// The game at `index` of the list: moves such as "h8 i9" (letters a ... o from the left, rows
// 1 ... 15 from the bottom) on the 15 x 15 board, in alternating colours; its info as the
// game's comment, its times, opening, alternatives and swaps beside it. Errors name the game
// by its place in the list ("game 3", counted from 1).
ParseResult ReadRifGame(const RifDatabase& database, std::size_t index);
// The same of one game held on its own, `index` its place in the list.
ParseResult ReadRifGame(const RifGameEntry& entry, std::size_t index);

// The indices, in order, of the games whose black, white, result or tournament contain `text`,
// ignoring case. Every game for an empty text.
std::vector<std::size_t> FilterRifGames(const RifDatabase& database, QStringView text);

}  // namespace records
