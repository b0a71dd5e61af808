#include "board/diagram.h"

#include "board/geometry.h"
#include "platform/surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace board {

namespace {

using G = Geometry;

// The picture is made of whole pixels: pixel (x, y) covers x .. x + 1 in the painter's units, so
// a one-pixel line or a stone centred on pixel (x, y) has its centre at x + 0.5, y + 0.5.
constexpr double kHalf = 0.5;

// The board's font at `points` (at 96 dpi) on `device`: the window's font family, bold, with
// smooth glyphs and no hinting, so that text scales with the painter.
QFont DiagramFont(double points, const QPaintDevice* device) {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY()
                                                        : platform::Surface::kDotsPerInch;
    font.setPointSizeF(points * platform::Surface::kDotsPerInch / dpi);
    return font;
}

void Stone(QPainter& p, QPointF centre, records::Stone stone) {
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(stone == records::Stone::Black ? Qt::black : Qt::white);
    p.drawEllipse(centre, G::StoneRadius, G::StoneRadius);
}

}  // namespace

const BoardFonts& StandardFonts() {
    static const BoardFonts fonts = [] {
        platform::Surface surface(1, 1);
        BoardFonts f;
        FitFontHeightNear(surface, kLabelFont);
        f.labelPoints = surface.FontSize();
        f.numberHeight = FitFontHeightNear(surface, kNumberFont);
        f.numberPoints = surface.FontSize();
        return f;
    }();
    return fonts;
}

void PaintDiagram(QPainter& p, const records::Game& game, int moveCount,
                  const DrawOptions& options) {
    const Geometry g(game.size);
    const BoardFonts& fonts = StandardFonts();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(0, 0, g.PictureWidth(), g.PictureHeight()), Qt::white);

    // The grid, then its border two pixels wide (centred on the outer lines, as the picture
    // draws it), then the star points.
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::SquareCap));
    for (int c = 0; c < game.size.columns; ++c) {
        const double x = G::GridLeft + c * G::CellSize + kHalf;
        p.drawLine(QPointF(x, G::GridTop + kHalf), QPointF(x, g.GridBottom() + kHalf));
    }
    for (int r = 0; r < game.size.rows; ++r) {
        const double y = G::GridTop + r * G::CellSize + kHalf;
        p.drawLine(QPointF(G::GridLeft + kHalf, y), QPointF(g.GridRight() + kHalf, y));
    }
    p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(
        QRectF(G::GridLeft, G::GridTop, g.GridRight() - G::GridLeft, g.GridBottom() - G::GridTop));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const records::Point& star : g.StarPoints()) {
        const QPoint c = *StoneCentre(star);
        p.drawEllipse(QPointF(c.x() + kHalf, c.y() + kHalf), G::StarPointRadius + kHalf,
                      G::StarPointRadius + kHalf);
    }

    if (options.coordinates) {
        const QFont labelFont = DiagramFont(fonts.labelPoints, p.device());
        const QFontMetricsF m(labelFont, p.device());
        p.setFont(labelFont);
        p.setPen(Qt::black);
        for (int r = 1; r <= game.size.rows; ++r) {
            const QString text = QString::number(r);
            const double top = g.RowY(r) - m.height() / 2.0;
            p.drawText(QPointF(G::RowNumberRight - m.horizontalAdvance(text), top + m.ascent()),
                       text);
        }
        for (int c = 0; c < game.size.columns; ++c) {
            const QString text(QChar(u'A' + c));
            p.drawText(
                QPointF(g.ColumnX(c) - m.horizontalAdvance(text) / 2.0, g.LabelTop() + m.ascent()),
                text);
        }
    }

    // The picture clips what lies outside it; so does the painting.
    p.setClipRect(QRectF(0, 0, g.PictureWidth(), g.PictureHeight()));
    for (const records::SetupStone& setup : game.setup) {
        if (const auto c = StoneCentre(setup.at))
            Stone(p, QPointF(c->x() + kHalf, c->y() + kHalf), setup.stone);
    }
    const QFont numberFont = DiagramFont(fonts.numberPoints, p.device());
    const QFontMetricsF m(numberFont, p.device());
    p.setFont(numberFont);
    const int last = std::min<int>(moveCount, static_cast<int>(game.moves.size()));
    const int marked = options.markLastMove ? MarkedMove(game, moveCount) : -1;
    for (int i = 0; i < last; ++i) {
        const records::Move& move = game.moves[static_cast<std::size_t>(i)];
        const auto c = move.at ? StoneCentre(*move.at) : std::nullopt;
        if (!c) continue;
        const QPointF centre(c->x() + kHalf, c->y() + kHalf);
        Stone(p, centre, move.stone);
        if (i == marked) {
            p.setPen(QPen(QColor::fromRgb(kLastMoveColour), 2.0));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(centre, G::StoneRadius - 1.0, G::StoneRadius - 1.0);
        }
        const int shown = MoveNumber(i, options);
        if (shown == 0) continue;
        const QString number = QString::number(shown);
        // Where the picture puts the number's top-left corner, in whole pixels.
        const double left = std::floor(c->x() - m.horizontalAdvance(number) / 2.0 + 1 + kHalf);
        const double top = std::floor(c->y() - fonts.numberHeight / 2.0 + 1 + kHalf);
        p.setPen(move.stone == records::Stone::Black ? Qt::white : Qt::black);
        p.drawText(QPointF(left, top + m.ascent()), number);
    }
    p.restore();
}

QSize ScaledPictureSize(records::BoardSize size, double scale) {
    const QSize base = Geometry(size).PictureSize();
    return {std::max(1, int(std::lround(base.width() * scale))),
            std::max(1, int(std::lround(base.height() * scale)))};
}

QImage RenderDiagram(PositionRenderer& renderer, const records::Game& game, int moveCount,
                     const DrawOptions& options, double scale) {
    if (scale == 1.0) return renderer.Render(game, moveCount, options);
    return RenderDiagram(game, moveCount, options, scale);
}

QImage RenderDiagram(const records::Game& game, int moveCount, const DrawOptions& options,
                     double scale) {
    if (scale == 1.0) return RenderPosition(game, moveCount, options);
    const QSize base = Geometry(game.size).PictureSize();
    const QSize size = ScaledPictureSize(game.size, scale);
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(double(size.width()) / base.width(), double(size.height()) / base.height());
    PaintDiagram(painter, game, moveCount, options);
    painter.end();
    return image;
}

}  // namespace board
