#include "platform/pixel_icon.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

// The strings of an XPM file in order, as Qt's XPM reader takes them from a file: the text
// between each pair of double quotes after the first line (from `from`), whatever surrounds
// them (a quote in a comment counts too), with no escapes. Each closing quote in `text` becomes
// the string's end, so the strings point into `text`.
std::vector<const char*> XpmStrings(QByteArray& text, qsizetype from) {
    std::vector<const char*> strings;
    char* data = text.data();
    for (qsizetype open = text.indexOf('"', from); open >= 0;) {
        const qsizetype close = text.indexOf('"', open + 1);
        if (close < 0) break;
        data[close] = '\0';
        strings.push_back(data + open + 1);
        open = text.indexOf('"', close + 1);
    }
    return strings;
}

// An XPM file read by Qt's XPM parser as an array of strings: the same parser QImageReader's XPM
// handler runs, without the reader, which makes Qt's image plugin loader look through every
// plugin's metadata the first time any picture is read. A null picture when the file cannot be
// read; nothing when its text is not laid out as an array of strings the parser can take whole.
std::optional<QImage> ReadXpm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QImage();
    QByteArray text = file.readAll();
    const qsizetype firstLineEnd = text.indexOf('\n');
    if (firstLineEnd < 0 || text.first(firstLineEnd).trimmed() != "/* XPM */") return std::nullopt;
    const std::vector<const char*> strings = XpmStrings(text, firstLineEnd);
    // The header's row count and colour count say how many strings the parser will read.
    int columns = 0, rows = 0, colours = 0, perPixel = 0;
    if (strings.empty() ||
        std::sscanf(strings.front(), "%d %d %d %d", &columns, &rows, &colours, &perPixel) != 4 ||
        rows < 0 || colours < 0 || static_cast<qsizetype>(strings.size()) < 1 + colours + rows)
        return std::nullopt;
    return QImage(strings.data());
}

// `picture`, of 32-bit pixels, with each pixel made a block of `ratio` x `ratio`, as
// QPixmap::scaled makes it by a whole ratio without smoothing. Each row is made once and copied
// to the rows below it.
QPixmap Blocks(const QImage& picture, int ratio) {
    QImage scaled(picture.size() * ratio, picture.format());
    const auto rowBytes = static_cast<size_t>(scaled.bytesPerLine());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const quint32*>(picture.constScanLine(y));
        auto* first = reinterpret_cast<quint32*>(scaled.scanLine(y * ratio));
        quint32* to = first;
        for (int x = 0; x < picture.width(); ++x)
            for (int copy = 0; copy < ratio; ++copy) *to++ = from[x];
        for (int copy = 1; copy < ratio; ++copy)
            std::memcpy(scaled.scanLine(y * ratio + copy), first, rowBytes);
    }
    return QPixmap::fromImage(std::move(scaled));
}

}  // namespace

QImage ReadPicture(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "xpm") {
        if (std::optional<QImage> picture = ReadXpm(path)) return *std::move(picture);
    }
    QImageReader reader(path);
    if (suffix == "xpm" || suffix == "png" || suffix == "bmp") {
        reader.setFormat(suffix);
        reader.setAutoDetectImageFormat(false);
    }
    return reader.read();
}

QIcon WholePixelIcon(const QString& path) {
    const QPixmap picture = QPixmap::fromImage(ReadPicture(path));
    QIcon icon;
    if (picture.isNull()) return icon;
    icon.addPixmap(picture);
    // In the pixmap's own format when its pixels are 32-bit (as a pixmap's are on a screen of
    // 24 or 32 bits): copied, not painted.
    const QImage pixels = picture.toImage();
    const bool copied = pixels.depth() == 32;
    for (int ratio = 2; ratio <= 4; ++ratio)
        icon.addPixmap(copied ? Blocks(pixels, ratio)
                              : picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation));
    return icon;
}

QIcon PictureIcon(const QString& path) {
    const QImage picture = ReadPicture(path);
    if (picture.isNull()) return {};
    return QIcon(QPixmap::fromImage(picture));
}

}  // namespace platform
