/*
 * Analyses an image once into a mask of its grey glyph pixels and unpremultiplied-colour tests,
 * then paints copies in which the masked pixels take another colour. Entries are found by the
 * image's cache key, and the caller stores the tinted copy and its colour key in them. Files read
 * by path are kept in a second table that the emptying of the first does not touch.
 */
#include "appearance/GlyphTint.h"

#include "appearance/IconImages.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace deze::appearance {

// The reference points into the table, so it holds only until a later call empties the table; use
// it before asking for another image's entry.
GlyphTint::Entry& GlyphTint::entry(const QImage& image)
{
    const qint64 key = image.cacheKey();
    if (const std::shared_ptr<Entry> known = entries_.value(key))
        return *known;
    if (entries_.size() >= mostEntries)
        entries_.clear();
    const std::shared_ptr<Entry> made = makeEntry(image);
    if (made->mask)
        maskPrepared_ = true;
    entries_.insert(key, made);
    return *made;
}

std::optional<QImage> GlyphTint::cachedImage(const QString& path)
{
    if (const auto it = imagesByPath_.constFind(path); it != imagesByPath_.cend())
        return *it;
    const auto image = readIconImageFile(path, largestIconPixelSize);
    if (!image)
        return std::nullopt;
    imagesByPath_.insert(path, *image);
    return *image;
}

std::unique_ptr<GlyphTint::Entry> GlyphTint::makeEntry(const QImage& image)
{
    auto entry = std::make_unique<Entry>();
    entry->sourceKey = image.cacheKey();
    const int w = image.width();
    const int h = image.height();
    // An entry without a mask is still kept, so an unsuitable image is not analysed again on each
    // use.
    if (image.isNull() || w < 1 || h < 1 || qint64(w) * h > largestAnalysedPixels)
        return entry;
    QImage drawn = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (drawn.isNull() || drawn.width() != w)
        return entry;
    // Rows are packed without the padding a QImage scan line may have, so pixel i starts at byte i
    // * 4.
    QByteArray pixels(qsizetype(w) * h * 4, '\0');
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + qsizetype(y) * w * 4, drawn.constScanLine(y), size_t(w) * 4);
    std::vector<bool> mask(size_t(w) * h, false);
    qint64 opaque = 0;
    qint64 matching = 0;
    const auto* p = reinterpret_cast<const uchar*>(pixels.constData());
    for (qsizetype i = 0; i < qsizetype(w) * h; ++i) {
        const int a = p[i * 4 + 3];
        if (a == 0)
            continue;
        // Undoes the premultiplication before the colour test: a stored red of 75 at alpha 128
        // becomes 149. Alpha 0 was skipped above, which also avoids dividing by zero.
        const int r = p[i * 4] * 255 / a;
        const int g = p[i * 4 + 1] * 255 / a;
        const int b = p[i * 4 + 2] * 255 / a;
        bool in = false;
        if (a >= 128) {
            in = std::abs(r - g) <= 4 && b - r >= 2 && b - r <= 9 && r >= 130 && r <= 165;
            ++opaque;
            matching += in ? 1 : 0;
        } else {
            in = std::abs(r - g) <= 12 && b - r >= -6 && b - r <= 18 && r >= 110 && r <= 185;
        }
        mask[size_t(i)] = in;
    }
    // At least a quarter of the pixels with alpha 128 or more must match: 25 of 100 pass, 24 do
    // not.
    if (opaque == 0 || opaque > 4 * matching)
        return entry;
    entry->mask = std::move(mask);
    entry->width = w;
    entry->height = h;
    entry->pixels = std::move(pixels);
    return entry;
}

std::optional<QImage> GlyphTint::tinted(const Entry& entry, const QColor& color, const QSizeF& size)
{
    if (!entry.mask || !color.isValid())
        return std::nullopt;
    const QColor srgb = color.toRgb();
    const double cr = srgb.redF(), cg = srgb.greenF(), cb = srgb.blueF(), ca = srgb.alphaF();
    QImage out(entry.width, entry.height, QImage::Format_RGBA8888_Premultiplied);
    if (out.isNull())
        return std::nullopt;
    const auto* source = reinterpret_cast<const uchar*>(entry.pixels.constData());
    const auto& mask = *entry.mask;
    for (int y = 0; y < entry.height; ++y) {
        uchar* line = out.scanLine(y);
        std::memcpy(line, source + qsizetype(y) * entry.width * 4, size_t(entry.width) * 4);
        for (int x = 0; x < entry.width; ++x) {
            if (!mask[size_t(y) * entry.width + x])
                continue;
            // The alpha is read before it is overwritten below; full coverage with a
            // half-transparent colour gives f = 0.5 and a stored alpha of 128.
            const double f = ca * line[x * 4 + 3] / 255.0;
            line[x * 4] = uchar(std::lround(cr * f * 255));
            line[x * 4 + 1] = uchar(std::lround(cg * f * 255));
            line[x * 4 + 2] = uchar(std::lround(cb * f * 255));
            line[x * 4 + 3] = uchar(std::lround(f * 255));
        }
    }
    // A 48 pixel wide image shown at 24 points gets a ratio of 2.
    if (size.width() > 0)
        out.setDevicePixelRatio(entry.width / size.width());
    return out;
}

} // namespace deze::appearance
