#include "exporter/pictures.h"

#include "board/diagram.h"
#include "board/geometry.h"
#include "exporter/animation.h"
#include "exporter/svg_writer.h"
#include "output/bitmap.h"
#include "output/board_gif.h"
#include "output/palette_png.h"
#include "platform/modules.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <exception>

namespace exporter {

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
    if (auto palette = output::EncodePalettePng(image)) return *std::move(palette);
    return Png(image);
}

records::Result<QByteArray, QString> EncodeSvg(const records::Game& game, int moveCount,
                                               const board::DrawOptions& draw, double scale) {
    // Loaded once for the run, by whichever thread comes first.
    static const platform::ModuleFunction writer =
        platform::LoadModuleFunction(QLatin1String(kSvgWriterModule), kSvgWriterEntry);
    if (!writer.address)
        return QStringLiteral("the SVG writer could not be loaded (%1)").arg(writer.problem);
    const SvgRequest request{&game,       moveCount, &draw, scale, NominalSize(game.size, scale),
                             kDotsPerInch};
    QByteArray bytes;
    if (!reinterpret_cast<SvgWriterEntry>(writer.address)(request, bytes) || bytes.isEmpty())
        return QStringLiteral("the svg picture could not be made");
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

int ShownMoves(const records::Game& game, const ExportOptions& options) {
    const int moves = int(game.moves.size());
    return options.move ? std::min(*options.move, moves) : moves;
}

namespace {

records::Result<QByteArray, QString> Encode(board::PositionRenderer& renderer,
                                            const records::Game& game, int moveCount,
                                            const board::DrawOptions& draw,
                                            const ExportOptions& options) {
    QByteArray bytes;
    switch (options.type) {
        case PictureType::Svg: return EncodeSvg(game, moveCount, draw, options.scale);
        case PictureType::Pdf: bytes = EncodePdf(game, moveCount, draw, options.scale); break;
        case PictureType::Png:
            bytes = EncodePng(board::RenderDiagram(renderer, game, moveCount, draw, options.scale));
            break;
        case PictureType::Bmp: {
            const QImage image =
                board::RenderDiagram(renderer, game, moveCount, draw, options.scale);
            bytes = output::EncodeBitmap16(image.width(), image.height(), image);
            break;
        }
        case PictureType::Gif:
            bytes = output::EncodeBoardGif(
                board::RenderDiagram(renderer, game, moveCount, draw, options.scale));
            break;
    }
    if (bytes.isEmpty())
        return QStringLiteral("the %1 picture could not be made").arg(TypeName(options.type));
    return bytes;
}

}  // namespace

records::Result<std::vector<Picture>, QString> MakePictures(const records::Game& game,
                                                            const ExportOptions& options) {
    board::PositionRenderer renderer;
    return MakePictures(renderer, game, options);
}

records::Result<std::vector<Picture>, QString> MakePictures(board::PositionRenderer& renderer,
                                                            const records::Game& game,
                                                            const ExportOptions& options) {
    if (!board::IsDrawableSize(game.size))
        return QStringLiteral("its board of %1 x %2 cannot be drawn (%3 to %4 lines a side)")
            .arg(game.size.columns)
            .arg(game.size.rows)
            .arg(board::kMinLines)
            .arg(board::kMaxLines);
    std::vector<Picture> pictures;
    try {
        if (options.animate) {
            auto gif = EncodeAnimation(renderer, game, options);
            if (!gif) return gif.error();
            pictures.push_back({QString(), std::move(gif).value()});
            return pictures;
        }
        if (options.thumbnailSize > 0) {
            const QSize base = board::Geometry(game.size).PictureSize();
            const double scale =
                double(options.thumbnailSize) / std::max(base.width(), base.height());
            ExportOptions thumb = options;
            thumb.scale = scale;
            auto bytes = Encode(renderer, game, ShownMoves(game, options), options.draw, thumb);
            if (!bytes) return bytes.error();
            pictures.push_back({QString(), std::move(bytes).value()});
            return pictures;
        }
        const int shown = ShownMoves(game, options);
        if (options.movesPerDiagram <= 0) {
            auto bytes = Encode(renderer, game, shown, options.draw, options);
            if (!bytes) return bytes.error();
            pictures.push_back({QString(), std::move(bytes).value()});
            return pictures;
        }
        // A series: diagram j shows moves up to j x M, numbering its own M moves from 1.
        const int m = options.movesPerDiagram;
        const int count = std::max(1, (shown + m - 1) / m);
        for (int j = 1; j <= count; ++j) {
            board::DrawOptions draw = options.draw;
            draw.numberFrom = (j - 1) * m + 1;
            auto bytes = Encode(renderer, game, std::min(j * m, shown), draw, options);
            if (!bytes) return bytes.error();
            pictures.push_back({QStringLiteral("-%1").arg(j), std::move(bytes).value()});
        }
        return pictures;
    } catch (const std::exception& e) { return QString::fromLocal8Bit(e.what()); }
}

}  // namespace exporter
