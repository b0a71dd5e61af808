#include "platform/pixel_icon.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace platform {

QImage ReadPicture(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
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
    for (int ratio = 2; ratio <= 4; ++ratio)
        icon.addPixmap(
            picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}

QIcon PictureIcon(const QString& path) {
    const QImage picture = ReadPicture(path);
    if (picture.isNull()) return {};
    return QIcon(QPixmap::fromImage(picture));
}

}  // namespace platform
