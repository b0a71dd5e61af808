#pragma once
// An off-screen drawing surface with the drawing state of a classic picture box: a persistent
// image, a background picture that a clear restores, pen width, fill mode and colour, text colour,
// a current text position and one font whose size can change. Everything is drawn aliased, so the
// image holds exactly the colours that were drawn.

#include "platform/changed_blocks.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

enum class FillMode { Solid, Transparent };

class Surface {
public:
    static constexpr int kDotsPerInch = 96;

    // A white surface of the given size at 96 dpi. The font starts as `family` bold at `points`.
    Surface(int width, int height, const QString& family = QStringLiteral("Arial"),
            double points = 9.0);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }

    void SetPenWidth(int pixels) { penWidth_ = pixels < 1 ? 1 : pixels; }
    int PenWidth() const { return penWidth_; }
    void SetFillMode(FillMode mode) { fillMode_ = mode; }
    FillMode GetFillMode() const { return fillMode_; }
    void SetFillColour(QColor colour) { fillColour_ = colour; }
    QColor FillColour() const { return fillColour_; }
    void SetTextColour(QColor colour) { textColour_ = colour; }
    QColor TextColour() const { return textColour_; }

    // A straight line in the pen width, both end points included.
    void Line(QPoint from, QPoint to, QColor colour);
    // The outline of the rectangle with the corners a and b, in the pen width; under the solid
    // fill mode its inside is filled with the fill colour.
    void Rectangle(QPoint a, QPoint b, QColor colour);
    // The pixels within `radius` of `centre`: the outermost ring in `outline`, the inside in the
    // fill colour under the solid fill mode.
    void Circle(QPoint centre, int radius, QColor outline);

    void SetFontSize(double points);
    double FontSize() const { return font_.pointSizeF(); }
    const QFont& Font() const { return font_; }
    int TextWidth(const QString& text) const;
    // Height of a text line of the current font, internal leading included.
    int TextHeight(const QString& text) const;
    // The pixels Print(text) may change, relative to the current position: the text's line box
    // and its glyphs' ink, with a pixel to spare all round.
    QRect TextBounds(const QString& text) const;

    void SetCurrentPosition(QPoint topLeft) { current_ = topLeft; }
    QPoint CurrentPosition() const { return current_; }
    // Draws the glyphs of `text` with their top-left corner at the current position, in the text
    // colour, on a transparent background; the position moves to the start of the next line.
    // The glyphs are aliased, so a text covers the same pixels wherever it is printed: when a
    // text is printed the second time in one font size, its pixels are drawn once in a scratch
    // picture and kept, and from then on printing it only sets those pixels. (A text colour
    // that is not opaque is painted each time, as it blends.)
    void Print(const QString& text);

    // Restores the background picture (white when there is none); the text position goes to 0, 0.
    // Only the blocks drawn over since the background was last whole are copied back, into the
    // image's own memory when no copy of the image is held elsewhere (Image() handed out and
    // kept), so a cleared surface costs no new memory and a few stones cost a few blocks.
    void Clear();
    // The current image becomes the background picture.
    void KeepAsBackground();
    // The image becomes `picture` (its size and format; shared until this surface draws on it).
    void Take(const QImage& picture) { image_ = picture; }
    // Drops the background picture; a later clear gives a white surface.
    void ReleaseBackground();

    const QImage& Image() const { return image_; }
    const QImage& Background() const { return background_; }
    // Where the image may differ from the background picture: every pixel outside the marked
    // blocks is the background's. Null when there is no background picture.
    const ChangedBlocks* ChangedSinceBackground() const {
        return background_.isNull() ? nullptr : &changed_;
    }

private:
    // What the current font does with one text: its advance, the pixels Print may change, and
    // the pixels its glyphs cover relative to the text's top-left corner (measured when it is
    // printed the second time).
    struct TextShape {
        int width = 0;
        std::optional<QRect> bounds;
        bool printed = false;
        bool inkKnown = false;
        bool inkExact = false;  // false: the glyphs were not plain pixels; Print paints them
        std::vector<QPoint> ink;
        QRect inkBounds;  // the ink's pixels lie within it
    };
    const QFontMetrics& Metrics() const;
    TextShape& Shape(const QString& text) const;
    const std::vector<QPoint>* Ink(const QString& text);
    void PaintText(const QString& text);

    void FillBlock(int x, int y, int size, QColor colour);
    // The pixels left to right, top to bottom (inclusive) are drawn over the background.
    void Touch(long long left, long long top, long long right, long long bottom) {
        if (!background_.isNull()) changed_.Mark(left, top, right, bottom);
    }
    void Touch(const QRect& r) {
        if (!r.isEmpty()) Touch(r.left(), r.top(), r.right(), r.bottom());
    }

    QImage image_;
    QImage background_;
    // What was drawn since the image was the background picture (kept while there is one).
    ChangedBlocks changed_;
    QFont font_;
    int penWidth_ = 1;
    FillMode fillMode_ = FillMode::Solid;
    QColor fillColour_ = Qt::black;
    QColor textColour_;
    QPoint current_{0, 0};
    // The current font's metrics, line height and ascent, and the texts measured in it;
    // forgotten when the font's size changes.
    mutable std::optional<QFontMetrics> metrics_;
    mutable int lineHeight_ = 0;
    mutable int ascent_ = 0;
    mutable std::unordered_map<QString, TextShape> shapes_;
};

}  // namespace platform
