// The picture box and whole-pixel button pictures. The box shows the surface as it is at its own
// size, the surface averaged when shown smaller without a redraw, and the owner's redraw at the
// device's pixels otherwise, asked once per picture and size.
#include "platform/picture_box.h"
#include "platform/pixel_icon.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A black line across the surface.
void DrawLine(platform::PictureBox& box) {
    box.surface().Line(QPoint(5, 10), QPoint(30, 20), Qt::black);
}

TEST(PictureBox, ShowsTheSurfaceAveragedOrRedrawnAsTheOwnerAsks) {
    platform::PictureBox box(40, 30);
    DrawLine(box);
    EXPECT_EQ(box.ShownPicture(), box.surface().Image());

    // Smaller, without a redraw: the surface averaged to the shown size.
    box.SetShownSize(QSize(20, 15));
    EXPECT_EQ(box.ShownPicture(), box.surface().Image().scaled(20, 15, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));

    // With a redraw that is used at other sizes: asked for the device's pixels, once.
    std::vector<QSize> asked;
    box.SetRedraw([&](QSize device) {
        asked.push_back(device);
        QImage drawn(device, QImage::Format_RGB32);
        drawn.fill(Qt::red);
        return drawn;
    });
    EXPECT_EQ(box.ShownPicture(), box.surface().Image().scaled(20, 15, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
    EXPECT_TRUE(asked.empty()) << "averaged until asked to redraw";
    box.SetRedrawnWhenScaled(true);
    box.SetShownSize(QSize(80, 60));
    const QImage shown = box.ShownPicture();
    EXPECT_EQ(shown.size(), QSize(80, 60));
    EXPECT_EQ(shown.pixel(0, 0), QColor(Qt::red).rgb());
    box.ShownPicture();
    EXPECT_EQ(asked, std::vector<QSize>{QSize(80, 60)});
    // A refresh (the surface drew something new) asks again; so does a new size.
    box.Refresh();
    box.ShownPicture();
    box.SetShownSize(QSize(60, 45));
    box.ShownPicture();
    EXPECT_EQ(asked, (std::vector<QSize>{QSize(80, 60), QSize(80, 60), QSize(60, 45)}));

    // At its own size on a screen of one device pixel to a pixel: the surface itself.
    box.SetShownSize(QSize(40, 30));
    EXPECT_EQ(box.ShownPicture(), box.surface().Image());
    EXPECT_EQ(asked.size(), 3u);
}

TEST(WholePixelIcon, EachPixelBecomesABlockAtWholeRatios) {
    // Opaque, and with a transparent and a half-transparent pixel (a premultiplied pixmap).
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque);
        QImage picture(4, 3, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        picture.setPixel(1, 1, qRgb(255, 0, 0));
        picture.setPixel(2, 0, qRgb(0, 0, 255));
        if (!opaque) {
            picture.setPixel(3, 2, qRgba(0, 0, 0, 0));
            picture.setPixel(0, 2, qRgba(200, 100, 50, 128));
        }
        const QString path = QStringLiteral("%1/icon.png").arg(QDir::tempPath());
        ASSERT_TRUE(picture.save(path));
        const QIcon icon = platform::WholePixelIcon(path);
        const QPixmap natural(path);
        for (const int ratio : {1, 2, 3, 4}) {
            SCOPED_TRACE(ratio);
            const QPixmap shown = icon.pixmap(QSize(4, 3), ratio);
            const QImage device = shown.toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(device.size(), QSize(4 * ratio, 3 * ratio));
            if (opaque) {
                EXPECT_EQ(device, picture.scaled(4 * ratio, 3 * ratio));  // nearest pixel
            }
            // As Qt's own scaling without smoothing makes it, to the pixel.
            QPixmap scaled = natural.scaled(natural.size() * ratio, Qt::IgnoreAspectRatio,
                                            Qt::FastTransformation);
            scaled.setDevicePixelRatio(ratio);
            EXPECT_EQ(shown.toImage(), scaled.toImage());
        }
        QFile::remove(path);
    }
    EXPECT_TRUE(platform::WholePixelIcon(QStringLiteral("/no/such/picture.xpm")).isNull());
}

TEST(ReadPicture, ReadsEachFormatAsQImageDoes) {
    QImage picture(5, 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    picture.setPixel(1, 1, qRgb(255, 0, 0));
    picture.setPixel(3, 2, qRgb(0, 128, 0));
    picture.setPixel(4, 3, qRgba(0, 0, 0, 0));
    for (const char* suffix : {"xpm", "png", "bmp", "ppm"}) {
        SCOPED_TRACE(suffix);
        const QString path = QStringLiteral("%1/picture.%2").arg(QDir::tempPath(), suffix);
        ASSERT_TRUE(picture.save(path));
        const QImage read = platform::ReadPicture(path);
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read, QImage(path));
        const QIcon icon = platform::PictureIcon(path);
        EXPECT_EQ(icon.pixmap(QSize(5, 4), 1).toImage(),
                  QIcon(path).pixmap(QSize(5, 4), 1).toImage());
        QFile::remove(path);
    }
    EXPECT_TRUE(platform::ReadPicture(QStringLiteral("/no/such/picture.xpm")).isNull());
    EXPECT_TRUE(platform::PictureIcon(QStringLiteral("/no/such/picture.xpm")).isNull());
}

TEST(ReadPicture, ReadsAnXpmAsQImageDoesWhateverItsLayout) {
    // Comments, two characters a pixel and a string over two lines, and files Qt's XPM parser
    // refuses or reads in part (a quote in a comment is a string to it, too): whatever QImage
    // makes of each.
    const char* const texts[] = {
        ("/* XPM */\nstatic const char *const x[] = {\n/* columns rows colours chars-per-pixel */\n"
         "\"3 2 3 2\",\n\".. c None\",\n\"bb c #FF0000\",\n\"ab c blue\",\n/* pixels */\n"
         "\"..bbab\",\n\"ab\n..bb\"};\n"),
        ("/* XPM */\n/* a \"comment\" */\nstatic char *x[] = {\"1 1 1 1\", \"a c #000000\", "
         "\"a\"};\n"),
        "/* XPM */\nstatic char *x[] = {\"2 5 1 1\", \"a c #000000\", \"aa\", \"aa\"};\n",
        "/* XPM */\nstatic char *x[] = {\"4 2 1 1\", \"a c #000000\", \"a\", \"aaaaaaaa\"};\n",
        "/* XPM */\nstatic char *x[] = {\"2 1 1 1\", \"a c #00",
        "/* XPM */ static char *x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};\n",
        "not an XPM at all",
    };
    const QString path = QStringLiteral("%1/layout.xpm").arg(QDir::tempPath());
    int read = 0;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        const QImage picture = platform::ReadPicture(path);
        EXPECT_EQ(picture, QImage(path));
        read += !picture.isNull();
    }
    EXPECT_GE(read, 2);
    QFile::remove(path);
}

}  // namespace
