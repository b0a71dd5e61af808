// The renderer that keeps its fonts and empty boards: every picture it gives is RenderPosition's,
// whatever came before it, and stepping a move forward gives the next position's picture.
#include "board/renderer.h"
#include "board/diagram.h"
#include "board/drawing.h"
#include "board/geometry.h"
#include "board/scaled_renderer.h"
#include "records/game.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include <vector>

namespace {

using board::DrawOptions;
using records::Point;
using records::Stone;

// A game on a board of `size` that fills it row by row from the top left, `count` moves, the
// colours alternating.
records::Game Filling(records::BoardSize size, int count) {
    records::Game game;
    game.size = size;
    for (int i = 0; i < count; ++i)
        // NOLINTNEXTLINE(bugprone-integer-division): the row of move i, a whole line
        game.moves.push_back({Point{double(i % size.columns), double(i / size.columns)},
                              i % 2 ? Stone::White : Stone::Black,
                              {},
                              {}});
    return game;
}

// A 15 x 15 game with what a record may hold besides plain moves: setup stones, a pass, a move
// whose point lies far off any picture, a move on a point already taken, and stones at the
// board's edges and corners.
records::Game Awkward() {
    records::Game game;
    game.setup = {{Point{7, 7}, Stone::Black}, {Point{0, 0}, Stone::White}};
    auto add = [&](std::optional<Point> at, Stone stone) {
        game.moves.push_back({at, stone, {}, {}});
    };
    add(Point{8, 8}, Stone::Black);
    add(Point{14, 14}, Stone::White);
    add(std::nullopt, Stone::Black);  // a pass
    add(Point{0, 14}, Stone::White);
    add(Point{1e12, 3}, Stone::Black);  // no pixel
    add(Point{14, 0}, Stone::White);
    add(Point{8, 8}, Stone::Black);  // on the stone of move 1
    add(Point{9, 8}, Stone::White);
    add(std::nullopt, Stone::Black);
    add(std::nullopt, Stone::White);
    add(Point{8, 9}, Stone::Black);
    return game;
}

const std::vector<DrawOptions> kOptions = {
    {},
    {.markLastMove = true},
    {.numberFrom = 4, .markLastMove = true},
    {.numbers = false, .markLastMove = true},
    {.coordinates = false},
};

TEST(PositionRenderer, EveryPictureIsRenderPositionsWhateverWasDrawnBefore) {
    const std::vector<records::Game> games = {
        Awkward(),           Filling({20, 20}, 150), Filling({26, 13}, 338),
        Filling({5, 5}, 25), Filling({15, 15}, 60),
    };
    board::PositionRenderer renderer;
    for (int round = 0; round < 2; ++round)
        for (const records::Game& game : games)
            for (const DrawOptions& options : kOptions)
                for (const int moves : {0, 3, int(game.moves.size()), 1000}) {
                    const QImage& image = renderer.Render(game, moves, options);
                    ASSERT_EQ(image, board::RenderPosition(game, moves, options))
                        << game.size.columns << "x" << game.size.rows << " after " << moves;
                    EXPECT_EQ(renderer.Changed(), image.rect());
                }
}

// With the empty boards shared, renderers on many threads at once give RenderPosition's
// pictures, whichever thread drew the board they start from.
TEST(PositionRenderer, RenderersSharingTheirEmptyBoardsGiveTheSamePictures) {
    const std::vector<records::Game> games = {Filling({15, 15}, 80), Awkward(),
                                              Filling({20, 20}, 150)};
    std::vector<std::vector<QImage>> expected;
    for (const records::Game& game : games) {
        expected.emplace_back();
        for (const DrawOptions& options : kOptions)
            for (const int moves : {0, 5, 80})
                expected.back().push_back(board::RenderPosition(game, moves, options));
    }
    board::PositionRenderer::ShareEmptyBoards(true);
    std::vector<int> wrong(6, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < wrong.size(); ++t)
        threads.emplace_back([&, t] {
            board::PositionRenderer renderer;
            for (int round = 0; round < 2; ++round)
                for (std::size_t g = 0; g < games.size(); ++g) {
                    std::size_t i = 0;
                    for (const DrawOptions& options : kOptions)
                        for (const int moves : {0, 5, 80})
                            if (renderer.Render(games[g], moves, options) != expected[g][i++])
                                ++wrong[t];
                }
        });
    for (std::thread& t : threads) t.join();
    board::PositionRenderer::ShareEmptyBoards(false);
    for (std::size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// The pixels that differ between two pictures of one size lie inside `changed`.
void ExpectChangesInside(const QImage& before, const QImage& after, QRect changed, int move) {
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] == b[x]) continue;
            ASSERT_TRUE(changed.contains(x, y)) << x << "," << y << " " << move;
        }
    }
}

TEST(PositionRenderer, EachStepForwardIsTheNextPositionAndChangesOnlyWhatItSays) {
    struct Case {
        records::Game game;
        std::vector<DrawOptions> options;
        int every;  // compared with RenderPosition after every so many moves, and at the end
    };
    const Case cases[] = {
        {Awkward(), kOptions, 1},
        // Three-digit numbers, the last-move marker moving over both colours.
        {Filling({26, 26}, 676), {{}, {.numberFrom = 4, .markLastMove = true}}, 25},
    };
    for (const Case& c : cases)
        for (const DrawOptions& options : c.options) {
            const records::Game& game = c.game;
            board::PositionRenderer renderer;
            QImage before = renderer.Render(game, 0, options).copy();
            const int moves = int(game.moves.size());
            for (int n = 1; n <= moves + 1; ++n) {
                const QImage& image = renderer.Advance(game, options);
                const int shown = std::min(n, moves);
                ASSERT_EQ(renderer.MoveCount(), shown);
                if (n % c.every == 0 || n >= moves) {
                    ASSERT_EQ(image, board::RenderPosition(game, shown, options))
                        << "after " << n << " moves";
                }
                ExpectChangesInside(before, image, renderer.Changed(), n);
                if (HasFatalFailure()) return;
                before = image.copy();
            }
        }
}

TEST(PositionRenderer, StepsFollowingAnotherGameDrawItInFull) {
    const records::Game first = Filling({15, 15}, 30);
    const records::Game second = Awkward();
    board::PositionRenderer renderer;
    renderer.Render(first, 10);
    EXPECT_EQ(renderer.Advance(second), board::RenderPosition(second, 11));
    EXPECT_EQ(renderer.Advance(second, {.markLastMove = true}),
              board::RenderPosition(second, 12, {.markLastMove = true}));
}

// At any other scale too, each step forward gives RenderDiagram's picture of the next position,
// and changes nothing outside the pixels it names.
TEST(ScaledRenderer, EachStepForwardIsTheNextDiagramAtItsScale) {
    struct Case {
        records::Game game;
        double scale;
        std::vector<DrawOptions> options;
        int every;  // compared with RenderDiagram after every so many moves, and at the end
    };
    const Case cases[] = {
        {Awkward(), 2.0, kOptions, 1},
        {Awkward(), 0.7, kOptions, 1},
        {Filling({15, 15}, 40), 3.3, kOptions, 3},
        // Three-digit numbers and the marker over both colours, the grid's far corner.
        {Filling({26, 26}, 676), 1.5, {{.numberFrom = 4, .markLastMove = true}}, 97},
    };
    for (const Case& c : cases)
        for (const DrawOptions& options : c.options) {
            const records::Game& game = c.game;
            board::ScaledRenderer renderer;
            QImage before = renderer.Render(game, 0, options, c.scale).copy();
            ASSERT_EQ(before, board::RenderDiagram(game, 0, options, c.scale));
            const int moves = int(game.moves.size());
            for (int n = 1; n <= moves + 1; ++n) {
                const QImage& image = renderer.Advance(game, options, c.scale);
                const int shown = std::min(n, moves);
                ASSERT_EQ(renderer.MoveCount(), shown);
                if (n % c.every == 0 || n >= moves) {
                    ASSERT_EQ(image, board::RenderDiagram(game, shown, options, c.scale))
                        << "scale " << c.scale << " after " << n << " moves";
                }
                ExpectChangesInside(before, image, renderer.Changed(), n);
                if (HasFatalFailure()) return;
                before = image.copy();
            }
        }
}

}  // namespace
