// Printing a picture, checked on a PDF printer with poppler's tools as the independent reader.
#include "platform/printing.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

QImage Picture() {
    // A 381 x 381 picture with a frame and a few marks, so a shift or a stretch shows.
    QImage img(381, 381, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, 381, 4, Qt::black);
    p.fillRect(0, 0, 4, 381, Qt::black);
    p.fillRect(377, 0, 4, 381, Qt::black);
    p.fillRect(0, 377, 381, 4, Qt::black);
    p.fillRect(100, 150, 80, 40, Qt::black);
    p.fillRect(250, 60, 30, 200, QColor(0, 0, 128));
    return img;
}

// The tool's output, or nothing when it failed.
std::optional<QString> RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Mean absolute difference per channel between `a` and the same-sized region of `b` at `at`.
double MeanDifference(const QImage& a, const QImage& b, QPoint at) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(at.x() + x, at.y() + y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

TEST(PrintPicture, OnePageWithThePictureAtItsNaturalSizeAtTheTopLeftOfThePrintableArea) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Margins of 0.5 and 1 inch: the printable area starts 48 and 96 pixels in at 96 dpi.
    printer.setPageMargins(QMarginsF(36, 72, 36, 36), QPageLayout::Point);
    const QImage picture = Picture();
    ASSERT_TRUE(platform::PrintPicture(printer, picture));

    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) could not read the PDF";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    // The picture itself goes to the printer once, at its own 381 x 381 pixels.
    const QStringList images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .value_or(QString())
                                   .split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(images.size(), 3);  // two heading lines and one image
    const QStringList fields = images[2].simplified().split(' ');
    EXPECT_EQ(fields.value(3), QStringLiteral("381"));
    EXPECT_EQ(fields.value(4), QStringLiteral("381"));

    // Rendered at 96 dpi the page shows the picture pixel for pixel at the margins' corner.
    ASSERT_TRUE(
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(794, 1123));  // A4 at 96 dpi
    EXPECT_LT(MeanDifference(picture, page.convertToFormat(QImage::Format_RGB32), QPoint(48, 96)),
              2.0);
    // Nothing beyond the picture: white right of it and below it.
    const QImage blank(20, 20, QImage::Format_RGB32);
    QImage white = blank;
    white.fill(Qt::white);
    EXPECT_LT(
        MeanDifference(white, page.convertToFormat(QImage::Format_RGB32), QPoint(48 + 383, 300)),
        1.0);
    EXPECT_LT(
        MeanDifference(white, page.convertToFormat(QImage::Format_RGB32), QPoint(200, 96 + 383)),
        1.0);
}

TEST(PrintPicture, NoPictureIsAQuietFailure) {
    QTemporaryDir dir;
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.filePath(QStringLiteral("x.pdf")));
    EXPECT_FALSE(platform::PrintPicture(pdf, QImage()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

}  // namespace
