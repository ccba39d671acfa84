#include "appearance/IconImages.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace deze::appearance {
namespace {

QByteArray written(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// The format is told from the header, so that only its own reader is loaded, and the image
// decodes as before.
TEST(IconImages, TheFormatComesFromTheHeaderAndTheImageDecodes)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    for (const char* format : { "png", "bmp", "ppm", "pgm", "pbm", "xpm", "xbm", "jpeg" }) {
        SCOPED_TRACE(format);
        const QByteArray bytes = written(image, format);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(imageFormatOf(bytes), QByteArray(format));
        const auto decoded = decodeIconImage(bytes, 16);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->size(), QSize(16, 16));
    }
    const std::pair<QByteArray, QByteArray> headers[] = {
        { QByteArray("GIF89a\x10\x00", 8), "gif" },
        { QByteArray("\0\0\1\0\1\0", 6), "ico" },
        { QByteArray("II*\0", 4), "tiff" },
        { QByteArray("MM\0*", 4), "tiff" },
        { QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), "webp" },
        { QByteArray("icns\0\0\1\0", 8), "icns" },
        { "  /* XPM */\nstatic char* x[] = {", "xpm" },
        { "not an image at all", "" },
        { "", "" },
        { "P7 332", "" },
        { "#define SOMETHING 1\n", "" },
    };
    for (const auto& [bytes, format] : headers)
        EXPECT_EQ(imageFormatOf(bytes), format) << bytes.toStdString();
    EXPECT_FALSE(decodeIconImage("not an image at all", 16).has_value());
}

// An application's icon is drawn at 64 points whatever its pixels: the faded copy covers all of
// them, at the opacity asked for, and keeps the icon's size in points.
TEST(IconImages, AFadedCopyCoversTheWholeIconAtItsOwnRatio)
{
    for (const double ratio : { 0.25, 1.0, 2.0 }) {
        QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
        icon.fill(QColor(255, 0, 0));
        icon.setDevicePixelRatio(ratio);
        const QImage faded = fadedImage(icon, 0.5);
        ASSERT_EQ(faded.size(), icon.size()) << ratio;
        EXPECT_EQ(faded.deviceIndependentSize(), icon.deviceIndependentSize()) << ratio;
        for (const QPoint at : { QPoint(0, 0), QPoint(127, 127), QPoint(100, 20) })
            EXPECT_NEAR(faded.pixelColor(at).alpha(), 128, 1) << ratio << " at " << at.x() << "," << at.y();
    }
    QImage icon(8, 8, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(fadedImage(icon, 1.0).cacheKey(), icon.cacheKey()) << "no copy at full opacity";
    EXPECT_EQ(fadedImage(icon, -3).pixelColor(4, 4).alpha(), 0);
}

// A label shows a pixmap at its pixels over its ratio: whatever ratio the icon was drawn with
// (an application's 64 points, a cached picture's 512 at 128 pixels), the pixmap fills the box
// asked for with the screen's pixels, and a wide picture keeps its shape inside it.
TEST(IconImages, AFittedPixmapFillsItsBoxInPointsWhateverTheIconsOwnRatio)
{
    struct Case {
        QSize pixels;
        double iconRatio;
        QSize points;
        double screenRatio;
        Qt::AspectRatioMode mode;
        QSize shownPixels;
    };
    const Case cases[] = {
        { { 128, 128 }, 0.25, { 30, 30 }, 1, Qt::KeepAspectRatio, { 30, 30 } },
        { { 128, 128 }, 2, { 30, 30 }, 1, Qt::KeepAspectRatio, { 30, 30 } },
        { { 128, 128 }, 2, { 30, 30 }, 2, Qt::KeepAspectRatio, { 60, 60 } },
        { { 512, 512 }, 1, { 24, 24 }, 1.5, Qt::KeepAspectRatio, { 36, 36 } },
        { { 256, 128 }, 4, { 20, 20 }, 1, Qt::KeepAspectRatio, { 20, 10 } },
        { { 256, 128 }, 4, { 20, 20 }, 1, Qt::IgnoreAspectRatio, { 20, 20 } },
        { { 16, 16 }, 1, { 27, 27 }, 1.25, Qt::KeepAspectRatio, { 34, 34 } },
    };
    for (const Case& c : cases) {
        QImage icon(c.pixels, QImage::Format_ARGB32_Premultiplied);
        icon.fill(QColor(20, 90, 200));
        icon.setDevicePixelRatio(c.iconRatio);
        const QPixmap shown = fittedPixmap(icon, c.points, c.screenRatio, c.mode);
        EXPECT_EQ(shown.size(), c.shownPixels) << c.iconRatio << " on " << c.screenRatio;
        EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), c.screenRatio);
        EXPECT_EQ(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(20, 90, 200));
    }
    EXPECT_TRUE(fittedPixmap(QImage(), QSize(30, 30), 1).isNull());
}

} // namespace
} // namespace deze::appearance
