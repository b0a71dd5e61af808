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

// A picture of `width` x `height` with a 4-pixel black frame and a dark block inside.
QImage FramedPicture(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, width, 4, Qt::black);
    p.fillRect(0, 0, 4, height, Qt::black);
    p.fillRect(width - 4, 0, 4, height, Qt::black);
    p.fillRect(0, height - 4, width, 4, Qt::black);
    p.fillRect(width / 4, height / 3, width / 5, height / 6, Qt::black);
    return img;
}

// The box around the dark pixels of `img`.
QRect DarkBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// A picture wider than the printable width is scaled down to it, proportions kept; one that fits
// prints at its natural size as before. The page is rendered at 96 dpi by poppler.
TEST(PrintPicture, APictureWiderThanThePrintableAreaIsScaledDownToItsWidth) {
    struct Case {
        QPageSize page;
        QSize picture;
        QRect printed;  // where the picture lands on the page at 96 dpi
    };
    // A6 is 397 x 559 pixels at 96 dpi; margins of 0.25 inch leave 349 x 511 from (24, 24).
    // A4 (794 x 1123) holds the 26 x 26 board's 645 pixels at their natural size.
    const Case cases[] = {
        {QPageSize(QPageSize::A6), {645, 645}, {24, 24, 349, 349}},
        {QPageSize(QPageSize::A6), {645, 141}, {24, 24, 349, 76}},
        {QPageSize(QPageSize::A6), {141, 645}, {24, 24, 112, 511}},  // taller than the page
        {QPageSize(QPageSize::A4), {645, 645}, {24, 24, 645, 645}},
        {QPageSize(QPageSize::A6), {333, 333}, {24, 24, 333, 333}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.page.name().toStdString() << " " << c.picture.width()
                                          << " x " << c.picture.height());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(c.page);
        printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
        const QImage picture = FramedPicture(c.picture.width(), c.picture.height());
        ASSERT_TRUE(platform::PrintPicture(printer, picture));

        // The printer gets every pixel of the picture, whatever its printed size.
        const QStringList images =
            RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                .value_or(QString())
                .split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(images.size(), 3);
        const QStringList fields = images[2].simplified().split(' ');
        EXPECT_EQ(fields.value(3), QString::number(c.picture.width()));
        EXPECT_EQ(fields.value(4), QString::number(c.picture.height()));

        ASSERT_TRUE(
            RunTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))}));
        const QImage page =
            QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        // The frame lands where the printable area says, to a pixel of rounding.
        const QRect box = DarkBox(page);
        EXPECT_NEAR(box.left(), c.printed.left(), 1);
        EXPECT_NEAR(box.top(), c.printed.top(), 1);
        EXPECT_NEAR(box.width(), c.printed.width(), 1);
        EXPECT_NEAR(box.height(), c.printed.height(), 1);
        // And it is the picture, shrunk: close to Qt's own smooth scaling of it.
        const QImage expected =
            picture.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(MeanDifference(expected, page, box.topLeft()), 12.0);
    }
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
