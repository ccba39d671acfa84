#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze::appearance {

// The ways a picked artwork becomes a background of the exact size the system draws, in the
// order the user is offered them.
enum class BackgroundImageFit { stretch, shrink, fullImage, crop };

QString title(BackgroundImageFit fit);
const QStringList& backgroundImageFitTitles();
// A title that names none of them counts as stretch.
BackgroundImageFit backgroundImageFitFromTitle(const QString& title);

inline constexpr QSizeF startMenuBackgroundSize { 780, 1048 };
inline constexpr QSizeF taskbarBackgroundSize { 3840, 68 };
// The chosen file's size, in bytes: 1 to 16 MB inclusive.
inline constexpr qint64 largestBackgroundFileBytes = qint64(16) * 1024 * 1024;

// Where the artwork of `source` size is drawn on a canvas of `target` size; a source with no
// area counts as the target's size.
QRectF fittedDrawRect(QSizeF source, BackgroundImageFit fit, QSizeF target);
// The artwork drawn into a new transparent canvas of `width` × `height` (rounded, at least 1
// pixel each way); nothing when no canvas can be made.
std::optional<QImage> renderFittedImage(
    const QImage& image, BackgroundImageFit fit, double width, double height);

} // namespace deze::appearance
