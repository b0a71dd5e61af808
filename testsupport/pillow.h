#pragma once
// Decodes a picture file with Pillow (Debian's Python), an independent reader of what we write.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>

namespace output::testing {

struct Decoded {
    bool ok = false;
    QString format;  // "BMP", "GIF"
    QString mode;    // "P" for a palette picture
    int paletteColours = 0;
    QImage image;  // RGB32
    QString error;
};

inline Decoded DecodeWithPillow(const QString& path) {
    static const char* const kScript = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
im.load()
pal = im.palette.colors if im.palette is not None else {}
head = f"{im.format} {im.mode} {im.size[0]} {im.size[1]} {len(pal)}\n"
sys.stdout.buffer.write(head.encode())
sys.stdout.buffer.write(im.convert("RGB").tobytes())
)";
    QProcess python;
    python.start(QStringLiteral(STONETRACE_PYTHON),
                 {QStringLiteral("-c"), QString::fromLatin1(kScript), path});
    Decoded d;
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        d.error = QString::fromLocal8Bit(python.readAllStandardError());
        return d;
    }
    const QByteArray out = python.readAllStandardOutput();
    const qsizetype nl = out.indexOf('\n');
    const QList<QByteArray> head = out.left(nl).split(' ');
    if (head.size() != 5) return d;
    d.format = QString::fromLatin1(head[0]);
    d.mode = QString::fromLatin1(head[1]);
    const int w = head[2].toInt(), h = head[3].toInt();
    d.paletteColours = head[4].toInt();
    const QByteArray rgb = out.mid(nl + 1);
    if (rgb.size() != qsizetype(w) * h * 3) return d;
    d.image = QImage(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(rgb.constData()) +
                            (qsizetype(y) * w + x) * 3;
            d.image.setPixel(x, y, qRgb(p[0], p[1], p[2]));
        }
    d.ok = true;
    return d;
}

}  // namespace output::testing
