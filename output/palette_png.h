#pragma once
// A picture of few colours as a palette PNG: its colours as the colour table (in the order they
// first appear, top row first), each pixel as an index of 1, 2, 4 or 8 bits, the fewest that
// hold them all, rows unfiltered and deflated quickly. A reader decodes the picture's exact
// colours; the board's picture (two to four colours) packs into a quarter of the bytes an
// 8-bit table needs, which is what makes it quick to write.

#include "platform/changed_blocks.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace output {

// What is known of a picture before it is read: it is `background` (of its size) but in the
// blocks `changed` marks. A drawing surface knows this of its image (platform::Surface).
struct KnownBackground {
    const QImage& background;
    const platform::ChangedBlocks& changed;
};

// The PNG file of `image` (alpha is dropped: every colour is opaque), with a pHYs chunk for its
// dots per metre when it has them. Nothing when the picture has more than 256 colours or no
// pixels. With `known`, the background's packed rows are kept (for the thread, a few backgrounds
// at a time) and only the changed blocks are read and packed again; the file is the same bytes
// as without it.
std::optional<QByteArray> EncodePalettePng(const QImage& image,
                                           const KnownBackground* known = nullptr);

}  // namespace output
