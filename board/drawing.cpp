#include "board/drawing.h"

#include "board/geometry.h"
#include "platform/surface.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

using G = Geometry;

// Text positions come from coordinates that ToPixel already accepted, plus at most a text width,
// so they stay far inside int.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }
QPoint Pixel(double x, double y) { return {Round(x), Round(y)}; }

void DrawStone(platform::Surface& s, QPoint centre, records::Stone stone) {
    s.SetTextColour(Qt::black);
    const bool black = stone == records::Stone::Black;
    s.SetFillColour(black ? Qt::black : Qt::white);
    s.Circle(centre, G::StoneRadius, Qt::black);
    if (black) s.SetTextColour(Qt::white);
}

}  // namespace

int MoveNumber(int index, const DrawOptions& options) {
    if (!options.numbers) return 0;
    const int first = std::max(options.numberFrom, 1) - 1;
    return index >= first ? index - first + 1 : 0;
}

int MarkedMove(const records::Game& game, int moveCount) {
    const int last = std::min<int>(moveCount, static_cast<int>(game.moves.size()));
    for (int i = last - 1; i >= 0; --i) {
        const records::Move& move = game.moves[static_cast<std::size_t>(i)];
        if (move.at && StoneCentre(*move.at)) return i;
    }
    return -1;
}

int FitFontHeight(platform::Surface& surface, FontSearch search,
                  const std::function<void()>& afterEachTry) {
    int size = search.start;
    int height = 0;
    do {
        size = std::max(size - 1, 1);
        surface.SetFontSize(size);
        height = surface.TextHeight(QStringLiteral("8"));
        if (afterEachTry) afterEachTry();
    } while (height >= search.limit && size > 1);
    return height;
}

int FitFontHeightNear(platform::Surface& surface, FontSearch search,
                      const std::function<void()>& afterEachTry) {
    // The height of a font never falls as its size grows, so the sizes FitFontHeight passes over
    // (start - 1 down to its answer) are exactly those too high, and its answer is the largest
    // size below the limit, or 1 when there is none. That size is found where the heights cross
    // the limit: h(size) < limit and h(size + 1) >= limit (or the top of the range), so the walk
    // from the likely size stops as soon as both sides of the crossing are measured.
    const int top = std::max(search.start - 1, 1);
    int size = std::clamp(search.likely, 1, top);
    const auto heightAt = [&](int points) {
        surface.SetFontSize(points);
        const int h = surface.TextHeight(QStringLiteral("8"));
        if (afterEachTry) afterEachTry();
        return h;
    };
    int height = heightAt(size);
    if (height < search.limit) {
        // Up while the next size is below the limit too; the font goes back to the last that is.
        while (size < top) {
            const int above = heightAt(size + 1);
            if (above >= search.limit) {
                surface.SetFontSize(size);
                break;
            }
            ++size;
            height = above;
        }
    } else {
        // Down to the first size below the limit, or to 1 point.
        while (height >= search.limit && size > 1) height = heightAt(--size);
    }
    return height;
}

void DrawEmptyBoard(platform::Surface& s, records::BoardSize size, const DrawOptions& options) {
    const Geometry g(size);
    s.SetPenWidth(1);
    for (int c = 0; c < size.columns; ++c) {
        const int x = G::GridLeft + c * G::CellSize;
        s.Line({x, G::GridTop}, {x, g.GridBottom()}, Qt::black);
    }
    for (int r = 0; r < size.rows; ++r) {
        const int y = G::GridTop + r * G::CellSize;
        s.Line({G::GridLeft, y}, {g.GridRight(), y}, Qt::black);
    }

    s.SetFillMode(platform::FillMode::Transparent);
    s.SetPenWidth(2);
    s.Rectangle({G::GridLeft, G::GridTop}, {g.GridRight(), g.GridBottom()}, Qt::black);
    s.SetPenWidth(1);
    s.SetFillMode(platform::FillMode::Solid);

    for (const records::Point& star : g.StarPoints())
        s.Circle(*StoneCentre(star), G::StarPointRadius, Qt::black);

    for (int r = 1; options.coordinates && r <= size.rows; ++r) {
        const QString text = QString::number(r);
        const int w = s.TextWidth(text);
        const int h = s.TextHeight(text);
        s.SetCurrentPosition(Pixel(G::RowNumberRight - w, g.RowY(r) - h / 2.0));
        s.Print(text);
    }
    for (int c = 0; options.coordinates && c < size.columns; ++c) {
        const QString text(QChar(u'A' + c));
        const int w = s.TextWidth(text);
        s.SetCurrentPosition(Pixel(g.ColumnX(c) - w / 2.0, g.LabelTop()));
        s.Print(text);
    }

    s.KeepAsBackground();
}

void DrawPosition(platform::Surface& s, const records::Game& game, int moveCount, int numberHeight,
                  const DrawOptions& options) {
    s.Clear();
    DrawStones(s, game, moveCount, numberHeight, options);
}

void DrawStones(platform::Surface& s, const records::Game& game, int moveCount, int numberHeight,
                const DrawOptions& options) {
    s.SetFillMode(platform::FillMode::Solid);
    for (const records::SetupStone& setup : game.setup) {
        if (const auto centre = StoneCentre(setup.at)) DrawStone(s, *centre, setup.stone);
    }
    const int last = std::min<int>(moveCount, static_cast<int>(game.moves.size()));
    const int marked = options.markLastMove ? MarkedMove(game, moveCount) : -1;
    for (int i = 0; i < last; ++i) DrawMove(s, game, i, i == marked, numberHeight, options);
}

void DrawMove(platform::Surface& s, const records::Game& game, int index, bool marked,
              int numberHeight, const DrawOptions& options, QRect* touched) {
    const records::Move& move = game.moves[static_cast<std::size_t>(index)];
    const auto centre = move.at ? StoneCentre(*move.at) : std::nullopt;
    if (!centre) return;
    DrawStone(s, *centre, move.stone);
    if (touched)
        *touched |= QRect(centre->x() - G::StoneRadius, centre->y() - G::StoneRadius,
                          2 * G::StoneRadius + 1, 2 * G::StoneRadius + 1);
    if (marked) {
        // A ring two pixels wide just inside the stone's edge; the number goes on top.
        s.SetFillMode(platform::FillMode::Transparent);
        s.Circle(*centre, G::StoneRadius, QColor::fromRgb(kLastMoveColour));
        s.Circle(*centre, G::StoneRadius - 1, QColor::fromRgb(kLastMoveColour));
        s.SetFillMode(platform::FillMode::Solid);
    }
    const int shown = MoveNumber(index, options);
    if (shown == 0) return;
    const QString number = QString::number(shown);
    const int w = s.TextWidth(number);
    const QPoint at = Pixel(centre->x() - w / 2.0 + 1, centre->y() - numberHeight / 2.0 + 1);
    s.SetCurrentPosition(at);
    if (touched) *touched |= s.TextBounds(number).translated(at);
    s.Print(number);
}

QImage RenderPosition(const records::Game& game, int moveCount, const DrawOptions& options) {
    const QSize size = Geometry(game.size).PictureSize();
    platform::Surface surface(size.width(), size.height());
    FitFontHeightNear(surface, kLabelFont);
    DrawEmptyBoard(surface, game.size, options);
    const int numberHeight = FitFontHeightNear(surface, kNumberFont);
    DrawPosition(surface, game, moveCount, numberHeight, options);
    return surface.Image();
}

}  // namespace board
