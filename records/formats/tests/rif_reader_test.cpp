#include "records/formats/rif_reader.h"

#include "records/formats/tests/format_test_support.h"
#include "testsupport/record_writers.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using formattest::P;
using formattest::Points;
using formattest::Str;
using records::Outcome;

records::Result<records::RifDatabase, records::FormatError> List(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return records::ListRifGames(buffer);
}

records::RifDatabase MustList(const QByteArray& bytes) {
    auto listed = List(bytes);
    EXPECT_TRUE(listed) << Str(listed.error().where) << ' ' << Str(listed.error().problem);
    return listed ? listed.value() : records::RifDatabase{};
}

TEST(ListRifGames, ResolvesTablesThatComeAfterTheGames) {
    const records::RifDatabase db =
        MustList(formattest::Fixture(QStringLiteral("rif/tables-after-games.rif")));
    ASSERT_EQ(db.games.size(), 3u);
    const records::RifGameEntry& g = db.games[0];
    EXPECT_EQ(g.black, QStringLiteral("Ann Åberg"));
    EXPECT_EQ(Str(g.white), "Bo Lind");
    EXPECT_EQ(Str(g.result), "1");
    EXPECT_EQ(Str(g.tournament), "Nordic Open");
    EXPECT_EQ(Str(g.rule), "RIF");
    EXPECT_EQ(Str(g.round), "3");
    EXPECT_EQ(Str(g.date), "2019-08-01");
    EXPECT_EQ(Str(db.games[2].tournament), "Club Night");
    EXPECT_EQ(Str(db.games[2].date), "2020");
    EXPECT_EQ(Str(db.games[2].rule), "Gomoku");
    EXPECT_EQ(Str(db.games[2].white), "Ann Åberg");
}

TEST(ReadRifGame, ReadsMovesFromTheBottomRowUp) {
    const records::RifDatabase db =
        MustList(formattest::Fixture(QStringLiteral("rif/tables-after-games.rif")));
    auto first = records::ReadRifGame(db, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(Points(first.value()).front(), P(7, 7));  // h8
    EXPECT_EQ(first.value().moves.size(), 9u);
    EXPECT_EQ(first.value().result, Outcome::BlackWins);
    EXPECT_EQ(Str(first.value().comment), "Black wins in the centre");
    EXPECT_EQ(Str(first.value().event), "Nordic Open");
    EXPECT_EQ(first.value().blackPlayer, QStringLiteral("Ann Åberg"));

    auto second = records::ReadRifGame(db, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(Points(second.value()),
              (std::vector{P(7, 7), P(7, 6), P(0, 14), P(14, 0), P(0, 0), P(14, 14)}));
    EXPECT_EQ(second.value().result, Outcome::Draw);
    auto third = records::ReadRifGame(db, 2);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third.value().moves.empty());
    EXPECT_EQ(third.value().result, Outcome::WhiteWins);
}

TEST(ReadRifGame, RefusesBrokenMoves) {
    struct Case {
        const char* moves;
        const char* problem;
    };
    const Case cases[] = {
        {"h8 p3", "has a move outside the 15 x 15 board: p3"},
        {"h8 a16", "has a move outside the 15 x 15 board: a16"},
        {"h8 a0", "has a move outside the 15 x 15 board: a0"},
        {"h8 h", "is not a move: h"},
        {"h8 8h", "is not a move: 8h"},
        {"h8 h8", "places a stone on the occupied point H8"},
    };
    for (const Case& c : cases) {
        records::RifDatabase db;
        db.games.emplace_back().moves = c.moves;
        db.games.emplace_back().moves = c.moves;
        const auto read = records::ReadRifGame(db, 1);
        ASSERT_FALSE(read) << c.moves;
        EXPECT_EQ(Str(read.error().where), "game 2");
        EXPECT_EQ(Str(read.error().problem), c.problem) << c.moves;
    }
    const auto missing = records::ReadRifGame(records::RifDatabase{}, 0);
    ASSERT_FALSE(missing);
    EXPECT_EQ(Str(missing.error().problem), "is not in the database");
}

TEST(ListRifGames, RefusesWhatIsNoDatabase) {
    struct Case {
        const char* xml;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<library/>", "", "is not a renju.net database"},
        {"", "line 1", "is not well-formed XML: Premature end of document."},
        {"<database>\n<games>\n<game black=\"1\"></games>", "line 3",
         "is not well-formed XML: Opening and ending tag mismatch: </games> ends <game>."},
        {"<database><games>", "line 1", "is not well-formed XML: Premature end of document."},
    };
    for (const Case& c : cases) {
        const auto listed = List(c.xml);
        ASSERT_FALSE(listed) << c.xml;
        EXPECT_EQ(Str(listed.error().where), c.where) << c.xml;
        EXPECT_EQ(Str(listed.error().problem), c.problem) << c.xml;
    }
}

TEST(FilterRifGames, MatchesPlayersResultAndTournamentIgnoringCase) {
    const records::RifDatabase db = MustList(recordwriters::WriteRif(
        {
            {QStringLiteral("Ann Åberg"),
             QStringLiteral("Bo Lind"),
             QStringLiteral("1"),
             QStringLiteral("Nordic Open"),
             "h8",
             {}},
            {QStringLiteral("Bo Lind"),
             QStringLiteral("Cecilia Ek"),
             QStringLiteral("0.5"),
             QStringLiteral("World Cup"),
             "h8",
             {}},
            {QStringLiteral("Cecilia Ek"),
             QStringLiteral("Ann Åberg"),
             QStringLiteral("0"),
             QStringLiteral("Club Night"),
             "h8",
             {}},
        },
        true));
    struct Case {
        QString text;
        std::vector<std::size_t> indices;
    };
    const Case cases[] = {
        {QString(), {0, 1, 2}},           {QStringLiteral("åBERG"), {0, 2}},
        {QStringLiteral("lind"), {0, 1}}, {QStringLiteral("0.5"), {1}},
        {QStringLiteral("CUP"), {1}},     {QStringLiteral("night"), {2}},
        {QStringLiteral("zz"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(records::FilterRifGames(db, c.text), c.indices) << Str(c.text);
}

TEST(ListRifGames, RefusesMoreGamesOrTableEntriesThanItLists) {
    // Empty elements cost the file a few bytes and the list hundreds: the count is bounded.
    const auto database = [](const QByteArray& element, std::size_t count) {
        QByteArray out = "<database>";
        out.reserve(out.size() + qsizetype(count * element.size()) + 16);
        for (std::size_t i = 0; i < count; ++i) out += element;
        return out + "</database>";
    };
    QByteArray players = "<database><players>";
    for (std::size_t i = 0; i <= records::kMaxRifTableEntries; ++i)
        players += "<player id=\"" + QByteArray::number(qulonglong{i}) + "\"/>";
    players += "</players></database>";
    const std::pair<QByteArray, const char*> cases[] = {
        {database("<game/>", records::kMaxRifGames + 1), "holds more than 1,000,000 games"},
        {players, "holds more than 1,000,000 players, tournaments and rules"},
    };
    for (const auto& [bytes, problem] : cases) {
        const auto listed = List(bytes);
        ASSERT_FALSE(listed) << problem;
        EXPECT_EQ(Str(listed.error().where), "") << problem;
        EXPECT_EQ(Str(listed.error().problem), problem);
    }
    EXPECT_EQ(MustList(database("<game/>", 1000)).games.size(), 1000u);
}

// One game whose <move> or <info> holds `inner`, inside a database of the usual shape.
QByteArray GameWith(const QByteArray& element, const QByteArray& inner) {
    return "<database><games><game black=\"1\"><" + element + ">" + inner + "</" + element +
           "></game></games></database>";
}

// `depth` elements, each inside the one before, around `text`.
QByteArray Nested(int depth, const QByteArray& text) {
    return QByteArray("<a>").repeated(depth) + text + QByteArray("</a>").repeated(depth);
}

TEST(ListRifGames, RefusesNestingDeeperThanADatabaseHasWithoutRecursing) {
    // Sixty thousand levels and more took the whole stack once; every such file is refused on
    // its line, wherever the nesting is.
    struct Case {
        QByteArray xml;
        const char* what;
    };
    const Case cases[] = {
        {GameWith("move", Nested(200'000, "h8")), "in a move"},
        {GameWith("info", Nested(200'000, "note")), "in an info"},
        {"<database><games>\n" + Nested(200'000, "") + "</games></database>", "in a table"},
        {GameWith("move", Nested(29, "h8")), "one level too deep"},
    };
    for (const Case& c : cases) {
        const auto listed = List(c.xml);
        ASSERT_FALSE(listed) << c.what;
        EXPECT_EQ(Str(listed.error().where), c.xml.contains('\n') ? "line 2" : "line 1") << c.what;
        EXPECT_EQ(Str(listed.error().problem), "nests elements more than 32 deep") << c.what;
    }
    // As deep as is allowed: the texts of what the move and the info hold are theirs, as before.
    const records::RifDatabase db =
        MustList("<database><games><game black=\"1\"><move>" + Nested(27, " h8 <b>i9</b>") +
                 " </move><info>a <i>b</i> c</info></game></games></database>");
    ASSERT_EQ(db.games.size(), 1u);
    EXPECT_EQ(db.games[0].moves, "h8 i9");
    EXPECT_EQ(Str(db.games[0].info), "a b c");
}

TEST(ListRifGames, RefusesEntityDeclarationsAndKeepsTheBuiltInOnes) {
    // Entities each expanding to four of the one before: 3,840 characters a reference, under the
    // 4,096 Qt allows one expansion, and a thousand references make 3.8 MB of text of 4 KB.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE database [\n<!ENTITY a \"" +
                        QByteArray(60, 'x') + "\">\n";
    for (char c = 'b'; c <= 'd'; ++c)
        laughs += QByteArray("<!ENTITY ") + c + " \"" +
                  (QByteArray("&") + char(c - 1) + ";").repeated(4) + "\">\n";
    laughs += "]>\n" + GameWith("info", QByteArray("&d;").repeated(1000));
    const std::pair<QByteArray, const char*> refused[] = {
        {laughs, "line 7"},
        {"<!DOCTYPE database [<!ENTITY m \"h8\">]>" + GameWith("move", "&m;"), "line 1"},
        {"<!DOCTYPE database [<!ENTITY n \"Ann\">]><database><players><player id=\"1\" "
         "name=\"&n;\"/></players></database>",
         "line 1"},
    };
    for (const auto& [xml, where] : refused) {
        const auto listed = List(xml);
        ASSERT_FALSE(listed) << xml.first(60).constData();
        EXPECT_EQ(Str(listed.error().where), where);
        EXPECT_EQ(Str(listed.error().problem),
                  "declares entities, which a renju.net database does not");
    }
    // A document type without entities, and the entities XML has built in, are read.
    const records::RifDatabase db =
        MustList("<!DOCTYPE database>" + GameWith("info", "Ann &amp; Bo &lt;3 &#x263A;"));
    ASSERT_EQ(db.games.size(), 1u);
    EXPECT_EQ(db.games[0].info, QStringLiteral("Ann & Bo <3 ☺"));
}

TEST(ListRifGames, EveryTruncationIsAnErrorOrFewerGames) {
    const QByteArray bytes = formattest::Fixture(QStringLiteral("rif/tables-after-games.rif"));
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const auto listed = List(bytes.first(n));
        if (!listed) {
            EXPECT_FALSE(listed.error().problem.isEmpty());
            continue;
        }
        for (std::size_t i = 0; i < listed.value().games.size(); ++i)
            (void)records::ReadRifGame(listed.value(), i);
    }
}

}  // namespace

TEST(ListRifGames, RefusesBrokenXmlNamingTheLineAndWhatIsWrong) {
    // Each document is broken once, on its last line; the message names that line.
    struct Case {
        const char* xml;
        const char* problem;  // after "is not well-formed XML: "
    };
    const Case cases[] = {
        // Unterminated constructs.
        {"<database>\n<games>", "Premature end of document."},
        {"<database>\n<games><game black=\"1", "Premature end of document."},
        {"<database>\n<!-- a comment", "Premature end of document."},
        {"<database>\n<![CDATA[h8", "Premature end of document."},
        {"<database>\n<?pi data", "Premature end of document."},
        {"<database>\n<game black=\"1\"/", "Premature end of document."},
        // Tags.
        {"<database>\n<games></game></database>",
         "Opening and ending tag mismatch: </game> ends <games>."},
        {"<database>\n</database></database>", "Extra content at end of document."},
        {"<database/>\n<database/>", "Extra content at end of document."},
        {"<database/>\ntext", "Extra content at end of document."},
        {"\ntext<database/>", "Start tag expected."},
        {"<database>\n<1game/></database>", "Invalid XML name."},
        {"<database>\n< game/></database>", "Expected a name, but got ' '."},
        {"<database>\n<ga~me/></database>", "Invalid XML name."},
        {"<database>\n<a:b:c/></database>", "Invalid XML name."},
        {"<database>\n<game/ ></database>", "Expected '>' after '/', but got ' '."},
        {"<database>\n</database  x>", "Expected '>' after the name, but got 'x'."},
        {"<database>\n<!ELEMENT a></database>",
         "Expected '--', '[CDATA[' or 'DOCTYPE' after '<!', but got 'E'."},
        {"<database>\n<p:game/></database>", "Namespace prefix 'p' is not declared."},
        {"<database>\n<!DOCTYPE database></database>",
         "A document type declaration is allowed only before the root element."},
        // Attributes.
        {"<database>\n<game black=\"1\"white=\"2\"/></database>",
         "Expected white space, '>' or '/>' after a name or a value, but got 'w'."},
        {"<database>\n<game black/></database>",
         "Expected '=' after the attribute's name, but got '/'."},
        {"<database>\n<game black=1/></database>",
         "Expected a quote to begin the attribute's value, but got '1'."},
        {"<database>\n<game black=\"<\"/></database>", "'<' is not allowed in an attribute value."},
        {"<database>\n<game black='1' black='2'/></database>", "Attribute 'black' redefined."},
        {"<database>\n<game xmlns:a=\"u\" xmlns:b=\"u\" a:x=\"1\" b:x=\"2\"/></database>",
         "Attribute 'x' redefined."},
        // References.
        {"<database>\nAnn & Bo</database>", "An '&' begins no reference, such as &amp; or &#38;."},
        {"<database>\n&amp</database>", "An '&' begins no reference, such as &amp; or &#38;."},
        {"<database>\n<game black=\"&nbsp;\"/></database>", "Entity 'nbsp' not declared."},
        {"<database>\n&#0;</database>", "Invalid character reference."},
        {"<database>\n&#xD800;</database>", "Invalid character reference."},
        {"<database>\n&#x110000;</database>", "Invalid character reference."},
        {"<database>\n&#12a;</database>", "Invalid character reference."},
        // Characters and encodings.
        {"<database>\n]]></database>", "Sequence ']]>' not allowed in content."},
        {"<database>\n\x01</database>", "Character U+0001 is not allowed in XML."},
        {"<database>\n<!-- \x02 --></database>", "Character U+0002 is not allowed in XML."},
        {"<database>\n\xef\xbf\xbe</database>", "Character U+FFFE is not allowed in XML."},
        {"<database>\n\xff</database>", "Encountered incorrectly encoded content."},
        {"<database>\n\xc3\x28</database>", "Encountered incorrectly encoded content."},
        {"<database>\n\xed\xa0\x80</database>", "Encountered incorrectly encoded content."},
        {"<database>\n\xc0\x80</database>", "Encountered incorrectly encoded content."},
        {"<database>\n<game black=\"\xe9\"/></database>",
         "Encountered incorrectly encoded content."},
        // Comments and processing instructions.
        {"<database>\n<!-- a -- b --></database>", "'--' is not allowed inside a comment."},
        {"<database>\n<?xml version=\"1.0\"?></database>",
         "XML declaration not at start of document."},
        {"<database>\n<?pi\x01?></database>", "Character U+0001 is not allowed in XML."},
        {"<database>\n<?pi\"?></database>",
         "Expected white space or '?>' after the name, but got '\"'."},
    };
    for (const Case& c : cases) {
        const auto listed = List(c.xml);
        ASSERT_FALSE(listed) << c.xml;
        EXPECT_EQ(Str(listed.error().where), "line 2") << c.xml;
        EXPECT_EQ(Str(listed.error().problem), std::string("is not well-formed XML: ") + c.problem)
            << c.xml;
    }
    // A CR LF, and a lone CR, end a line as an LF does.
    for (const char* xml : {"<database>\r\n<games>\r\n</game>", "<database>\r<games>\r</game>"}) {
        const auto listed = List(xml);
        ASSERT_FALSE(listed);
        EXPECT_EQ(Str(listed.error().where), "line 3");
    }
}

// The games and the tables a walk gives, QXmlStreamReader's or the tokenizer's.
struct Walked {
    std::optional<records::FormatError> error;
    std::vector<records::RifGameEntry> games;
    records::RifTables tables;
};

template <typename WalkFunction>
Walked WalkWith(WalkFunction walk, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Walked out;
    out.error = walk(buffer, out.tables, [&](std::size_t, records::RifGameEntry&& game) {
        out.games.push_back(std::move(game));
        return true;
    });
    return out;
}

void ExpectSameWalks(const QByteArray& xml, std::size_t games) {
    const Walked ours = WalkWith(records::WalkRifDatabase, xml);
    const Walked theirs = WalkWith(records::WalkRifDatabaseWithQXmlStreamReader, xml);
    ASSERT_FALSE(ours.error) << Str(ours.error->where) << ' ' << Str(ours.error->problem);
    ASSERT_FALSE(theirs.error) << Str(theirs.error->problem);
    ASSERT_EQ(ours.games.size(), games);
    ASSERT_EQ(theirs.games.size(), games);
    for (std::size_t i = 0; i < games; ++i) {
        const records::RifGameEntry& a = ours.games[i];
        const records::RifGameEntry& b = theirs.games[i];
        EXPECT_EQ(a.blackId, b.blackId) << i;
        EXPECT_EQ(a.whiteId, b.whiteId) << i;
        EXPECT_EQ(a.tournamentId, b.tournamentId) << i;
        EXPECT_EQ(a.ruleId, b.ruleId) << i;
        EXPECT_EQ(a.result, b.result) << i;
        EXPECT_EQ(a.round, b.round) << i;
        EXPECT_EQ(a.btime, b.btime) << i;
        EXPECT_EQ(a.wtime, b.wtime) << i;
        EXPECT_EQ(a.opening, b.opening) << i;
        EXPECT_EQ(a.alt, b.alt) << i;
        EXPECT_EQ(a.swap, b.swap) << i;
        EXPECT_EQ(a.moves, b.moves) << i;
        EXPECT_EQ(a.info, b.info) << i;
    }
    EXPECT_EQ(ours.tables.players, theirs.tables.players);
    EXPECT_EQ(ours.tables.rules, theirs.tables.rules);
    ASSERT_EQ(ours.tables.tournaments.size(), theirs.tables.tournaments.size());
    for (auto t = ours.tables.tournaments.cbegin(); t != ours.tables.tournaments.cend(); ++t) {
        EXPECT_EQ(t->name, theirs.tables.tournaments.value(t.key()).name);
        EXPECT_EQ(t->date, theirs.tables.tournaments.value(t.key()).date);
    }
}

TEST(WalkRifDatabase, ReadsWhatQXmlStreamReaderReads) {
    // Games of every kind of text, many times over: the document is read in blocks, so that
    // every construct falls across the end of one block somewhere.
    const QByteArray game =
        "<game id=\"7\" black=\"Ann &amp; Bo\" white='\"Cé&#x263A;\"' bresult=\"0.5\" "
        "round=\"a\tb\r\nc\nd\rE\" btime=\"&#9;&#10;x\" alt=\"\" swap=\"&lt;&gt;&apos;\"\r\n"
        "   opening=\"4\"><move>h8 <![CDATA[i9]]> <!-- j10 -->k11<?pi h9?> l12</move>"
        "<info>\r\nline one\r\nline two\rthree &quot;&#65;&#x42;&quot; <![CDATA[<&]]>"
        "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80</info></game>\n";
    QByteArray xml =
        "\xef\xbb\xbf<?xml version='1.0' encoding='utf-8' standalone='yes'?>\r\n"
        "<!DOCTYPE database>\n<!-- renju.net -->\n<database version=\"10\">\n"
        "<players><player id=\"7\" name=\" Ann \" surname=\"Åberg\"/>"
        "<p:player xmlns:p=\"urn:x\" p:id=\"8\" id=\"9\" name=\"Bo\"/></players>\n"
        "<tournaments><tournament id=\"2\" name=\"Open\" year=\"2019\"/>"
        "<tournament id=\"3\" name=\"Cup\" start=\"2020-01-02\" year=\"2020\"/>"
        "</tournaments>\n<rules><rule id=\"1\" name=\" RIF\"/></rules>\n<games>\n";
    constexpr std::size_t kGames = 3000;
    for (std::size_t i = 0; i < kGames; ++i) xml += game;
    xml += "</games>\n</database>\n";
    ASSERT_GT(xml.size(), 3 * 256 * 1024);
    ExpectSameWalks(xml, kGames);

    // What the tokenizer leaves to QXmlStreamReader is read too, as before: another encoding,
    // a document type with declarations.
    QByteArray latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<database><players>"
        "<player id=\"1\" name=\"\xc5sa\"/></players><games>";
    for (std::size_t i = 0; i < kGames; ++i) latin1 += "<game black=\"1\"><move>h8</move></game>";
    latin1 += "</games></database>";
    ExpectSameWalks(latin1, kGames);
    const records::RifDatabase db = MustList(latin1);
    ASSERT_EQ(db.games.size(), kGames);
    EXPECT_EQ(db.games[0].black, QStringLiteral("Åsa"));
    QByteArray utf16 = "\xff\xfe";
    for (const char16_t c : u"<database><games><game black=\"1\"/></games></database>")
        if (c) utf16.append(static_cast<char>(c)).append('\0');
    ExpectSameWalks(utf16, 1);
    ExpectSameWalks(
        "<!DOCTYPE database [<!ELEMENT database ANY>]><database><games><game "
        "black=\"1\"/></games></database>",
        1);
}
