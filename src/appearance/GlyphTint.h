#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace deze::appearance {

// Recolours picked glyph images: an image whose opaque pixels are mostly a light grey with a
// slight blue cast (red 130 to 165, green within 4 of red, blue 2 to 9 above red) gets a mask of
// those pixels once, and a tinted copy on request in which exactly those pixels take the colour
// with their coverage kept. Anything else (a photograph, a coloured badge) has no mask and stays
// as it is. Main thread.
class GlyphTint {
public:
    struct Entry {
        qint64 sourceKey = 0; // the analysed image's identity (QImage::cacheKey)
        std::optional<std::vector<bool>> mask;
        int width = 0;
        int height = 0;
        QByteArray pixels; // RGBA premultiplied, sRGB
        QString colorKey; // of `tinted`, kept by the caller
        std::optional<QImage> tinted;
    };
    static constexpr int largestAnalysedPixels = 1024 * 1024;
    // The table is emptied when it holds this many entries: images are analysed again on their
    // next use, so it stays bounded however many images pass through.
    static constexpr int mostEntries = 201;

    // The entry of this image, analysed on first use.
    Entry& entry(const QImage& image);
    // The tinted copy, shown at `size` points; none without a mask.
    static std::optional<QImage> tinted(const Entry& entry, const QColor& color, const QSizeF& size);
    static std::unique_ptr<Entry> makeEntry(const QImage& image);
    // Set once an image with a mask was analysed; prepared images need dropping only after that.
    bool maskPrepared() const { return maskPrepared_; }

    // The image in a file, read once per path and kept for the rest of the run (a file changed on
    // disk is not read again); none when it cannot be read, and then nothing is kept. Read as the
    // icon images of manifests are, so an absurd size is refused, and no larger than an icon is
    // ever drawn.
    std::optional<QImage> cachedImage(const QString& path);

private:
    QHash<qint64, std::shared_ptr<Entry>> entries_;
    QHash<QString, QImage> imagesByPath_;
    bool maskPrepared_ = false;
};

} // namespace deze::appearance
