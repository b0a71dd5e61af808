#include "platform/surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
constexpr int kDotsPerMetre = 3780;  // 96 dpi
}

Surface::Surface(int width, int height, const QString& family, double points)
    : image_(width, height, QImage::Format_RGB32),
      font_(family),
      textColour_(QGuiApplication::palette().color(QPalette::WindowText)) {
    image_.setDotsPerMeterX(kDotsPerMetre);
    image_.setDotsPerMeterY(kDotsPerMetre);
    image_.fill(Qt::white);
    font_.setBold(true);
    font_.setPointSizeF(points);
    // Glyphs are drawn like a classic GDI text call: no smoothing, only the text colour.
    font_.setStyleStrategy(QFont::NoAntialias);
    font_.setHintingPreference(QFont::PreferFullHinting);
}

void Surface::FillBlock(int x, int y, int size, QColor colour) {
    const QRgb rgb = colour.rgb();
    // Wide pens are centred on the line, the odd pixel falling to the top and left.
    const int first = -(size / 2);
    for (int dy = first; dy < first + size; ++dy) {
        const int py = y + dy;
        if (py < 0 || py >= image_.height()) continue;
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
        for (int dx = first; dx < first + size; ++dx) {
            const int px = x + dx;
            if (px >= 0 && px < image_.width()) row[px] = rgb;
        }
    }
}

void Surface::Line(QPoint from, QPoint to, QColor colour) {
    {
        // The blocks FillBlock covers around every point of the line.
        const long long first = -(penWidth_ / 2), last = first + penWidth_ - 1;
        Touch(std::min<long long>(from.x(), to.x()) + first,
              std::min<long long>(from.y(), to.y()) + first,
              std::max<long long>(from.x(), to.x()) + last,
              std::max<long long>(from.y(), to.y()) + last);
    }
    // Bresenham, end points included; far-away lines are walked only where they can be visible.
    long x = from.x(), y = from.y();
    const long x1 = to.x(), y1 = to.y();
    const long dx = std::labs(x1 - x), dy = -std::labs(y1 - y);
    const long sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    long err = dx + dy;
    for (;;) {
        FillBlock(static_cast<int>(x), static_cast<int>(y), penWidth_, colour);
        if (x == x1 && y == y1) break;
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void Surface::Rectangle(QPoint a, QPoint b, QColor colour) {
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    if (fillMode_ == FillMode::Solid) {
        Touch(left, top, right, bottom);
        const QRgb fill = fillColour_.rgb();
        for (int y = std::max(top, 0); y <= std::min(bottom, image_.height() - 1); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = std::max(left, 0); x <= std::min(right, image_.width() - 1); ++x)
                row[x] = fill;
        }
    }
    Line({left, top}, {right, top}, colour);
    Line({right, top}, {right, bottom}, colour);
    Line({right, bottom}, {left, bottom}, colour);
    Line({left, bottom}, {left, top}, colour);
}

void Surface::Circle(QPoint centre, int radius, QColor outline) {
    if (radius < 0) return;
    Touch((long long)centre.x() - radius, (long long)centre.y() - radius,
          (long long)centre.x() + radius, (long long)centre.y() + radius);
    // A pixel dx, dy from the centre is inside when dx² + dy² <= r², so each row dy holds the
    // pixels |dx| <= h(dy), h the largest whole number whose square is at most r² - dy² (-1 for a
    // row past the radius). A pixel is on the outline when a neighbour to the left, right, above
    // or below is outside: |dx| == h(dy), or |dx| > h(dy - 1) or h(dy + 1). So each row is a run
    // of outline, the inside and another run of outline, drawn a run at a time.
    const long r2 = static_cast<long>(radius) * radius;
    const auto half = [&](long dy) -> long {
        if (dy < -radius || dy > radius) return -1;
        const long rest = r2 - dy * dy;
        long h = static_cast<long>(std::sqrt(static_cast<double>(rest)));
        while (h * h > rest) --h;
        while ((h + 1) * (h + 1) <= rest) ++h;
        return h;
    };
    const QRgb pen = outline.rgb();
    const QRgb fill = fillColour_.rgb();
    const bool solid = fillMode_ == FillMode::Solid;
    const long width = image_.width(), height = image_.height();
    const long cx = centre.x();
    long above = -1, here = half(-radius);
    for (long dy = -radius; dy <= radius; ++dy) {
        const long below = half(dy + 1);
        const long py = static_cast<long>(centre.y()) + dy;
        if (py >= 0 && py < height) {
            // |dx| <= inner: inside, not on the outline.
            const long inner = std::min({here - 1, above, below});
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(py)));
            const auto run = [&](long from, long to, QRgb colour) {  // dx from..to inclusive
                from = std::max(from + cx, 0L);
                to = std::min(to + cx, width - 1);
                for (long x = from; x <= to; ++x) row[x] = colour;
            };
            if (inner < 0) {
                run(-here, here, pen);
            } else {
                run(-here, -inner - 1, pen);
                if (solid) run(-inner, inner, fill);
                run(inner + 1, here, pen);
            }
        }
        above = here;
        here = below;
    }
}

void Surface::SetFontSize(double points) {
    if (points == font_.pointSizeF()) return;
    font_.setPointSizeF(points);
    metrics_.reset();
    shapes_.clear();
}

const QFontMetrics& Surface::Metrics() const {
    if (!metrics_) {
        metrics_.emplace(font_, &image_);
        lineHeight_ = metrics_->height();
        ascent_ = metrics_->ascent();
    }
    return *metrics_;
}

Surface::TextShape& Surface::Shape(const QString& text) const {
    auto found = shapes_.find(text);
    if (found != shapes_.end()) return found->second;
    TextShape shape;
    shape.width = Metrics().horizontalAdvance(text);
    return shapes_.emplace(text, std::move(shape)).first->second;
}

int Surface::TextWidth(const QString& text) const { return Shape(text).width; }

int Surface::TextHeight(const QString&) const {
    Metrics();
    return lineHeight_;
}

QRect Surface::TextBounds(const QString& text) const {
    TextShape& shape = Shape(text);
    if (!shape.bounds) {
        const QRect line(0, 0, shape.width, TextHeight(text));
        const QRect ink = Metrics().boundingRect(text).translated(0, ascent_);
        shape.bounds = (line | ink).adjusted(-1, -1, 1, 1);
    }
    return *shape.bounds;
}

const std::vector<QPoint>* Surface::Ink(const QString& text) {
    TextShape& shape = Shape(text);
    if (!shape.inkKnown) {
        shape.inkKnown = true;
        // The text printed black on white with room to spare all round; every pixel that is
        // not white is ink, and aliased glyphs leave only black ones.
        const int room = lineHeight_ / 2 + 2;
        const QRect box = TextBounds(text).adjusted(-room, -room, room, room);
        QImage scratch(box.size(), QImage::Format_RGB32);
        scratch.setDotsPerMeterX(image_.dotsPerMeterX());
        scratch.setDotsPerMeterY(image_.dotsPerMeterY());
        scratch.fill(Qt::white);
        {
            QPainter painter(&scratch);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(font_);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(-box.left(), -box.top() + ascent_), text);
        }
        shape.inkExact = true;
        for (int y = 0; y < scratch.height() && shape.inkExact; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width(); ++x) {
                if (row[x] == 0xFFFFFFFFu) continue;
                if (row[x] != 0xFF000000u) {
                    shape.inkExact = false;
                    shape.ink.clear();
                    break;
                }
                shape.ink.emplace_back(x + box.left(), y + box.top());
                shape.inkBounds |= QRect(x + box.left(), y + box.top(), 1, 1);
            }
        }
    }
    return shape.inkExact ? &shape.ink : nullptr;
}

void Surface::PaintText(const QString& text) {
    // The glyphs lie within the text's bounds; the room the scratch picture of Ink leaves around
    // them is counted too, so that no glyph Qt draws is missed.
    const int room = lineHeight_ / 2 + 2;
    Touch(TextBounds(text).adjusted(-room, -room, room, room).translated(current_));
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font_);
    painter.setPen(textColour_);
    painter.drawText(QPoint(current_.x(), current_.y() + ascent_), text);
}

void Surface::Print(const QString& text) {
    Metrics();  // the line height and ascent
    TextShape& shape = Shape(text);
    // A text printed once is painted; its pixels are kept from its second print on.
    const std::vector<QPoint>* ink =
        shape.printed && textColour_.alpha() == 255 ? Ink(text) : nullptr;
    shape.printed = true;
    if (ink) {
        Touch(shape.inkBounds.translated(current_));
        const QRgb colour = textColour_.rgb();
        const int width = image_.width(), height = image_.height();
        for (const QPoint& p : *ink) {
            const int x = current_.x() + p.x(), y = current_.y() + p.y();
            if (x >= 0 && y >= 0 && x < width && y < height)
                reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = colour;
        }
    } else {
        PaintText(text);
    }
    current_ = QPoint(0, current_.y() + lineHeight_);
}

void Surface::KeepAsBackground() {
    background_ = image_;
    changed_.Reset(image_.width(), image_.height());
}

void Surface::ReleaseBackground() {
    background_ = QImage();
    changed_.Reset(0, 0);
}

void Surface::Clear() {
    if (background_.isNull()) {
        image_.fill(Qt::white);
    } else if (image_.size() == background_.size() && image_.format() == background_.format() &&
               image_.bytesPerLine() == background_.bytesPerLine() && image_.depth() == 32) {
        // Only the blocks drawn over go back. bits() makes the image's memory its own first
        // when a copy of it is held elsewhere.
        if (changed_.Any()) {
            uchar* to = image_.bits();
            const uchar* from = background_.constBits();
            const qsizetype line = image_.bytesPerLine();
            changed_.ForEachRun([&](int y, int first, int end) {
                const qsizetype at = qsizetype(y) * line + qsizetype(first) * 4;
                std::memcpy(to + at, from + at, std::size_t(end - first) * 4);
            });
        }
    } else {
        image_ = background_.copy();
    }
    if (!background_.isNull()) changed_.Clear();
    current_ = QPoint(0, 0);
}

}  // namespace platform
