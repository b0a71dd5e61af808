// Boards of other sizes than 15 x 15 in the main window: the window's size and controls, the way
// back to today's window, a screen too small for the board, boards it refuses, and games of up
// to 676 moves and more with passes.
#include "board/geometry.h"
#include "started_form.h"
#include "testsupport/pixels.h"
#include "viewer/review_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace viewer;
using board::testing::At;
using board::testing::InkBox;
using records::BoardSize;
using viewer::testing::Expected;
using viewer::testing::StartedForm;

// A screen of `width` x `height` pixels at 96 dpi, all of it available to windows.
platform::ScreenMetrics ScreenOf(int width, int height) {
    platform::ScreenMetrics m;
    m.widthTwips = m.availableWidthTwips = width * 15.0;
    m.heightTwips = m.availableHeightTwips = height * 15.0;
    return m;
}

std::function<void(Form1Services&)> OnScreen(int width, int height,
                                             std::vector<QImage>* printed = nullptr) {
    return [=](Form1Services& s) {
        s.screen = [=] { return ScreenOf(width, height); };
        if (printed) {
            s.printerAvailable = [] { return true; };
            s.printPicture = [printed](const QImage& picture) {
                printed->push_back(picture);
                return true;
            };
        }
    };
}

// A game of `moves` stones on a board of `size`: the four corners first, then the other points
// row by row from the top, colours alternating; then `passes` passes.
records::Game GameOn(BoardSize size, int moves, int passes = 0) {
    records::Game game;
    game.size = size;
    const int right = size.columns - 1, bottom = size.rows - 1;
    std::vector<records::Point> order = {
        {0, 0}, {double(right), double(bottom)}, {double(right), 0}, {0, double(bottom)}};
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.columns; ++c) {
            const bool corner = (c == 0 || c == right) && (r == 0 || r == bottom);
            if (!corner) order.push_back({double(c), double(r)});
        }
    moves = std::min<int>(moves, int(order.size()));
    for (int i = 0; i < moves; ++i)
        game.moves.push_back({order.at(std::size_t(i)), records::AlternatingStone(std::size_t(i)),
                              std::nullopt, QString()});
    for (int i = 0; i < passes; ++i)
        game.moves.push_back(
            {std::nullopt, records::AlternatingStone(game.moves.size()), std::nullopt, QString()});
    return game;
}

// Everything a user sees of the window's arrangement.
struct Arrangement {
    QPoint position;
    QSize client;
    std::vector<QRect> children;  // the ten buttons, then the picture box
    QImage picture;               // the picture as the surface holds it
    QImage shown;                 // the window as it paints itself

    explicit Arrangement(Form1& f)
        : position(f.pos()),
          client(f.size()),
          picture(f.PicShow().surface().Image()),
          shown(f.grab().toImage()) {
        for (int id = 0; id < kButtonCount; ++id)
            children.push_back(f.Button(ButtonId(id))->geometry());
        children.push_back(f.PicShow().geometry());
    }
    void ExpectSameAs(const Arrangement& o) const {
        EXPECT_EQ(position, o.position);
        EXPECT_EQ(client, o.client);
        EXPECT_EQ(children, o.children);
        EXPECT_EQ(picture, o.picture);
        EXPECT_EQ(shown, o.shown);
    }
};

TEST(BoardSizes, TheWindowFitsTheBoardWithTheRightHandButtonsAtTheRightEdge) {
    struct Case {
        BoardSize size;
        QSize client;
        QRect picture;
        int infoLeft, exitLeft;
    };
    const Case cases[] = {
        {{15, 15}, {391, 421}, {5, 35, 381, 381}, 326, 361},
        {{20, 20}, {511, 541}, {5, 35, 501, 501}, 446, 481},
        {{26, 26}, {655, 685}, {5, 35, 645, 645}, 590, 625},
        {{20, 15}, {511, 421}, {5, 35, 501, 381}, 446, 481},  // SZ[20:15]
        {{5, 5}, {391, 181}, {125, 35, 141, 141}, 326, 361},  // centred under today's toolbar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.columns << " x " << c.size.rows);
        StartedForm s(OnScreen(1920, 1080));
        const records::Game game = GameOn(c.size, 20);
        ASSERT_TRUE(s.f().LoadGame(game));
        EXPECT_EQ(s.f().size(), c.client);
        EXPECT_EQ(s.f().PicShow().geometry(), c.picture);
        EXPECT_EQ(s.f().Button(Info)->geometry(), QRect(c.infoLeft, 5, 25, 25));
        EXPECT_EQ(s.f().Button(Exit)->geometry(), QRect(c.exitLeft, 5, 25, 25));
        EXPECT_EQ(s.f().Button(End)->geometry(), QRect(185, 5, 25, 25));
        // Centred on the screen (the window was never shown, so it has no frame yet).
        EXPECT_EQ(s.f().pos(), QPoint(qRound((1920 - c.client.width()) / 2.0),
                                      qRound((1080 - c.client.height()) / 2.0)));
        // The picture at its own size, as the renderer draws the game; the screen shows it.
        EXPECT_EQ(s.board().size(), c.picture.size());
        EXPECT_EQ(s.board(), Expected(game, 19));
        EXPECT_EQ(s.f().PicShow().grab().toImage().convertToFormat(QImage::Format_RGB32),
                  s.board());
        EXPECT_EQ(s.state().LastMoveIndex, 19);
        EXPECT_EQ(s.Pairs(), "10");
        EXPECT_TRUE(s.messages.shown.empty());
    }
}

// A real Gomocup game names its engines and gives each move's thinking time: the review panel
// opens beside the board, the window wider by it and a margin, the board and the buttons where
// they were; a .grd record of the same moves gives back the window without it.
TEST(BoardSizes, RealGomocupGamesOpenWithTheReviewPanelBesideTheBoard) {
    struct Case {
        const char* file;
        QSize client;
        QRect picture;
        int infoLeft, exitLeft;
    };
    const Case cases[] = {
        {STONETRACE_TESTDATA_DIR "/gomocup/2023-renju-0_0_11_2.psq",
         {391 + 245, 421},
         {5, 35, 381, 381},
         326,
         361},
        {STONETRACE_TESTDATA_DIR "/psq/20x20-shifted-2023-renju-0_0_3_2.psq",
         {511 + 245, 541},
         {5, 35, 501, 501},
         446,
         481},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        StartedForm s(OnScreen(1920, 1080));
        QSettings().remove(QStringLiteral("review/panel"));
        s.Open(QString::fromUtf8(c.file));
        ASSERT_TRUE(s.messages.shown.empty());
        EXPECT_TRUE(s.f().ReviewPanelShown());
        EXPECT_EQ(s.f().size(), c.client);
        EXPECT_EQ(s.f().PicShow().geometry(), c.picture);
        EXPECT_EQ(s.f().Panel()->geometry().left(), c.picture.right() + 1 + 5);
        EXPECT_EQ(s.f().Button(Info)->geometry(), QRect(c.infoLeft, 5, 25, 25));
        EXPECT_EQ(s.f().Button(Exit)->geometry(), QRect(c.exitLeft, 5, 25, 25));
        // The 15 x 15 window widens where it stood at start-up; a window laid out for another
        // board is centred with its panel.
        const QSize placed = c.picture.width() == 381 ? QSize(391, 421) : c.client;
        EXPECT_EQ(s.f().pos(), QPoint(qRound((1920 - placed.width()) / 2.0),
                                      qRound((1080 - placed.height()) / 2.0)));

        // The same moves in a .grd record: no panel, the window around the board alone.
        if (s.state().Game.size != records::kStandardBoard) continue;  // .grd is 15 x 15
        QByteArray line;
        for (const records::Move& m : s.state().Game.moves)
            line += QByteArray(1, char('A' + int(m.at->column))) +
                    QByteArray::number(15 - int(m.at->row)) + ' ';
        s.OpenRecord(QStringLiteral("same.grd"), line.trimmed());
        ASSERT_TRUE(s.messages.shown.empty());
        EXPECT_FALSE(s.f().ReviewPanelShown());
        EXPECT_EQ(s.f().size(), QSize(391, 421));
    }
}

TEST(BoardSizes, AFifteenByFifteenRecordAfterALargerOneGivesBackTodaysWindowExactly) {
    // On the test platform's own screen, as the program runs.
    StartedForm s;
    const Arrangement startUp(s.f());
    const records::Game fifteen = GameOn(records::kStandardBoard, 12);

    for (const BoardSize other : {BoardSize{20, 20}, BoardSize{26, 26}, BoardSize{5, 5}}) {
        SCOPED_TRACE(other.columns);
        ASSERT_TRUE(s.f().LoadGame(GameOn(other, 40)));
        ASSERT_NE(s.f().size(), startUp.client);
        ASSERT_TRUE(s.f().LoadGame(fifteen));

        StartedForm only;
        ASSERT_TRUE(only.f().LoadGame(fifteen));
        Arrangement(s.f()).ExpectSameAs(Arrangement(only.f()));
        EXPECT_EQ(s.f().pos(), startUp.position);
        EXPECT_EQ(s.f().size(), QSize(391, 421));
        EXPECT_EQ(s.f().PicShow().geometry(), QRect(5, 35, 381, 381));
        // Back at the first move the board is the start-up board's picture under one stone.
        s.f().Button(Start)->click();
        EXPECT_EQ(s.board(), Expected(fifteen, 0));
    }
}

TEST(BoardSizes, ARecordOfTheSizeShownLeavesTheWindowWhereTheUserPutIt) {
    StartedForm s(OnScreen(1920, 1080));
    ASSERT_TRUE(s.f().LoadGame(GameOn({20, 20}, 10)));
    s.f().move(40, 50);
    ASSERT_TRUE(s.f().LoadGame(GameOn({20, 20}, 60)));
    EXPECT_EQ(s.f().pos(), QPoint(40, 50));
    EXPECT_EQ(s.f().size(), QSize(511, 541));
    EXPECT_EQ(s.board(), Expected(s.state().Game, 59));
}

TEST(BoardSizes, OnASmallScreenTheLargestBoardIsShownScaledAndHandedOnAtFullSize) {
    std::vector<QImage> printed;
    StartedForm s(OnScreen(800, 600, &printed));
    const records::Game game = GameOn({26, 26}, 50);
    ASSERT_TRUE(s.f().LoadGame(game));

    // 600 pixels leave 560 for the picture under the toolbar (the window, never shown, has no
    // frame yet); the window is at the screen's top, centred across.
    EXPECT_EQ(s.f().size(), QSize(570, 600));
    EXPECT_EQ(s.f().PicShow().geometry(), QRect(5, 35, 560, 560));
    EXPECT_EQ(s.f().Button(Exit)->geometry().right() + 1, 565);
    const QRect window(s.f().pos(), s.f().size());
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(window)) << window.x() << "," << window.y();
    EXPECT_EQ(window.topLeft(), QPoint(115, 0));

    // The surface keeps the whole picture at its own size; the screen shows all of it, scaled.
    ASSERT_EQ(s.board().size(), QSize(645, 645));
    EXPECT_EQ(s.board(), Expected(game, 49));
    const QImage shown = s.f().PicShow().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(560, 560));
    EXPECT_EQ(shown, s.board()
                         .scaled(560, 560, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32));
    // Nothing cut off: the black stone on Z26 at the top right, the letter Z at the bottom.
    const double scale = 560.0 / 645;
    const board::Geometry g({26, 26});
    // (Left of its number "3".)
    EXPECT_LT(qGray(shown.pixel(qRound((g.ColumnX(25) - 6) * scale), qRound(g.RowY(26) * scale))),
              64);
    int darkest = 255;
    for (int y = int(g.LabelTop() * scale); y < int((g.LabelTop() + 14) * scale); ++y)
        for (int x = int((g.ColumnX(25) - 6) * scale); x < int((g.ColumnX(25) + 6) * scale); ++x)
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
    EXPECT_LT(darkest, 128) << "the letter Z";

    // Copy and print hand on the full picture.
    s.f().Button(Copy)->click();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), s.board());
    s.f().Button(Print)->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].size(), QSize(645, 645));

    // A board that fits is shown at its own size again.
    ASSERT_TRUE(s.f().LoadGame(GameOn({20, 20}, 5)));
    EXPECT_EQ(s.f().size(), QSize(511, 541));
    EXPECT_EQ(s.f().PicShow().grab().toImage().convertToFormat(QImage::Format_RGB32), s.board());
}

TEST(BoardSizes, BoardsTheWindowCannotDrawAreRefusedAndChangeNothing) {
    StartedForm s(OnScreen(1920, 1080));
    ASSERT_TRUE(s.f().LoadGame(GameOn({20, 20}, 7)));
    s.f().Button(Prev)->click();
    const Arrangement before(s.f());
    const ViewerState state = s.state();
    for (const BoardSize size : {BoardSize{30, 30}, BoardSize{27, 27}, BoardSize{4, 4},
                                 BoardSize{15, 27}, BoardSize{4, 15}, BoardSize{0, 0}}) {
        SCOPED_TRACE(size.columns * 100 + size.rows);
        records::Game game = GameOn({5, 5}, 3);
        game.size = size;
        EXPECT_FALSE(s.f().LoadGame(game));
        Arrangement(s.f()).ExpectSameAs(before);
        EXPECT_EQ(s.state().Game, state.Game);
        EXPECT_EQ(s.state().CurrentMoveIndex, state.CurrentMoveIndex);
        EXPECT_EQ(s.Pairs(), "11");
    }

    // The message the open button shows for such a record, in the style of the others.
    const auto refused = UndrawableBoard(QStringLiteral("/home/u/big.sgf"), {30, 30});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, records::ReadFailure::BoardTooLarge);
    EXPECT_EQ(records::DescribeReadError(*refused),
              QStringLiteral("The file /home/u/big.sgf has a 30 x 30 board; boards from 5 x 5 to "
                             "26 x 26 can be shown."));
    const auto tall = UndrawableBoard(QStringLiteral("t.sgf"), {19, 40});
    ASSERT_TRUE(tall);
    EXPECT_EQ(records::DescribeReadError(*tall),
              QStringLiteral("The file t.sgf has a 19 x 40 board; boards from 5 x 5 to 26 x 26 "
                             "can be shown."));
    for (const BoardSize fine : {BoardSize{5, 5}, BoardSize{26, 26}, BoardSize{26, 5}})
        EXPECT_FALSE(UndrawableBoard(QStringLiteral("x"), fine));
}

// Whether (dx, dy) from a stone's centre is on its outline: within the radius, next to a point
// beyond it.
bool OnOutline(int dx, int dy) {
    const auto inside = [](int x, int y) {
        return x * x + y * y <= board::Geometry::StoneRadius * board::Geometry::StoneRadius;
    };
    return inside(dx, dy) && (!inside(dx - 1, dy) || !inside(dx + 1, dy) || !inside(dx, dy - 1) ||
                              !inside(dx, dy + 1));
}

// The number on the stone of move `number` (1-based) of `game`: on the stone, the pixels of the
// number's colour (the outline aside); beyond it, those the move turned to that colour.
InkBox NumberInk(const records::Game& game, int number) {
    const QImage with = Expected(game, number - 1);
    const QImage without = Expected(game, number - 2);
    const records::Move& move = game.moves.at(std::size_t(number - 1));
    const QPoint centre = *board::StoneCentre(*move.at);
    const QRgb ink = move.stone == records::Stone::Black ? 0xFFFFFF : 0x000000;
    constexpr int kRadius = board::Geometry::StoneRadius;
    InkBox box;
    for (int dy = -16; dy <= 16; ++dy)
        for (int dx = -16; dx <= 16; ++dx) {
            const int x = centre.x() + dx, y = centre.y() + dy;
            if (x < 0 || y < 0 || x >= with.width() || y >= with.height()) continue;
            const bool onStone = dx * dx + dy * dy <= kRadius * kRadius;
            if (onStone && OnOutline(dx, dy)) continue;
            if (At(with, x, y) == ink && (onStone || At(without, x, y) != ink)) box.Add(dx, dy);
        }
    return box;
}

TEST(BoardSizes, ThreeDigitMoveNumbersUpTo676RenderAsTheThreeDigitNumbersOfToday) {
    // Today's records stop at 255 moves; a full 26 x 26 board reaches 676. The font search is
    // the same, so every three-digit number sits on its stone as today's do: as wide, as high,
    // at the same place, on black stones (white digits) and white ones (black digits).
    const records::Game full = GameOn({26, 26}, 676);
    struct Case {
        int number, today;
    };
    for (const Case c : {Case{675, 255}, Case{676, 254}, Case{500, 100}, Case{333, 101}}) {
        SCOPED_TRACE(c.number);
        const InkBox box = NumberInk(full, c.number);
        const InkBox old = NumberInk(full, c.today);
        ASSERT_FALSE(box.empty());
        ASSERT_FALSE(old.empty());
        EXPECT_NEAR(box.width(), old.width(), 1);
        EXPECT_EQ(box.top, old.top);
        EXPECT_EQ(box.bottom, old.bottom);
        EXPECT_NEAR(box.centreX(), old.centreX(), 1);
    }
    // Three digits on a white stone: black ink across most of the stone, one line high.
    const InkBox last = NumberInk(full, 676);
    EXPECT_GE(last.width(), 15);
    EXPECT_LE(last.bottom - last.top, 12);
}

TEST(BoardSizes, NavigationThroughAFullLargestBoardWithPassesAndPastTheOldIndexRange) {
    StartedForm s(OnScreen(1920, 1080));
    const records::Game game = GameOn({26, 26}, 676, 3);
    ASSERT_TRUE(s.f().LoadGame(game));
    EXPECT_EQ(s.state().LastMoveIndex, 678);
    EXPECT_EQ(s.state().CurrentMoveIndex, 678);
    EXPECT_EQ(s.board(), Expected(game, 678));
    struct Step {
        int key;  // a key on the board, or 0 for the Prev button
        int index;
        const char* pairs;
    };
    const Step steps[] = {
        {Qt::Key_PageUp, 668, "11"},   {0, 667, "11"},
        {Qt::Key_PageDown, 677, "11"}, {Qt::Key_Right, 678, "10"},
        {Qt::Key_Home, 0, "01"},       {Qt::Key_PageDown, 10, "11"},
        {Qt::Key_End, 678, "10"},      {Qt::Key_Left, 677, "11"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        if (step.key)
            QTest::keyClick(&s.f().PicShow(), Qt::Key(step.key));
        else
            s.f().Button(Prev)->click();
        EXPECT_EQ(s.state().CurrentMoveIndex, step.index);
        EXPECT_EQ(s.Pairs(), step.pairs);
    }
    EXPECT_EQ(s.board(), Expected(game, 677));
    // The passes draw nothing: the board after the last stone is the board after the passes.
    EXPECT_EQ(Expected(game, 675), Expected(game, 678));

    // More moves than a 16-bit index holds, from passes a record may repeat without limit.
    const records::Game passes = GameOn({20, 20}, 400, 40000);
    ASSERT_TRUE(s.f().LoadGame(passes));
    EXPECT_EQ(s.state().LastMoveIndex, 40399);
    EXPECT_EQ(s.Pairs(), "10");
    QTest::keyClick(&s.f().PicShow(), Qt::Key_PageUp);
    EXPECT_EQ(s.state().CurrentMoveIndex, 40389);
    s.f().Button(Start)->click();
    EXPECT_EQ(s.state().CurrentMoveIndex, 0);
    EXPECT_EQ(s.board(), Expected(passes, 0));
    s.f().Button(End)->click();
    EXPECT_EQ(s.board(), Expected(passes, 399));
}

}  // namespace
