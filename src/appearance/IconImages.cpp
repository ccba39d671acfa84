/*
 * Turns the bytes of an image file into a picture of bounded size, and reshapes finished pictures
 * for display. Bytes are sorted by content, never by file name: SVG goes to its own renderer, HEIF
 * to its own decoder, and the rest to a Qt reader fixed to the format found in the header.
 * Checking follows the same sorting but decodes no pixels, so the two must stay in step. The
 * reshaping functions work on copies and leave the picture passed in as it was; several hand it
 * back unchanged when there is nothing to do.
 */
#include "appearance/IconImages.h"

#include "appearance/HeifImages.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace deze::appearance {

int iconPixelSizeForQuality(int quality)
{
    switch (quality) {
    case 64:
    case 128:
    case 256:
    case 320:
    case 512:
    case 1024:
        return quality;
    // Other values are not rounded to a neighbour: 300 gives 128, not 320.
    default:
        return 128;
    }
}

QByteArray imageFormatOf(const QByteArray& bytes)
{
    // Entries with zero bytes state their length, because a view made from a plain literal ends at
    // the first zero and would match far too much.
    static const std::pair<QByteArrayView, const char*> magics[] = {
        { "\x89PNG\r\n\x1a\n", "png" },
        { "\xff\xd8\xff", "jpeg" },
        { "GIF87a", "gif" },
        { "GIF89a", "gif" },
        { "BM", "bmp" },
        { QByteArrayView("\0\0\1\0", 4), "ico" },
        { "icns", "icns" },
        { "\x8aMNG", "mng" },
        { QByteArrayView("II*\0", 4), "tiff" },
        { QByteArrayView("MM\0*", 4), "tiff" },
    };
    for (const auto& [magic, format] : magics)
        if (bytes.startsWith(magic))
            return format;
    // The four bytes between the two words hold a length that differs from file to file, so they
    // are skipped.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return "webp";
    // Each format has a text and a binary digit, three apart: `P2` and `P5` are both pgm.
    if (bytes.size() > 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6')
        return bytes[1] == '1' || bytes[1] == '4' ? "pbm"
            : bytes[1] == '2' || bytes[1] == '5'  ? "pgm"
                                                  : "ppm";
    // XPM and XBM are C source: the XPM comment, or a #define of the width.
    const QByteArray head = bytes.left(128).trimmed();
    if (head.startsWith("/* XPM */"))
        return "xpm";
    if (head.startsWith("#define") && head.left(64).contains("_width"))
        return "xbm";
    return {};
}

namespace {

// The header's format; a header none of the above names is left to Qt's readers.
QByteArray formatOf(QBuffer& buffer)
{
    const QByteArray known = imageFormatOf(buffer.data());
    // Qt's detection reads from the device, so the buffer must be open before this is called.
    return known.isEmpty() ? QImageReader::imageFormat(&buffer) : known;
}

} // namespace

QString message(const IconImageError& error)
{
    // The generic lambda lets the type of the held reason choose the `message` overload.
    return std::visit([](auto reason) { return message(reason); }, error);
}

std::expected<QImage, ImageDecodeError> decodeIconImage(const QByteArray& bytes, int largestSide)
{
    // A side of 0 or less would give an empty target size; it counts as 1.
    const int side = std::max(largestSide, 1);
    if (looksLikeSvg(bytes)) {
        if (bytes.size() > platform::mostOutsideFileBytes(platform::OutsideFileKind::vectorImage))
            return std::unexpected(ImageDecodeError::tooLarge);
        return renderSvg(bytes, side);
    }
    if (looksLikeHeif(bytes)) {
        auto image = decodeHeifImage(bytes, largestIconImageSide, mostIconImagePixels);
        if (!image)
            return image;
        // For side 256, 4000 by 1000 becomes 256 by 64. A 4000 by 3 strip would round down to a
        // height of 0, which `expandedTo` lifts to 1. The size is used only when the picture is
        // larger than `side`, so small ones are not enlarged.
        const QSize scaled = image->size().scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        if (std::max(image->width(), image->height()) > side)
            *image = image->scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::unexpected(ImageDecodeError::notAnImage);
    const QByteArray format = formatOf(buffer);
    if (format.isEmpty())
        return std::unexpected(ImageDecodeError::notAnImage);
    // Qt's detection can still name SVG where the first test did not; those bytes also go to the
    // program's own renderer.
    if (format.startsWith("svg"))
        return renderSvg(bytes, side);
    // The format is fixed from here on: no other reader (the SVG one least) gets the bytes.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    // The size comes from the header, before memory for the pixels is taken. A reader that cannot
    // tell it in advance gives an invalid size, and the file is refused.
    const QSize size = reader.size();
    if (!size.isValid())
        return std::unexpected(ImageDecodeError::notAnImage);
    // The product is taken in 64 bits: 50000 by 50000 is 2.5 billion, more than an int holds. The
    // limits apply to the size in the file, even when a small `side` is asked for.
    if (size.width() > largestIconImageSide || size.height() > largestIconImageSide
        || qint64(size.width()) * size.height() > mostIconImagePixels)
        return std::unexpected(ImageDecodeError::tooManyPixels);
    const bool larger = std::max(size.width(), size.height()) > side;
    const QSize scaled = size.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // JPEG's reader scales while it decodes and is asked to. The others that take a size decode
    // whole and scale in the picture's own depth, which for a 16-bit PNG of 4096 pixels held
    // twice its 128 MB: they decode whole here, and the picture is scaled in 8 bits a channel.
    if (larger && format == "jpeg")
        reader.setScaledSize(scaled);
    QImage image = reader.read();
    if (image.isNull())
        return std::unexpected(ImageDecodeError::notAnImage);
    // A JPEG the reader already scaled has the target size and skips this step. Palette and 16-bit
    // pictures are brought to 32 bits a pixel first, with alpha kept where there is any.
    if (image.size() != scaled && larger) {
        if (image.depth() != 32)
            image.convertTo(
                image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

// Passing means that the kind is known and, where tested here, that the size is within the limits;
// damaged pixel data shows up only in `decodeIconImage`.
std::expected<void, ImageDecodeError> checkIconImage(const QByteArray& bytes)
{
    if (looksLikeSvg(bytes)) {
        if (bytes.size() > platform::mostOutsideFileBytes(platform::OutsideFileKind::vectorImage))
            return std::unexpected(ImageDecodeError::tooLarge);
        // The rewritten SVG is thrown away; only whether the rewriting succeeds matters.
        if (auto rewritten = selfContainedSvg(bytes); !rewritten)
            return std::unexpected(rewritten.error());
        return {};
    }
    // HEIF's own reader checks its sizes before it decodes.
    if (looksLikeHeif(bytes))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::unexpected(ImageDecodeError::notAnImage);
    const QByteArray format = formatOf(buffer);
    if (format.isEmpty())
        return std::unexpected(ImageDecodeError::notAnImage);
    if (format.startsWith("svg")) {
        if (auto rewritten = selfContainedSvg(bytes); !rewritten)
            return std::unexpected(rewritten.error());
        return {};
    }
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // `isValid` accepts a width or height of 0, so `isEmpty` is asked as well.
    if (!size.isValid() || size.isEmpty())
        return std::unexpected(ImageDecodeError::notAnImage);
    if (size.width() > largestIconImageSide || size.height() > largestIconImageSide
        || qint64(size.width()) * size.height() > mostIconImagePixels)
        return std::unexpected(ImageDecodeError::tooManyPixels);
    return {};
}

std::expected<void, IconImageError> checkIconImageFile(const QString& path, platform::FileLinks links)
{
    const auto contents = platform::readOutsideFile(path, platform::OutsideFileKind::rasterImage, links);
    if (!contents)
        return std::unexpected(contents.error());
    if (auto checked = checkIconImage(contents->bytes); !checked)
        return std::unexpected(checked.error());
    return {};
}

std::expected<QImage, IconImageError> readIconImageFile(
    const QString& path, int largestSide, platform::FileLinks links)
{
    const auto contents = platform::readOutsideFile(path, platform::OutsideFileKind::rasterImage, links);
    if (!contents)
        return std::unexpected(contents.error());
    return decodeIconFile(contents->bytes, largestSide);
}

// The limit is tested here before `decodeIconImage` tests it again, so an SVG that is too large is
// reported as a file error rather than a decoding error.
std::expected<QImage, IconImageError> decodeIconFile(const QByteArray& bytes, int largestSide)
{
    // Read with the larger limit of bitmaps; a vector file has a smaller one.
    if (looksLikeSvg(bytes)
        && bytes.size() > platform::mostOutsideFileBytes(platform::OutsideFileKind::vectorImage))
        return std::unexpected(platform::OutsideFileError::tooLarge);
    auto image = decodeIconImage(bytes, largestSide);
    // The two functions have different error types, so the reason is wrapped anew instead of
    // returning `image` itself.
    if (!image)
        return std::unexpected(image.error());
    return std::move(*image);
}

// Scales and centres an icon by its visible part, so that icons with different margins look
// equally large. The picture is first drawn at 256 by 256 to find the box of pixels more than half
// opaque, then drawn again so that the box's longer side takes 61 of 64 points. Both drawings
// stretch a picture that is not square in the same way, so the box measured in the first holds for
// the second.
QImage normalizedPackIconImage(const QImage& image)
{
    if (image.isNull())
        return image;
    constexpr int side = 256;
    QImage buffer(side, side, QImage::Format_RGBA8888_Premultiplied);
    if (buffer.isNull())
        return image;
    buffer.fill(Qt::transparent);
    {
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, side, side), image);
    }
    // The bounds start inside out, so the first visible pixel sets all four; `maxX` still at -1
    // means none was found.
    int minX = side, minY = side, maxX = -1, maxY = -1;
    for (int y = 0; y < side; ++y) {
        // This format stores bytes in the order R, G, B, A on any machine, so alpha is the fourth
        // byte of a pixel.
        const uchar* line = buffer.constScanLine(y);
        for (int x = 0; x < side; ++x)
            if (line[x * 4 + 3] > 127) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    if (maxX < 0)
        return image;
    const double extent = std::max(maxX - minX + 1, maxY - minY + 1);
    const double scale = 61.0 / extent;
    // The output follows the source between 64 and 512 pixels: 40 gives 64, 1000 gives 512. With
    // the ratio n / 64, everything below is drawn in a square of 64 points whatever n is.
    const int n = std::clamp(std::max(image.width(), image.height()), 64, 512);
    QImage output(n, n, QImage::Format_RGBA8888_Premultiplied);
    if (output.isNull())
        return image;
    output.fill(Qt::transparent);
    output.setDevicePixelRatio(n / 64.0);
    {
        QPainter painter(&output);
        if (!painter.isActive())
            return image;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Rows count from the top here, so the same centring works on both axes.
        const double x = 32 - ((minX + maxX + 1) / 2.0) * scale;
        // A box from 64 to 191 on both axes has extent 128 and centre 128. The scale is 61 / 128,
        // so x and y are 32 - 61 = -29, the picture is drawn 122 points wide, and the box lands
        // from 1.5 to 62.5.
        const double y = 32 - ((minY + maxY + 1) / 2.0) * scale;
        painter.drawImage(QRectF(x, y, side * scale, side * scale), image);
    }
    return output;
}

QImage grayscaleImage(const QImage& image)
{
    if (image.isNull())
        return image;
    // This format matches the layout of QRgb, which the cast of each line below relies on, and its
    // colours are not multiplied by alpha.
    QImage gray = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            const QRgb p = line[x];
            // Saturation 0 keeps the Rec. 709 luminance.
            const int l = qBound(0, qRound(0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p)), 255);
            // Pure red gives 54 and pure green 182; alpha stays as it was.
            line[x] = qRgba(l, l, l, qAlpha(p));
        }
    }
    gray.setDevicePixelRatio(image.devicePixelRatio());
    return gray;
}

QImage fadedImage(const QImage& image, double opacity)
{
    if (image.isNull() || opacity >= 1.0)
        return image;
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Drawn at a point, the source covers its size in points: the copy must have as many.
    out.setDevicePixelRatio(image.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // An opacity below 0 counts as 0 and gives a fully transparent picture of the same size.
    painter.setOpacity(std::max(opacity, 0.0));
    painter.drawImage(QPointF(0, 0), image);
    return out;
}

// Never enlarges, and stops while both sides still cover `pixels`: 1000 by 300 for 100 by 100 ends
// at 500 by 150, as 75 would be too low. The result is therefore often larger than asked. `pixels`
// must be at least 1 each way; at 0 by 0 the condition would stay true for ever.
QImage halvedToCover(const QImage& image, QSize pixels)
{
    QImage step = image;
    while (step.width() / 2 >= pixels.width() && step.height() / 2 >= pixels.height())
        step = step.scaled(
            step.width() / 2, step.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return step;
}

QPixmap fittedPixmap(const QImage& image, QSize points, qreal ratio, Qt::AspectRatioMode mode)
{
    if (image.isNull() || points.isEmpty())
        return {};
    // Written as a negation so that NaN is caught along with 0 and negative ratios.
    if (!(ratio > 0))
        ratio = 1;
    // Rounded up so the points are fully covered: 33 points at ratio 1.5 are 49.5, so 50 pixels.
    // When `mode` keeps the proportions, one side of the pixmap can differ from `points`.
    const QSize pixels(qCeil(points.width() * ratio), qCeil(points.height() * ratio));
    QImage scaled = image.scaled(pixels, mode, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(scaled));
}

} // namespace deze::appearance
