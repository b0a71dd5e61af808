#include "board/drawing.h"

#include "board/geometry.h"
#include "platform/events.h"
#include "platform/picture_box.h"

#include <algorithm>
#include <cmath>

namespace board {

namespace {

using G = BoardGeometry;

// Text positions come from coordinates that ToPixel already accepted, plus at most a text width,
// so they stay far inside int.
int Round(double v) { return static_cast<int>(std::floor(v + 0.5)); }
QPoint Pixel(double x, double y) { return {Round(x), Round(y)}; }

}  // namespace

int FitFontHeight(platform::PictureBox& box, int start, int limit) {
    auto& surface = box.surface();
    int size = start;
    int height = 0;
    do {
        size = std::max(size - 1, 1);
        surface.SetFontSize(size);
        height = surface.TextHeight(QStringLiteral("8"));
        platform::ProcessPendingEvents();
    } while (height >= limit && size > 1);
    return height;
}

void DrawEmptyBoard(platform::PictureBox& box) {
    auto& s = box.surface();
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

    FitFontHeight(box, 14, 16);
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
    box.Refresh();
}

void DrawMovesUpTo(platform::PictureBox& box, std::span<const QString> moves,
                   const std::int16_t& n) {
    auto& s = box.surface();
    const int h = FitFontHeight(box, 15, 14);
    s.Clear();
    s.SetFillMode(platform::FillMode::Solid);
    const int last = std::min<int>(n, static_cast<int>(moves.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const auto centre = StoneCentre(moves[i]);
        if (!centre) continue;
        s.SetTextColour(Qt::black);
        const bool black = i % 2 == 0;
        s.SetFillColour(black ? Qt::black : Qt::white);
        s.Circle(*centre, G::StoneRadius, Qt::black);
        if (black) s.SetTextColour(Qt::white);
        const QString number = QString::number(i + 1);
        const int w = s.TextWidth(number);
        s.SetCurrentPosition(Pixel(centre->x() - w / 2.0 + 1, centre->y() - h / 2.0 + 1));
        s.Print(number);
    }
    box.Refresh();
}

}  // namespace board
