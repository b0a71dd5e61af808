#pragma once

class QImage;

namespace platform {

// Replaces everything on the system clipboard with `image` (offered as PNG, BMP and the other
// image formats Qt knows). False when the program has no clipboard to put it on.
bool SetClipboardImage(const QImage& image);

}  // namespace platform
