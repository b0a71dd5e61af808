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
    painter.drawImage(QRectF(0, 0, picture.width() * scale, picture.height() * scale), picture);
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
