#include "exporter/animation.h"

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

records::Result<QByteArray, QString> EncodeAnimation(const records::Game&, const ExportOptions&) {
    return QStringLiteral("animated GIFs cannot be made yet");
}

}  // namespace exporter
