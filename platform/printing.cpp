#include "platform/printing.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

bool PrintPicture(QPrinter& printer, const QImage& picture) {
    if (picture.isNull() || !printer.isValid()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter's origin is the top-left corner of the printable area.
    const double scale = double(printer.resolution()) / kScreenDotsPerInch;
    QSizeF size(picture.width() * scale, picture.height() * scale);
    // A picture wider or taller than the printable area is made just small enough to fit it.
    const QSizeF printable = printer.pageRect(QPrinter::DevicePixel).size();
    if (printable.width() > 0 && printable.height() > 0 &&
        (size.width() > printable.width() || size.height() > printable.height()))
        size.scale(printable, Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, 0), size), picture);
    return painter.end();
}

bool PrintPictureOnDefaultPrinter(const QImage& picture) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Stonetrace"));
    return PrintPicture(printer, picture);
}

}  // namespace platform
