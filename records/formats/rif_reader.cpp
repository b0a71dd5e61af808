#include "records/formats/rif_reader.h"

#include "records/formats/board_filling.h"
#include "records/formats/xml_tokenizer.h"
#include "translations/translate.h"

#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace records {

namespace {

// "holds more than 1,000,000 games"
FormatError HoldsMoreThan(std::size_t limit, const char* what) {
    return FormatError{QString(), translations::Translate("records", "holds more than %1 %2")
                                      .arg(QLocale(QLocale::English).toString(qulonglong{limit}),
                                           translations::Translate("records", what))};
}

FormatError AtGame(std::size_t index, QString problem) {
    return FormatError{translations::Translate("records", "game %1").arg(index + 1),
                       std::move(problem)};
}

FormatError AtLine(qint64 line, QString problem) {
    return FormatError{translations::Translate("records", "line %1").arg(line), std::move(problem)};
}

// The deepest nesting read. A database is <database>, a table (<games>), an entry (<game>) and
// its texts (<move>, <info>): four deep. Whatever lies deeper is taken as text, and nothing
// real comes near this many.
constexpr int kMaxRifDepth = 32;

// What the walk is told of the document, by either reader.
enum class Got { Start, End, Text, Entities, Done, Error, NeedsFullReader };

// The tokens of QXmlStreamReader: for what the tokenizer does not read.
class QtTokens {
public:
    explicit QtTokens(QIODevice& xml) : reader_(&xml) {}
    Got Next() {
        attributes_.reset();
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
                case QXmlStreamReader::StartElement: return Got::Start;
                case QXmlStreamReader::EndElement: return Got::End;
                case QXmlStreamReader::Characters:
                case QXmlStreamReader::EntityReference: return Got::Text;
                case QXmlStreamReader::DTD:
                    if (!reader_.entityDeclarations().isEmpty()) return Got::Entities;
                    break;
                default: break;
            }
        }
        return reader_.hasError() ? Got::Error : Got::Done;
    }
    bool NameIs(QLatin1StringView name) const { return reader_.name() == name; }
    QString Attribute(QLatin1StringView name) {
        if (!attributes_) attributes_ = reader_.attributes();
        return attributes_->value(name).toString();
    }
    void AppendText(QString& out) const { out += reader_.text(); }
    static bool AppendAsciiText(QByteArray&) { return false; }
    qint64 Line() const { return reader_.lineNumber(); }
    qint64 ErrorLine() const { return reader_.lineNumber(); }
    QString ErrorText() const { return reader_.errorString(); }

private:
    QXmlStreamReader reader_;
    std::optional<QXmlStreamAttributes> attributes_;
};

// The tokens of our own tokenizer.
class OwnTokens {
public:
    explicit OwnTokens(formats::XmlTokenizer& tokenizer) : tokenizer_(tokenizer) {}
    Got Next() {
        switch (tokenizer_.Next()) {
            case formats::XmlTokenizer::Token::StartElement: return Got::Start;
            case formats::XmlTokenizer::Token::EndElement: return Got::End;
            case formats::XmlTokenizer::Token::Text: return Got::Text;
            case formats::XmlTokenizer::Token::End: return Got::Done;
            case formats::XmlTokenizer::Token::Error: return Got::Error;
            case formats::XmlTokenizer::Token::NeedsFullReader: break;
        }
        return Got::NeedsFullReader;
    }
    bool NameIs(QLatin1StringView name) const {
        return tokenizer_.LocalName() == QByteArrayView(name.data(), name.size());
    }
    QString Attribute(QLatin1StringView name) const {
        return tokenizer_.Attribute(QByteArrayView(name.data(), name.size()));
    }
    void AppendText(QString& out) const { tokenizer_.AppendText(out); }
    bool AppendAsciiText(QByteArray& out) const { return tokenizer_.AppendAsciiText(out); }
    qint64 Line() const { return tokenizer_.Line(); }
    qint64 ErrorLine() const { return tokenizer_.ErrorLine(); }
    QString ErrorText() const { return tokenizer_.ErrorText(); }

private:
    formats::XmlTokenizer& tokenizer_;
};

// The bytes the tokenizer read, then the rest of the device: the document from its start for
// QXmlStreamReader, with the device read once.
class PrefixedDevice final : public QIODevice {
public:
    PrefixedDevice(QByteArray prefix, QIODevice& rest) : prefix_(std::move(prefix)), rest_(rest) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override {
        return QIODevice::bytesAvailable() == 0 && at_ >= prefix_.size() && rest_.atEnd();
    }
    qint64 bytesAvailable() const override {
        return QIODevice::bytesAvailable() + (prefix_.size() - at_) + rest_.bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 most) override {
        if (at_ < prefix_.size()) {
            const qint64 n = std::min<qint64>(most, prefix_.size() - at_);
            std::memcpy(data, prefix_.constData() + at_, static_cast<std::size_t>(n));
            at_ += n;
            return n;
        }
        const qint64 n = rest_.read(data, most);
        return n > 0 ? n : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray prefix_;
    qint64 at_ = 0;
    QIODevice& rest_;
};

QString PlayerName(const QString& givenName, const QString& surname) {
    QString name = givenName.trimmed();
    QString family = surname.trimmed();
    if (name.isEmpty()) return family;
    if (family.isEmpty()) return name;
    return name + u' ' + family;
}

// The walk over the tokens of either reader. `needsFullReader` is set, with nothing handed out
// or filled in yet, when the tokenizer leaves the document to QXmlStreamReader.
template <typename Tokens>
std::optional<FormatError> Walk(
    Tokens& reader, RifTables& tables,
    const std::function<bool(std::size_t index, RifGameEntry&& game)>& take,
    bool& needsFullReader) {
    bool rootSeen = false;
    // One pass over the tokens, the nesting counted here rather than by recursion: the depth of
    // the element being read, the <game> open at gameDepth, and the <move> or <info> text being
    // gathered at textDepth (with the text of whatever it holds, as the text of a whole element).
    int depth = 0;
    std::size_t games = 0;             // the games begun
    std::optional<RifGameEntry> game;  // the <game> being read
    int gameDepth = 0;
    QString text;
    QString* textFor = nullptr;  // game->info, or the moves' text below until their end
    QString movesText;
    QByteArray movesBytes;  // the moves' text while it is plain ASCII
    int textDepth = 0;
    for (;;) {
        const Got token = reader.Next();
        if (token == Got::Done) break;
        if (token == Got::NeedsFullReader) {
            needsFullReader = true;
            return std::nullopt;
        }
        if (token == Got::Error)
            return AtLine(reader.ErrorLine(),
                          translations::Translate("records", "is not well-formed XML: %1")
                              .arg(reader.ErrorText()));
        if (token == Got::Entities)
            // Entities are what a small file could expand into gigabytes of text; a renju.net
            // database declares none.
            return AtLine(reader.Line(),
                          translations::Translate("records",
                                                  "declares entities, which a renju.net "
                                                  "database does not"));
        if (token == Got::Text) {
            if (!textFor) continue;
            // The moves are kept as bytes: while they are plain ASCII, they stay bytes.
            if (textFor == &movesText && text.isEmpty() && reader.AppendAsciiText(movesBytes))
                continue;
            if (!movesBytes.isEmpty()) text += QLatin1StringView(std::exchange(movesBytes, {}));
            reader.AppendText(text);
            continue;
        }
        if (token == Got::End) {
            if (textFor && depth == textDepth) {
                if (textFor == &movesText && text.isEmpty())
                    game->moves = std::exchange(movesBytes, {}).trimmed();
                else if (textFor == &movesText)
                    game->moves = std::exchange(text, {}).trimmed().toLatin1();
                else
                    *textFor = std::exchange(text, {}).trimmed();
                textFor = nullptr;
            } else if (game && depth == gameDepth) {
                RifGameEntry done = std::move(*game);
                game.reset();
                if (!take(games - 1, std::move(done))) return std::nullopt;
            }
            --depth;
            continue;
        }
        if (++depth > kMaxRifDepth)
            return AtLine(reader.Line(),
                          translations::Translate("records", "nests elements more than %1 deep")
                              .arg(kMaxRifDepth));
        if (textFor) continue;  // inside a <move> or <info>: its text only
        if (!rootSeen) {
            if (!reader.NameIs(QLatin1StringView("database")))
                return FormatError{
                    QString(), translations::Translate("records", "is not a renju.net database")};
            rootSeen = true;
            continue;
        }
        if (game) {
            if (reader.NameIs(QLatin1StringView("move")) ||
                reader.NameIs(QLatin1StringView("info"))) {
                textFor = reader.NameIs(QLatin1StringView("move")) ? &movesText : &game->info;
                textDepth = depth;
            }
            continue;
        }
        const bool isPlayer = reader.NameIs(QLatin1StringView("player"));
        const bool isTournament = reader.NameIs(QLatin1StringView("tournament"));
        const bool isRule = reader.NameIs(QLatin1StringView("rule"));
        if (reader.NameIs(QLatin1StringView("game"))) {
            if (games == kMaxRifGames)
                return HoldsMoreThan(kMaxRifGames, QT_TRANSLATE_NOOP("records", "games"));
            ++games;
            RifGameEntry& entry = game.emplace();
            // In the order renju.net writes them.
            entry.tournamentId = reader.Attribute(QLatin1StringView("tournament"));
            entry.round = reader.Attribute(QLatin1StringView("round"));
            entry.ruleId = reader.Attribute(QLatin1StringView("rule"));
            entry.blackId = reader.Attribute(QLatin1StringView("black"));
            entry.whiteId = reader.Attribute(QLatin1StringView("white"));
            entry.result = reader.Attribute(QLatin1StringView("bresult"));
            entry.btime = reader.Attribute(QLatin1StringView("btime"));
            entry.wtime = reader.Attribute(QLatin1StringView("wtime"));
            entry.opening = reader.Attribute(QLatin1StringView("opening"));
            entry.alt = reader.Attribute(QLatin1StringView("alt"));
            entry.swap = reader.Attribute(QLatin1StringView("swap"));
            gameDepth = depth;
        } else if ((isPlayer || isTournament || isRule) && tables.size() >= kMaxRifTableEntries) {
            return HoldsMoreThan(kMaxRifTableEntries,
                                 QT_TRANSLATE_NOOP("records", "players, tournaments and rules"));
        } else if (isPlayer) {
            tables.players.insert(reader.Attribute(QLatin1StringView("id")),
                                  PlayerName(reader.Attribute(QLatin1StringView("name")),
                                             reader.Attribute(QLatin1StringView("surname"))));
        } else if (isTournament) {
            QString date = reader.Attribute(QLatin1StringView("start"));
            if (date.isEmpty()) date = reader.Attribute(QLatin1StringView("year"));
            tables.tournaments.insert(
                reader.Attribute(QLatin1StringView("id")),
                {reader.Attribute(QLatin1StringView("name")).trimmed(), std::move(date)});
        } else if (isRule) {
            tables.rules.insert(reader.Attribute(QLatin1StringView("id")),
                                reader.Attribute(QLatin1StringView("name")).trimmed());
        }
    }
    if (!rootSeen)
        return FormatError{QString(),
                           translations::Translate("records", "is not a renju.net database")};
    return std::nullopt;
}

}  // namespace

std::optional<FormatError> WalkRifDatabase(
    QIODevice& xml, RifTables& tables,
    const std::function<bool(std::size_t index, RifGameEntry&& game)>& take) {
    formats::XmlTokenizer tokenizer(xml);
    OwnTokens own(tokenizer);
    bool needsFullReader = false;
    std::optional<FormatError> error = Walk(own, tables, take, needsFullReader);
    if (!needsFullReader) return error;
    // Another encoding, or a document type with declarations: QXmlStreamReader reads it, from
    // the bytes read so far on.
    PrefixedDevice whole(tokenizer.TakeBytesRead(), xml);
    QtTokens qt(whole);
    return Walk(qt, tables, take, needsFullReader);
}

std::optional<FormatError> WalkRifDatabaseWithQXmlStreamReader(
    QIODevice& xml, RifTables& tables,
    const std::function<bool(std::size_t index, RifGameEntry&& game)>& take) {
    QtTokens qt(xml);
    bool unused = false;
    return Walk(qt, tables, take, unused);
}

void RifTables::Resolve(RifGameEntry& entry) const {
    entry.black = players.value(entry.blackId, entry.blackId);
    entry.white = players.value(entry.whiteId, entry.whiteId);
    const auto t = tournaments.constFind(entry.tournamentId);
    if (t != tournaments.constEnd()) {
        entry.tournament = t->name;
        entry.date = t->date;
    } else {
        entry.tournament = entry.tournamentId;
    }
    entry.rule = rules.value(entry.ruleId, entry.ruleId);
}

Result<RifDatabase, FormatError> ListRifGames(QIODevice& xml) {
    RifDatabase database;
    // Room for the games a file of this size holds at most some 300 bytes a game, so that the
    // list is not moved as it grows; pages never written take no memory.
    if (!xml.isSequential())
        database.games.reserve(static_cast<std::size_t>(
            std::clamp<qint64>(xml.size() / 300, 0, static_cast<qint64>(kMaxRifGames))));
    RifTables tables;
    if (auto error = WalkRifDatabase(xml, tables, [&](std::size_t, RifGameEntry&& game) {
            database.games.push_back(std::move(game));
            return true;
        }))
        return *error;
    // The tables may come after the games: the ids are resolved now.
    for (RifGameEntry& entry : database.games) tables.Resolve(entry);
    return database;
}

ParseResult ReadRifGame(const RifDatabase& database, std::size_t index) {
    if (index >= database.games.size())
        return AtGame(index, translations::Translate("records", "is not in the database"));
    return ReadRifGame(database.games[index], index);
}

ParseResult ReadRifGame(const RifGameEntry& entry, std::size_t index) {
    Game game;
    game.size = kStandardBoard;
    game.blackPlayer = entry.black;
    game.whitePlayer = entry.white;
    game.resultText = entry.result;
    const QString score = entry.result.trimmed();
    game.result = score == u"1"                      ? Outcome::BlackWins
                  : score == u"0"                    ? Outcome::WhiteWins
                  : score == u"0.5" || score == u"½" ? Outcome::Draw
                                                     : Outcome::Unknown;
    game.event = entry.tournament;
    game.date = entry.date;
    game.rule = entry.rule;
    game.comment = entry.info;
    game.blackTime = entry.btime;
    game.whiteTime = entry.wtime;
    game.opening = entry.opening;
    game.alternatives = entry.alt;
    game.swaps = entry.swap;

    formats::BoardFilling board(game.size);
    const QByteArrayView text = entry.moves;
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && QChar::isSpace(static_cast<unsigned char>(text[i]))) ++i;
        const qsizetype start = i;
        while (i < text.size() && !QChar::isSpace(static_cast<unsigned char>(text[i]))) ++i;
        if (start == i) break;
        const QByteArrayView token = text.sliced(start, i - start);
        const auto written = [token] {
            return QString::fromLatin1(token.first(std::min<qsizetype>(token.size(), 20)));
        };
        const char letter = static_cast<char>(token[0] | 0x20);  // either case
        bool ok = token.size() >= 2 && token.size() <= 3 && letter >= 'a' && letter <= 'z';
        int number = 0;
        for (qsizetype k = 1; ok && k < token.size(); ++k) {
            ok = token[k] >= '0' && token[k] <= '9';
            number = number * 10 + (token[k] - '0');
        }
        if (!ok)
            return AtGame(index,
                          translations::Translate("records", "is not a move: %1").arg(written()));
        const int column = letter - 'a';
        const int row = number >= 1 && number <= game.size.rows ? game.size.rows - number : -1;
        if (auto problem = board.Place(column, row, written)) return AtGame(index, *problem);
        Move move;
        move.at = Point{static_cast<double>(column), static_cast<double>(row)};
        move.stone = AlternatingStone(game.moves.size());
        game.moves.push_back(std::move(move));
    }
    return game;
}

std::vector<std::size_t> FilterRifGames(const RifDatabase& database, QStringView text) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < database.games.size(); ++i) {
        const RifGameEntry& g = database.games[i];
        const auto has = [text](const QString& field) {
            return field.contains(text, Qt::CaseInsensitive);
        };
        if (has(g.black) || has(g.white) || has(g.result) || has(g.tournament)) out.push_back(i);
    }
    return out;
}

}  // namespace records
