#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace deze::appearance {

// Images named by manifests and packs travel between users: the size is read from the header
// first and an absurd one is refused before any pixel is decoded (Qt's own allocation limit
// stays on as well). Such an image counts as not readable.
inline constexpr int largestIconImageSide = 8192;
inline constexpr qint64 mostIconImagePixels = 40'000'000;

std::optional<QImage> readIconImageFile(const QString& path);

// A pack's theme icon redrawn so that its visible part (alpha above 127) spans 61 of 64 points
// along its longer side, centred; the image itself where nothing is visible or a step fails.
QImage normalizedPackIconImage(const QImage& image);

} // namespace deze::appearance
