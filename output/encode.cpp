#include "output/encode.h"

#include "board/diagram.h"
#include "board/geometry.h"
#include "board/renderer.h"
#include "output/bitmap.h"
#include "output/board_gif.h"
#include "output/palette_png.h"
#include "output/svg_writer.h"
#include "platform/modules.h"
#include "platform/surface.h"
#include "translations/translate.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <exception>
#include <optional>

namespace output {

namespace {

constexpr int kDotsPerInch = 96;

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return {};
    return bytes;
}

QSizeF NominalSize(records::BoardSize size, double scale) {
    const QSize base = board::Geometry(size).PictureSize();
    return {base.width() * scale, base.height() * scale};
}

}  // namespace

QByteArray EncodePng(const QImage& image) {
    if (auto palette = EncodePalettePng(image)) return *std::move(palette);
    return Png(image);
}

records::Result<QByteArray, QString> EncodeSvg(const records::Game& game, int moveCount,
                                               const board::DrawOptions& draw, double scale) {
    // Loaded once for the run, by whichever thread comes first.
    static const platform::ModuleFunction writer =
        platform::LoadModuleFunction(QLatin1String(kSvgWriterModule), kSvgWriterEntry);
    if (!writer.address)
        return translations::Translate("output", "the SVG writer could not be loaded (%1)")
            .arg(writer.problem);
    const SvgRequest request{&game,       moveCount, &draw, scale, NominalSize(game.size, scale),
                             kDotsPerInch};
    QByteArray bytes;
    if (!reinterpret_cast<SvgWriterEntry>(writer.address)(request, bytes) || bytes.isEmpty())
        return translations::Translate("output", "the svg picture could not be made");
    return bytes;
}

QByteArray EncodePdf(const records::Game& game, int moveCount, const board::DrawOptions& draw,
                     double scale) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSizeF size = NominalSize(game.size, scale);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Stonetrace"));
        pdf.setTitle(QStringLiteral("Stonetrace diagram"));
        pdf.setResolution(kDotsPerInch);
        pdf.setPageSize(QPageSize(size * 72.0 / kDotsPerInch, QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&pdf);
        painter.scale(scale, scale);
        board::PaintDiagram(painter, game, moveCount, draw);
        painter.end();
    }
    return bytes;
}

records::Result<QByteArray, QString> EncodePicture(PictureType type, const Diagram& diagram,
                                                   const EncodeOptions& options) {
    const records::Game& game = diagram.game;
    std::optional<board::PositionRenderer> ownRenderer;
    board::PositionRenderer* renderer = options.renderer;
    const auto raster = [&] {
        if (!renderer) renderer = &ownRenderer.emplace();
        return board::RenderDiagram(*renderer, game, diagram.moveCount, diagram.draw,
                                    options.scale);
    };
    QByteArray bytes;
    // The bitmap's writer throws for a size its file cannot hold; every failure is a sentence.
    try {
        switch (type) {
            case PictureType::Svg:
                return EncodeSvg(game, diagram.moveCount, diagram.draw, options.scale);
            case PictureType::Pdf:
                bytes = EncodePdf(game, diagram.moveCount, diagram.draw, options.scale);
                break;
            case PictureType::Png: {
                const QImage image = raster();
                // At scale 1 the picture is the renderer's surface: the empty board with the
                // position drawn over it, which the encoder need not read again.
                const platform::Surface* surface =
                    options.scale == 1.0 ? renderer->Surface() : nullptr;
                const platform::ChangedBlocks* changed =
                    surface && surface->Image().cacheKey() == image.cacheKey()
                        ? surface->ChangedSinceBackground()
                        : nullptr;
                if (changed) {
                    const KnownBackground known{surface->Background(), *changed};
                    if (auto palette = EncodePalettePng(image, &known)) bytes = *std::move(palette);
                }
                if (bytes.isEmpty()) bytes = EncodePng(image);
                break;
            }
            case PictureType::Bmp: {
                const QImage image = raster();
                bytes = EncodeBitmap16(image.width(), image.height(), image);
                break;
            }
            case PictureType::Gif: bytes = EncodeBoardGif(raster()); break;
        }
    } catch (const std::exception& e) { return QString::fromLocal8Bit(e.what()); }
    if (bytes.isEmpty())
        return translations::Translate("output", "the %1 picture could not be made")
            .arg(TypeName(type));
    return bytes;
}

WriteResult WritePicture(PictureType type, const Diagram& diagram, const EncodeOptions& options,
                         const QString& path, Replace replace) {
    auto bytes = EncodePicture(type, diagram, options);
    if (!bytes) return {WriteOutcome::NotMade, bytes.error()};
    return WriteFileSafely(path, bytes.value(), replace);
}

}  // namespace output
