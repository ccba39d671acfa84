#include "appearance/TemplateImages.h"

#include <algorithm>
#include <cstdlib>

namespace deze::appearance {

namespace {
// Emptied when full: images are examined again on their next use, so the table stays bounded.
constexpr int mostRemembered = 512;
constexpr char iconSourceKey[] = "deze-icon-source";
} // namespace

bool isSymbolicIconName(QStringView name)
{
    // A file name counts by its base name: "edit-copy-symbolic.svg".
    const qsizetype slash = name.lastIndexOf(u'/');
    QStringView base = slash < 0 ? name : name.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot > 0 && (base.mid(dot + 1).compare(u"svg", Qt::CaseInsensitive) == 0
            || base.mid(dot + 1).compare(u"svgz", Qt::CaseInsensitive) == 0
            || base.mid(dot + 1).compare(u"png", Qt::CaseInsensitive) == 0))
        base = base.left(dot);
    return base.endsWith(u"-symbolic") && base.size() > qsizetype(sizeof("-symbolic") - 1);
}

bool hasTemplatePixels(const QImage& image)
{
    if (image.isNull())
        return false;
    bool visible = false;
    bool seeThrough = false;
    int grey = -1;
    int greyAlpha = 0;
    // Converted a band of rows at a time: a coloured icon is told from its first rows, and a
    // full-size one is never copied whole.
    constexpr int bandRows = 16;
    const bool asIs = image.format() == QImage::Format_ARGB32;
    QImage band;
    for (int y = 0; y < image.height(); ++y) {
        const int inBand = y % bandRows;
        if (!asIs && inBand == 0) {
            const int rows = std::min(bandRows, image.height() - y);
            // Read in place unless the pixels index a colour table, which a view would not carry.
            const QImage part = image.colorCount() == 0
                ? QImage(image.constScanLine(y), image.width(), rows, image.bytesPerLine(), image.format())
                : image.copy(0, y, image.width(), rows);
            band = part.convertToFormat(QImage::Format_ARGB32);
            if (band.isNull())
                return false;
        }
        const auto* row
            = reinterpret_cast<const QRgb*>(asIs ? image.constScanLine(y) : band.constScanLine(inBand));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = row[x];
            const int a = qAlpha(px);
            if (a < 255)
                seeThrough = true;
            if (a == 0)
                continue;
            visible = true;
            // Unpremultiplied from a premultiplied source, a faint pixel's colour is off by up to
            // half a step of its coverage.
            const int slack = 2 + 128 / a;
            const int r = qRed(px), g = qGreen(px), b = qBlue(px);
            if (std::abs(r - g) > slack || std::abs(g - b) > slack || std::abs(r - b) > slack)
                return false;
            const int level = (r + g + b) / 3;
            if (a > greyAlpha) {
                // The most opaque pixel so far sets the grey the others are held to.
                if (grey >= 0 && std::abs(level - grey) > 2 + 128 / greyAlpha)
                    return false;
                grey = level;
                greyAlpha = a;
            } else if (std::abs(level - grey) > slack + 2) {
                return false;
            }
        }
    }
    return visible && seeThrough;
}

void setIconSource(QImage& image, const QString& nameOrFile)
{
    if (!image.isNull() && !nameOrFile.isEmpty())
        image.setText(QString::fromLatin1(iconSourceKey), nameOrFile);
}

QString iconSource(const QImage& image)
{
    return image.text(QString::fromLatin1(iconSourceKey));
}

bool TemplateImages::isTemplateImage(const QImage& image)
{
    if (image.isNull())
        return false;
    const qint64 key = image.cacheKey();
    if (const auto it = remembered_.constFind(key); it != remembered_.cend())
        return *it;
    ++examinations_;
    const QString source = iconSource(image);
    const bool answer = (!source.isEmpty() && isSymbolicIconName(source)) || hasTemplatePixels(image);
    if (remembered_.size() >= mostRemembered)
        remembered_.clear();
    remembered_.insert(key, answer);
    return answer;
}

} // namespace deze::appearance
