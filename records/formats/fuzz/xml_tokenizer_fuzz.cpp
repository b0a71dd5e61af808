// Any bytes read by the XML tokenizer and by QXmlStreamReader: the tokenizer never crashes nor
// hangs, and where it reads a document itself (rather than leaving it to a full reader) the two
// agree on whether it is well-formed, and on every element's name, every attribute's value and
// the text between the elements. They differ only where the tokenizer is stricter than
// QXmlStreamReader, knowingly (IsKnownStricter), or follows today's XML where QXmlStreamReader
// does not (IsKnownLaxer). The database walk over both readers gives the same games and tables,
// or an error from both.
#include "records/formats/fuzz/check_game.h"
#include "records/formats/rif_reader.h"
#include "records/formats/xml_tokenizer.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using records::formats::XmlTokenizer;

// What one reader reports of a document: its elements, attributes and texts, one line each.
struct Reading {
    std::vector<QString> events;
    bool wellFormed = false;
    QString error;
};

// The last few events of each, and what each said.
void Fail(const char* what, const Reading& ours, const Reading& theirs) {
    const auto print = [](const char* who, const Reading& r) {
        std::fprintf(stderr, "%s (%s):\n", who, qPrintable(r.error));
        for (std::size_t i = r.events.size() > 6 ? r.events.size() - 6 : 0; i < r.events.size();
             ++i)
            std::fprintf(stderr, "  %s\n", qPrintable(r.events[i]));
    };
    std::fprintf(stderr, "%s\n", what);
    print("ours", ours);
    print("QXmlStreamReader", theirs);
    std::abort();
}

// Reads the document with the tokenizer; false when it leaves it to a full reader.
bool ReadOurs(QByteArray bytes, Reading& out) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlTokenizer tokenizer(buffer);
    QString text;
    const auto flush = [&] {
        if (!text.isEmpty()) out.events.push_back(QStringLiteral("text ") + text);
        text.clear();
    };
    for (;;) {
        switch (tokenizer.Next()) {
            case XmlTokenizer::Token::StartElement: {
                flush();
                QString e = QStringLiteral("start ") + QString::fromUtf8(tokenizer.LocalName());
                for (std::size_t i = 0; i < tokenizer.AttributeCount(); ++i) {
                    const QByteArrayView name = tokenizer.AttributeName(i);
                    if (name == "xmlns" || name.startsWith("xmlns:")) continue;
                    e += u' ' + QString::fromUtf8(name) + u'=' + tokenizer.Attribute(name);
                }
                out.events.push_back(e);
                break;
            }
            case XmlTokenizer::Token::EndElement:
                flush();
                out.events.push_back(QStringLiteral("end"));
                break;
            case XmlTokenizer::Token::Text: tokenizer.AppendText(text); break;
            case XmlTokenizer::Token::End:
                flush();
                out.wellFormed = true;
                return true;
            case XmlTokenizer::Token::Error:
                flush();
                if (tokenizer.ErrorText().isEmpty() || tokenizer.ErrorLine() < 1) std::abort();
                out.error = tokenizer.ErrorText();
                return true;
            case XmlTokenizer::Token::NeedsFullReader:
                // What was read is the document's start, for the full reader to begin with.
                if (const QByteArray read = tokenizer.TakeBytesRead(); !bytes.startsWith(read))
                    std::abort();
                return false;
        }
    }
}

void ReadTheirs(const QByteArray& bytes, Reading& out) {
    QXmlStreamReader reader(bytes);
    QString text;
    const auto flush = [&] {
        if (!text.isEmpty()) out.events.push_back(QStringLiteral("text ") + text);
        text.clear();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                flush();
                QString e = QStringLiteral("start ") + reader.name().toString();
                for (const QXmlStreamAttribute& a : reader.attributes())
                    e += u' ' + a.qualifiedName().toString() + u'=' + a.value().toString();
                out.events.push_back(e);
                break;
            }
            case QXmlStreamReader::EndElement:
                flush();
                out.events.push_back(QStringLiteral("end"));
                break;
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference: text += reader.text(); break;
            default: break;
        }
    }
    flush();
    out.wellFormed = !reader.hasError();
    out.error = reader.errorString();
}

// Where the tokenizer refuses what QXmlStreamReader lets pass, by design: characters XML does not
// allow in comments and processing instructions, marks such as '~' in names (which XML's names
// do not have), a document type inside the root element, an unfinished UTF-8 sequence at the end.
bool IsKnownStricter(const Reading& ours, const QByteArray& bytes) {
    // QXmlStreamReader lets an unfinished UTF-8 sequence at the very end pass.
    if (ours.error == QLatin1StringView("Encountered incorrectly encoded content.")) {
        for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
            if (c >= 0x80 && c < 0xC0) continue;  // a continuation byte
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (length > back) return true;
            break;
        }
    }
    return ours.error.startsWith(QLatin1StringView("Character ")) ||
           ours.error == QLatin1StringView("Invalid XML name.") ||
           ours.error.startsWith(QLatin1StringView("A document type declaration"));
}

// Where QXmlStreamReader refuses what the tokenizer reads: a name of letters beyond ASCII that the
// XML of today allows and QXmlStreamReader's older tables do not have (U+0218).
bool IsKnownLaxer(const Reading& theirs, const QByteArray& bytes) {
    return theirs.error == QLatin1StringView("Invalid XML name.") &&
           std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QByteArray bytes = recordfuzz::Bytes(data, size).toByteArray();
    Reading ours, theirs;
    if (!ReadOurs(bytes, ours)) return 0;
    ReadTheirs(bytes, theirs);
    if (ours.wellFormed != theirs.wellFormed) {
        if (!ours.wellFormed && IsKnownStricter(ours, bytes)) return 0;
        if (ours.wellFormed && IsKnownLaxer(theirs, bytes)) return 0;
        Fail("the two readers disagree on whether the document is well-formed", ours, theirs);
    }
    if (ours.wellFormed && ours.events != theirs.events)
        Fail("the two readers read the document differently", ours, theirs);

    // The database walk over each reader.
    struct Walked {
        std::optional<records::FormatError> error;
        std::vector<records::RifGameEntry> games;
        records::RifTables tables;
    } walked[2];
    for (int k = 0; k < 2; ++k) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        const auto take = [&](std::size_t, records::RifGameEntry&& game) {
            walked[k].games.push_back(std::move(game));
            return true;
        };
        walked[k].error =
            k == 0 ? records::WalkRifDatabase(buffer, walked[k].tables, take)
                   : records::WalkRifDatabaseWithQXmlStreamReader(buffer, walked[k].tables, take);
    }
    if (walked[0].error.has_value() != walked[1].error.has_value()) {
        if (walked[0].error && !ours.wellFormed && IsKnownStricter(ours, bytes)) return 0;
        if (walked[1].error && !theirs.wellFormed && IsKnownLaxer(theirs, bytes)) return 0;
        Fail("the database walks disagree on an error", ours, theirs);
    }
    if (walked[0].error) return 0;
    const auto same = [](const records::RifGameEntry& a, const records::RifGameEntry& b) {
        return a.blackId == b.blackId && a.whiteId == b.whiteId &&
               a.tournamentId == b.tournamentId && a.ruleId == b.ruleId && a.result == b.result &&
               a.round == b.round && a.btime == b.btime && a.wtime == b.wtime &&
               a.opening == b.opening && a.alt == b.alt && a.swap == b.swap && a.moves == b.moves &&
               a.info == b.info;
    };
    if (walked[0].games.size() != walked[1].games.size() ||
        !std::equal(walked[0].games.begin(), walked[0].games.end(), walked[1].games.begin(),
                    same) ||
        walked[0].tables.players != walked[1].tables.players ||
        walked[0].tables.rules != walked[1].tables.rules ||
        walked[0].tables.tournaments.size() != walked[1].tables.tournaments.size())
        Fail("the database walks read different games or tables", ours, theirs);
    for (auto t = walked[0].tables.tournaments.cbegin(); t != walked[0].tables.tournaments.cend();
         ++t) {
        const auto other = walked[1].tables.tournaments.constFind(t.key());
        if (other == walked[1].tables.tournaments.cend() || other->name != t->name ||
            other->date != t->date)
            Fail("the database walks read different tournaments", ours, theirs);
    }
    return 0;
}
