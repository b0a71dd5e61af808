#include "exporter/pictures.h"

#include "board/geometry.h"
#include "exporter/animation.h"
#include "exporter/lines.h"
#include "output/encode.h"
#include "translations/translate.h"

#include <algorithm>
#include <exception>

namespace exporter {

records::Result<std::vector<ExportedLine>, QString> LinesToExport(const SourceGame& source,
                                                                  const ExportOptions& options) {
    const std::size_t count = source.tree ? source.tree->LineCount() : 1;
    auto wanted = LinesWanted(count, options.line, options.allLines);
    if (!wanted) return wanted.error();
    std::vector<ExportedLine> lines;
    for (const std::size_t n : wanted.value())
        // The main line is the game as read; the others come from the tree.
        lines.push_back({n == 1 ? source.game : *records::GameAlongLine(*source.tree, n),
                         options.allLines ? LineSuffix(n) : QString()});
    return lines;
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
    return output::EncodePicture(options.type,
                                 {game, moveCount, DrawOptionsAt(game, moveCount, draw, options)},
                                 {.scale = options.scale, .renderer = &renderer});
}

}  // namespace

board::DrawOptions DrawOptionsAt(const records::Game& game, int moveCount,
                                 const board::DrawOptions& draw, const ExportOptions& options) {
    if (!options.marks.forbidden && !options.marks.winningLine) return draw;
    return board::WithRuleMarks(draw, game, moveCount, board::RuleForMarks(game, options.rule),
                                options.marks);
}

records::Result<std::vector<Picture>, QString> MakePictures(const records::Game& game,
                                                            const ExportOptions& options,
                                                            const std::atomic<bool>* stop) {
    board::PositionRenderer renderer;
    return MakePictures(renderer, game, options, stop);
}

records::Result<std::vector<Picture>, QString> MakePictures(board::PositionRenderer& renderer,
                                                            const records::Game& game,
                                                            const ExportOptions& options,
                                                            const std::atomic<bool>* stop) {
    if (!board::IsDrawableSize(game.size))
        return translations::Translate(
                   "exporter", "its board of %1 x %2 cannot be drawn (%3 to %4 lines a side)")
            .arg(game.size.columns)
            .arg(game.size.rows)
            .arg(board::kMinLines)
            .arg(board::kMaxLines);
    std::vector<Picture> pictures;
    try {
        if (options.animate) {
            auto gif = EncodeAnimation(renderer, game, options, stop);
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
            if (stop && stop->load()) return QString();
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
