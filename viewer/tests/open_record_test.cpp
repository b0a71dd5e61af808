#include "records/move_line.h"
#include "started_form.h"
#include "testsupport/gomocup.h"
#include "testsupport/record_writers.h"

#include <QDir>
#include <QStringList>

namespace {

using namespace viewer;
using platform::MessageIcon;
using viewer::testing::Expected;
using viewer::testing::StartedForm;

TEST(OpenRecord, ShowsTheFinalPositionNumberedWithTheNameInTheCaption) {
    StartedForm s;
    const QImage empty = s.board().copy();
    s.f().Button(Info)->setFocus();
    const QString path = s.Write(QStringLiteral("Game1.GRD"), "free line\r\nH8 I9 G7\r\n");
    s.Open(path);

    ASSERT_EQ(s.dialogs.openAsked.size(), 1u);
    EXPECT_EQ(s.dialogs.openAsked[0].initialDir, QStringLiteral("/opt/stonetrace/"));
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - game1.grd"));
    EXPECT_EQ(s.state().RecordPath, path);
    EXPECT_EQ(s.state().RecordFileName, QStringLiteral("Game1.GRD"));
    EXPECT_EQ(s.state().OpenDir, s.dir.path() + u'/');
    EXPECT_EQ(s.state().SaveDir, QStringLiteral("/opt/stonetrace/"));
    EXPECT_EQ(s.state().LastMoveIndex, 2);
    EXPECT_EQ(s.state().CurrentMoveIndex, 2);
    EXPECT_EQ(s.state().Game, records::GameFromTokens({"H8", "I9", "G7"}));
    EXPECT_EQ(s.Pairs(), "10");
    EXPECT_EQ(s.board(), Expected(s.state().Game, 2));
    EXPECT_NE(s.board(), empty);
    EXPECT_TRUE(s.BoardHasFocus());
    EXPECT_TRUE(s.messages.shown.empty());

    // The next dialog starts in the record's folder.
    s.dialogs.answers.push_back(QString());
    s.f().Button(Open)->click();
    EXPECT_EQ(s.dialogs.openAsked[1].initialDir, s.dir.path() + u'/');
}

TEST(OpenRecord, ALongerRecordIsReplacedWhole) {
    StartedForm s;
    QStringList fifty;
    for (int i = 0; i < 50; ++i)
        fifty << QStringLiteral("%1%2").arg(QChar(u'A' + i % 15)).arg(1 + i / 15);
    s.OpenRecord(QStringLiteral("long.grd"), fifty.join(u' ').toLatin1());
    s.f().Button(Start)->click();
    ASSERT_EQ(s.state().LastMoveIndex, 49);
    s.OpenRecord(QStringLiteral("short.grd"), "H8 I9 J10 K11 L12 M13 N14 O15 G7 F6");
    EXPECT_EQ(s.state().LastMoveIndex, 9);
    EXPECT_EQ(s.state().CurrentMoveIndex, 9);
    EXPECT_EQ(s.state().Game.moves.size(), 10u);
    EXPECT_EQ(s.Pairs(), "10");
    EXPECT_EQ(s.board(), Expected(s.state().Game, 9));
}

TEST(OpenRecord, OddTokensAreStoredAndTheBoardIsStillDrawn) {
    StartedForm s;
    s.OpenRecord(QStringLiteral("odd.grd"), " H8  I9 h8 Hx\tI9 ");
    EXPECT_TRUE(s.messages.shown.empty());
    const QStringList expected = {"", "H8", "", "I9", "h8", "Hx\tI9", ""};
    ASSERT_EQ(s.state().LastMoveIndex, expected.size() - 1);
    EXPECT_EQ(s.state().Game, records::GameFromTokens(expected));
    EXPECT_EQ(s.board(), Expected(s.state().Game, s.state().LastMoveIndex));
    EXPECT_EQ(s.Pairs(), "10");
}

TEST(OpenRecord, TwoHundredFiftyFiveMovesLoad) {
    StartedForm s;
    QStringList tokens;
    for (int i = 0; i < 255; ++i) tokens << QStringLiteral("H8");
    s.OpenRecord(QStringLiteral("full.grd"), tokens.join(u' ').toLatin1());
    EXPECT_TRUE(s.messages.shown.empty());
    EXPECT_EQ(s.state().LastMoveIndex, 254);
    EXPECT_EQ(s.state().Game.moves[254].at, records::TokenPoint(u"H8"));
}

// A failed open leaves the moves, the indices, the board and the buttons as they were; the
// caption, the remembered file name and the start directory follow the choice all the same.
TEST(OpenRecord, FailedOpensKeepTheGameButFollowTheChoiceInCaptionAndDirectory) {
    struct Case {
        const char* name;    // file chosen, in a folder of its own
        QByteArray content;  // written unless empty and `write` is false
        bool write;
        const char* text;  // the message; "*" = a description naming the path
        const char* title;
        MessageIcon icon;
    };
    QByteArray tooMany = "H8";
    for (int i = 1; i < 256; ++i) tooMany += " H8";
    const Case cases[] = {
        {"game.grd.txt", "H8 I9", true, "The file not GRD File ", "Error", MessageIcon::Critical},
        {"game.gr", "H8 I9", true, "The file not GRD File ", "Error", MessageIcon::Critical},
        {"Missing.grd", "", false, "The GRD file not exists: ", "Error", MessageIcon::Critical},
        {".hidden.grd", "H8 I9", true, "The GRD file not exists: ", "Error", MessageIcon::Critical},
        {"empty.grd", "", true, "資料檔錯誤", "Error", MessageIcon::None},
        {"blank-end.grd", "H8 I9\r\n\r\n", true, "資料檔錯誤", "Error", MessageIcon::None},
        {"one-char.grd", "x\r\n8", true, "資料檔錯誤", "Error", MessageIcon::None},
        {"too-long.grd", QByteArray(32768, 'x'), true, "*", "錯誤", MessageIcon::Critical},
        {"too-many.grd", tooMany, true, "The record has more than 255 moves: ", "Error",
         MessageIcon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedForm s;
        s.OpenRecord(QStringLiteral("first.grd"), "H8 I9 G7 J10");
        s.f().Button(Prev)->click();
        const ViewerState before = s.state();
        const QImage board = s.board().copy();
        const std::string pairs = s.Pairs();

        QTemporaryDir other;
        const QString path = other.path() + u'/' + QString::fromUtf8(c.name);
        if (c.write) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        s.f().Button(Info)->setFocus();
        s.Open(path);

        ASSERT_EQ(s.messages.shown.size(), 1u);
        const auto& box = s.messages.shown[0];
        const QString text = QString::fromUtf8(c.text);
        if (text == u"*")
            EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
        else if (text.endsWith(u": "))
            EXPECT_EQ(box.text, text + path);  // followed by the path as chosen
        else
            EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.title, QString::fromUtf8(c.title));
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);

        EXPECT_EQ(s.state().Game, before.Game);
        EXPECT_EQ(s.state().LastMoveIndex, before.LastMoveIndex);
        EXPECT_EQ(s.state().CurrentMoveIndex, before.CurrentMoveIndex);
        EXPECT_EQ(s.board(), board);
        EXPECT_EQ(s.Pairs(), pairs);
        EXPECT_TRUE(s.BoardHasFocus());

        EXPECT_EQ(s.state().RecordPath, path);
        EXPECT_EQ(s.state().RecordFileName, QString::fromUtf8(c.name));
        EXPECT_EQ(s.state().OpenDir, other.path() + u'/');
        EXPECT_EQ(s.f().windowTitle(),
                  QStringLiteral("Stonetrace - ") + QString::fromUtf8(c.name).toLower());
    }
}

TEST(OpenRecord, CancellingTheDialogChangesNothing) {
    StartedForm s;
    s.OpenRecord(QStringLiteral("first.grd"), "H8 I9");
    const ViewerState before = s.state();
    const QImage board = s.board().copy();
    s.f().Button(Info)->setFocus();
    s.dialogs.answers.push_back(QString());
    s.f().Button(Open)->click();
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - first.grd"));
    EXPECT_EQ(s.state().OpenDir, before.OpenDir);
    EXPECT_EQ(s.state().RecordPath, before.RecordPath);
    EXPECT_EQ(s.state().RecordFileName, before.RecordFileName);
    EXPECT_EQ(s.state().Game, before.Game);
    EXPECT_EQ(s.board(), board);
    EXPECT_TRUE(s.messages.shown.empty());
    EXPECT_TRUE(s.BoardHasFocus());
}

TEST(OpenRecord, TheStartUpArgumentOpensLikeTheDialog) {
    StartedForm s;
    const QString path = s.Write(QStringLiteral("Start.grd"), "H8 I9 G7");
    s.f().OpenRecordPath(path);
    EXPECT_TRUE(s.dialogs.openAsked.empty());
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - start.grd"));
    EXPECT_EQ(s.state().OpenDir, s.dir.path() + u'/');
    EXPECT_EQ(s.state().LastMoveIndex, 2);
    EXPECT_EQ(s.Pairs(), "10");
    EXPECT_TRUE(s.BoardHasFocus());

    // A name relative to the working directory becomes a full path.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(s.dir.path()));
    s.Write(QStringLiteral("Second.grd"), "A1");
    s.f().OpenRecordPath(QStringLiteral("Second.grd"));
    QDir::setCurrent(cwd);
    EXPECT_EQ(s.state().RecordPath, s.dir.path() + QStringLiteral("/Second.grd"));
    EXPECT_EQ(s.state().OpenDir, s.dir.path() + u'/');
    EXPECT_EQ(s.state().LastMoveIndex, 0);

    // The same checks and messages as after the dialog.
    s.f().OpenRecordPath(s.dir.path() + QStringLiteral("/nothing.grd"));
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(s.messages.shown[0].text,
              QStringLiteral("The GRD file not exists: ") + s.dir.path() + "/nothing.grd");
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - nothing.grd"));
    EXPECT_EQ(s.state().LastMoveIndex, 0);
}

// Every real game of the fixtures loads whole, each stone on its point in its colour.
TEST(OpenRecord, RealGomocupGames) {
    const QStringList files = gomocup::PsqFiles(gomocup::FixtureDir());
    ASSERT_EQ(files.size(), 16) << gomocup::FixtureDir().toStdString();
    StartedForm s;
    for (const QString& psq : files) {
        SCOPED_TRACE(psq.toStdString());
        const gomocup::Game game = gomocup::ReadPsq(psq);
        ASSERT_GE(game.tokens.size(), 6);
        const QString name = QFileInfo(psq).completeBaseName() + QStringLiteral(".grd");
        s.Open(s.Write(name, gomocup::RecordBytes(game)));
        ASSERT_TRUE(s.messages.shown.empty());
        ASSERT_EQ(s.state().LastMoveIndex, game.tokens.size() - 1);
        const QImage& img = s.board();
        for (int i = 0; i < game.tokens.size(); ++i) {
            const auto centre = board::StoneCentre(*records::TokenPoint(game.tokens[i]));
            ASSERT_TRUE(centre);
            // Left of the number, inside the stone: the stone's own colour.
            const QRgb colour = img.pixel(centre->x() - 8, centre->y()) & 0xFFFFFF;
            ASSERT_EQ(colour, i % 2 == 0 ? 0x000000u : 0xFFFFFFu)
                << i << " " << game.tokens[i].toStdString();
            ASSERT_EQ(img.pixel(centre->x() - 10, centre->y()) & 0xFFFFFF, 0u) << "outline " << i;
        }
        EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - ") + name.toLower());
        // The renderer that makes no widget draws the window's picture, pixel for pixel (three
        // of the games fill all 225 points).
        EXPECT_EQ(img, board::RenderPosition(s.state().Game, game.tokens.size()));
    }
}

// Every format opens through the same dialog, shows its last move, and keeps the caption rule.
TEST(OpenRecord, EveryFormatOpensAtItsLastMove) {
    StartedForm s;
    records::Game game;
    game.moves = {{records::Point{7, 7}, records::Stone::Black, {}, {}},
                  {records::Point{8, 6}, records::Stone::White, {}, {}},
                  {records::Point{6, 8}, records::Stone::Black, {}, {}}};
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QFile real(gomocup::FixtureDir() + QStringLiteral("/2022-standard1-0_5_0_0.psq"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const Case cases[] = {
        {"Real.PSQ", real.readAll()},
        {"game.sgf", recordwriters::WriteSgf(game)},
        {"library.lib", recordwriters::WriteRenLib(game)},
        {"one.rif",
         recordwriters::WriteRif({{"Ann Berg", "Bo Lind", "1", "Open", "h8 i9 g7", ""}})},
        {"renamed.txt", recordwriters::WriteSgf(game)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.Open(s.Write(QString::fromLatin1(c.name), c.bytes));
        ASSERT_TRUE(s.messages.shown.empty()) << s.messages.shown[0].text.toStdString();
        EXPECT_EQ(s.f().windowTitle(),
                  QStringLiteral("Stonetrace - ") + QString::fromLatin1(c.name).toLower());
        const int moves = static_cast<int>(s.state().Game.moves.size());
        EXPECT_EQ(s.state().LastMoveIndex, moves - 1);
        EXPECT_EQ(s.state().CurrentMoveIndex, moves - 1);
        EXPECT_EQ(s.board(), board::RenderPosition(s.state().Game, moves));
        EXPECT_EQ(s.Pairs(), "10");
        if (QByteArray(c.name) == "Real.PSQ") {
            EXPECT_TRUE(s.f().PicShow().toolTip().startsWith(u"Black: ")) << "the engines";
        }
    }
    EXPECT_EQ(s.state().Game.moves.size(), 3u);
    EXPECT_TRUE(s.chooserShown.empty()) << "a database of one game opens it directly";
}

TEST(OpenRecord, ABrokenRecordOfAnotherFormatIsNamedAndTheBoardStays) {
    StartedForm s;
    s.OpenRecord(QStringLiteral("first.grd"), "H8 I9");
    EXPECT_EQ(s.f().PicShow().toolTip(), QString()) << "a .grd names no players";
    const QImage before = s.board().copy();
    const QString path =
        s.Write(QStringLiteral("bad.psq"), "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\n16,3,100\r\n");
    s.Open(path);
    ASSERT_EQ(s.messages.shown.size(), 1u);
    const auto& box = s.messages.shown[0];
    EXPECT_EQ(box.text, QStringLiteral("Line 3 of the file %1 has a move outside the 15 x 15 "
                                       "board: 16,3.")
                            .arg(path));
    EXPECT_EQ(box.title, QStringLiteral("錯誤"));
    EXPECT_EQ(box.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(s.board(), before);
    EXPECT_EQ(s.state().LastMoveIndex, 1);
}

TEST(OpenRecord, ADatabaseOfManyGamesOpensTheChosenOneAndCancelKeepsTheBoard) {
    StartedForm s;
    const QString path = s.Write(
        QStringLiteral("Games.RIF"),
        recordwriters::WriteRif({{"Ann Berg", "Bo Lind", "1", "Open", "h8 i9 h10", ""},
                                 {"Bo Lind", "Ann Berg", "0", "Open", "h8 h9", ""},
                                 {"Cecilia Ek", "Bo Lind", "0.5", "Cup", "a1 o15 a15 o1", ""}}));
    s.chooseAnswer = 2;
    s.Open(path);
    ASSERT_TRUE(s.messages.shown.empty());
    ASSERT_EQ(s.chooserShown.size(), 1u);
    EXPECT_EQ(s.chooserShown[0], (std::pair<std::size_t, QString>{3, "Games.RIF"}));
    EXPECT_EQ(s.state().LastMoveIndex, 3);
    EXPECT_EQ(s.state().Game.moves[0].at, (records::Point{0, 14})) << "a1, the bottom left";

    const QImage before = s.board().copy();
    s.chooseAnswer.reset();
    s.Open(path);
    EXPECT_EQ(s.chooserShown.size(), 2u);
    EXPECT_EQ(s.board(), before);
    EXPECT_EQ(s.state().LastMoveIndex, 3);
    EXPECT_TRUE(s.messages.shown.empty());
}

}  // namespace
