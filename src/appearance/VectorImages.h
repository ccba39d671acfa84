#pragma once

#include <QByteArray>
#include <QImage>

#include <expected>

namespace deze::appearance {

enum class ImageDecodeError {
    notAnImage,
    tooManyPixels, // the size in the header passes what is ever decoded
    tooLarge, // compressed data that unpacks past the limit of its kind
    damagedVector,
    overMemoryBudget, // the images kept already fill the memory set aside for them
};

QString message(ImageDecodeError error);

// Whether the bytes are SVG text (or gzip, the compressed form): only this reader may see them.
bool looksLikeSvg(const QByteArray& bytes);

// The SVG document rewritten so that it names nothing outside itself. Qt's SVG reader loads an
// <image> by its file name (and the file it names may be the document itself, or a named pipe) and
// a style sheet named in a processing instruction: so every <image> goes except one that embeds a
// bitmap, every reference that is not to an element of the same document goes, and the document
// type, processing instructions and comments go. Entities are expanded by the XML reader's own
// bounds.
std::expected<QByteArray, ImageDecodeError> selfContainedSvg(const QByteArray& bytes);

// The document drawn with its proportions to fit `largestSide` pixels along its longer side.
std::expected<QImage, ImageDecodeError> renderSvg(const QByteArray& bytes, int largestSide);

} // namespace deze::appearance
