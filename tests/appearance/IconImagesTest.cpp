#include "appearance/IconImages.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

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

} // namespace
} // namespace deze::appearance
