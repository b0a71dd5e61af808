#include "board/drawing.h"

#include "board/geometry.h"
#include "platform/surface.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

using G = BoardGeometry;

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

void DrawEmptyBoard(platform::Surface& s) {
    s.SetPenWidth(1);
    for (int i = 0; i < G::LineCount; ++i) {
        const int at = i * G::CellSize;
        s.Line({G::GridLeft + at, G::GridTop}, {G::GridLeft + at, G::GridBottom}, Qt::black);
        s.Line({G::GridLeft, G::GridTop + at}, {G::GridRight, G::GridTop + at}, Qt::black);
    }

    s.SetFillMode(platform::FillMode::Transparent);
    s.SetPenWidth(2);
    s.Rectangle({G::GridLeft, G::GridTop}, {G::GridRight, G::GridBottom}, Qt::black);
    s.SetPenWidth(1);
    s.SetFillMode(platform::FillMode::Solid);

    // D12, L12, D4, L4 and H8.
    for (const QPoint star :
         {QPoint(102, 87), QPoint(294, 87), QPoint(102, 279), QPoint(294, 279), QPoint(198, 183)})
        s.Circle(star, G::StarPointRadius, Qt::black);

    for (int r = 1; r <= G::LineCount; ++r) {
        const QString text = QString::number(r);
        const int w = s.TextWidth(text);
        const int h = s.TextHeight(text);
        s.SetCurrentPosition(Pixel(G::RowNumberRight - w, G::RowY(r) - h / 2.0));
        s.Print(text);
    }
    for (int c = 0; c < G::LineCount; ++c) {
        const QString text(QChar(u'A' + c));
        const int w = s.TextWidth(text);
        s.SetCurrentPosition(Pixel(G::ColumnX(c) - w / 2.0, G::LabelTop));
        s.Print(text);
    }

    s.KeepAsBackground();
}

void DrawPosition(platform::Surface& s, const records::Game& game, int moveCount,
                  int numberHeight) {
    s.Clear();
    s.SetFillMode(platform::FillMode::Solid);
    for (const records::SetupStone& setup : game.setup) {
        if (const auto centre = StoneCentre(setup.at)) DrawStone(s, *centre, setup.stone);
    }
    const int last = std::min<int>(moveCount, static_cast<int>(game.moves.size()));
    for (int i = 0; i < last; ++i) {
        const records::Move& move = game.moves[static_cast<std::size_t>(i)];
        const auto centre = move.at ? StoneCentre(*move.at) : std::nullopt;
        if (!centre) continue;
        DrawStone(s, *centre, move.stone);
        const QString number = QString::number(i + 1);
        const int w = s.TextWidth(number);
        s.SetCurrentPosition(
            Pixel(centre->x() - w / 2.0 + 1, centre->y() - numberHeight / 2.0 + 1));
        s.Print(number);
    }
}

QImage RenderPosition(const records::Game& game, int moveCount) {
    platform::Surface surface(G::BoardPictureSize, G::BoardPictureSize);
    FitFontHeight(surface, kLabelFont);
    DrawEmptyBoard(surface);
    const int numberHeight = FitFontHeight(surface, kNumberFont);
    DrawPosition(surface, game, moveCount, numberHeight);
    return surface.Image();
}

}  // namespace board
