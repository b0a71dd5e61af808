#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace platform {

bool SetClipboardImage(const QImage& image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || image.isNull()) return false;
    // One new set of data replaces whatever formats the clipboard held before.
    clipboard->setImage(image, QClipboard::Clipboard);
    return true;
}

}  // namespace platform
