#include "exporter/animation.h"

#include "board/diagram.h"
#include "output/board_gif.h"

#include <writegif.h>

#include <algorithm>

namespace exporter {

std::vector<FramePlan> PlanFrames(const records::Game& game, const ExportOptions& options) {
    const int moves = int(game.moves.size());
    const int last = std::min(options.moveTo.value_or(moves), moves);
    const int first = std::min(options.moveFrom, last);
    std::vector<FramePlan> frames;
    for (int k = first; k <= last; ++k) {
        int ms = options.frameDelay;
        if (k == last)
            ms = kLastFrameMilliseconds;
        else if (options.realTime && game.moves[std::size_t(k)].milliseconds)
            ms = std::clamp(*game.moves[std::size_t(k)].milliseconds, kShortestRealFrame,
                            kLongestRealFrame);
        frames.push_back({k, ms});
    }
    return frames;
}

namespace {

QString WriterFailure(int status) {
    return QStringLiteral("the animated GIF could not be made (writegif status %1)").arg(status);
}

}  // namespace

records::Result<QByteArray, QString> EncodeAnimation(const records::Game& game,
                                                     const ExportOptions& options) {
    board::PositionRenderer renderer;
    return EncodeAnimation(renderer, game, options);
}

records::Result<QByteArray, QString> EncodeAnimation(board::PositionRenderer& renderer,
                                                     const records::Game& game,
                                                     const ExportOptions& options) {
    const std::vector<FramePlan> frames = PlanFrames(game, options);
    const QSize size = board::ScaledPictureSize(game.size, options.scale);
    if (size.width() > 65535 || size.height() > 65535)
        return QStringLiteral("the picture is larger than a GIF can be");
    QByteArray bytes;
    output::GifBytes out(bytes);
    const std::array<std::uint8_t, 48> palette = output::BitmapPaletteTable();
    gif::AnimationWriter writer(out, size.width(), size.height(), 4, palette, options.loop);
    // Each frame is the whole picture in the board's 16 colours; the writer keeps only the
    // rectangle that changed from the frame before. At scale 1 the frames follow one another a
    // move at a time, so only the stones that changed are drawn and mapped to the palette again.
    std::vector<std::uint8_t> indices;
    for (const FramePlan& frame : frames) {
        if (options.scale != 1.0) {
            indices = output::PaletteIndices(
                board::RenderDiagram(game, frame.moves, options.draw, options.scale));
        } else if (indices.empty() || frame.moves != renderer.MoveCount() + 1) {
            indices = output::PaletteIndices(renderer.Render(game, frame.moves, options.draw));
        } else {
            const QImage& image = renderer.Advance(game, options.draw);
            output::UpdatePaletteIndices(image, renderer.Changed(), indices);
        }
        if (const int status = writer.AddFrame(indices, frame.milliseconds); status != gif::kDone)
            return WriterFailure(status);
    }
    if (const int status = writer.Finish(); status != gif::kDone) return WriterFailure(status);
    return bytes;
}

}  // namespace exporter
