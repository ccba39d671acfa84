#pragma once

#include "appearance/VectorImages.h"
#include "platform/OutsideFiles.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <expected>
#include <variant>

namespace deze::appearance {

// Images named by manifests and packs travel between users: the size is read from the header
// first and an absurd one is refused before any pixel is decoded (Qt's own allocation limit
// stays on as well). Such an image counts as not readable.
inline constexpr int largestIconImageSide = 8192;
inline constexpr qint64 mostIconImagePixels = 4096 * 4096;
// The longest side an image is decoded at, after its use: no more is ever drawn. An application's
// icon is read at the pixel size icons are drawn at.
inline constexpr int largestThemeIconSide = 512;
inline constexpr int largestBackgroundSide = 4096;
// Files named by the user for the Quickly Launch row: no icon is drawn larger.
inline constexpr int largestIconPixelSize = 1024;
// The pixel size application icons are drawn at for an icon quality setting (128 for one that is
// not offered).
int iconPixelSizeForQuality(int quality);

using IconImageError = std::variant<platform::OutsideFileError, ImageDecodeError>;
QString message(const IconImageError& error);

// The image the bytes hold, scaled down while it is read to at most `largestSide` pixels along
// its longer side (a vector image is drawn at that size). SVG text is only ever read as a
// self-contained document, whatever the file's name.
std::expected<QImage, ImageDecodeError> decodeIconImage(const QByteArray& bytes, int largestSide);
// The same for the whole contents of a file, with the size limit of its kind.
std::expected<QImage, IconImageError> decodeIconFile(const QByteArray& bytes, int largestSide);
// The same for a file, read through the outside-file door.
std::expected<QImage, IconImageError> readIconImageFile(
    const QString& path, int largestSide, platform::FileLinks links = platform::FileLinks::follow);

// Whether the bytes hold an image the decoders above would read, told from its header alone: a
// format and a size within the caps (no pixel is decoded), or an SVG document under the limit of
// its kind that stays whole once rewritten to name nothing outside itself.
std::expected<void, ImageDecodeError> checkIconImage(const QByteArray& bytes);
// The same for a file, read through the outside-file door.
std::expected<void, IconImageError> checkIconImageFile(
    const QString& path, platform::FileLinks links = platform::FileLinks::follow);

// The Qt image format the bytes' header names ("png", "jpeg", "xpm" …), told from its
// magic bytes without asking every image plugin, which would load them all; empty when none is
// known.
QByteArray imageFormatOf(const QByteArray& bytes);

// A pack's theme icon redrawn so that its visible part (alpha above 127) spans 61 of 64 points
// along its longer side, centred; the image itself where nothing is visible or a step fails.
QImage normalizedPackIconImage(const QImage& image);

// A grayscale copy with the same size in points; the image itself when no copy can be made.
QImage grayscaleImage(const QImage& image);

// A copy drawn at `opacity` (clamped to 0…1) with the same size in points; the image itself at
// full opacity.
QImage fadedImage(const QImage& image, double opacity);

// The image halved (smoothly, one step at a time) while that stays at or above `pixels` both ways;
// the image itself when no halving is made. A box no larger than the result shrinks from it to
// the same pixels as from the image.
QImage halvedToCover(const QImage& image, QSize pixels);

// The image fitted into a box of `points`, as a pixmap of the pixels a screen of `ratio` shows
// there. Icons carry a pixel ratio of their own (an application's is drawn at 64 points, a
// cached 512-pixel picture at 512) and QImage::scaled keeps it, so a scaled copy handed to a
// label as it is shows at another size than asked, or cut.
QPixmap fittedPixmap(
    const QImage& image, QSize points, qreal ratio, Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

} // namespace deze::appearance
