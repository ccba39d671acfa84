#pragma once

#include "appearance/VectorImages.h"

#include <QByteArray>
#include <QImage>

#include <expected>

namespace deze::appearance {

// HEIF pictures (".heic", as phones take them): Qt reads none, so libheif decodes them. The
// size in the header is checked before a pixel is decoded.
bool looksLikeHeif(const QByteArray& bytes);
std::expected<QImage, ImageDecodeError> decodeHeifImage(
    const QByteArray& bytes, int largestSide, qint64 mostPixels);

} // namespace deze::appearance
