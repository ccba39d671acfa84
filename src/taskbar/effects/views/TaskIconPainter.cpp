/*
 * Draws task icons fitted into a square and tilted, with a badge over those of workspaces. Both
 * paint methods set up the painter, then hand over to drawFitted, which draws smaller icons
 * directly and asks prescaled for a reduced copy of large ones. prescaled looks first in the
 * painter's own short list by cache key, then in a table shared by all painters, which matches
 * images by content. The table drops a copy after the lists have let go of it.
 */
#include "taskbar/effects/views/TaskIconPainter.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "taskbar/effects/WorkspaceAwareTaskIcon.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace deze {

namespace {

// Turns about the square's centre and leaves the painter turned, so callers save before and
// restore after.
void tilted(QPainter& painter, const QRectF& square, double degrees)
{
    if (degrees == 0.0)
        return;
    painter.translate(square.center());
    painter.rotate(degrees);
    painter.translate(-square.center());
}

// The scaled copies every painter draws, one for each icon picture and size: the tabs of one
// program's processes each hold a bitmap of their own, alike to the pixel, and a copy scaled for
// each tab held as much again as the bitmaps themselves.
class SharedScaledIcons {
public:
    QImage scaled(const QImage& icon, QSize pixels)
    {
        const size_t key = contentKey(icon, pixels);
        // The hash only narrows the search: different images may share a key, so size, pixel ratio
        // and the pixels themselves are compared before a copy is reused.
        for (auto it = entries_.constFind(key); it != entries_.cend() && it.key() == key; ++it)
            if (it->pixels == pixels && it->source.devicePixelRatio() == icon.devicePixelRatio()
                && it->source == icon)
                return it->scaled;
        sweep();
        const QImage scaled = icon.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        entries_.insert(key, Entry { icon, pixels, scaled });
        return scaled;
    }

private:
    struct Entry {
        QImage source;
        QSize pixels;
        QImage scaled;
    };

    static size_t contentKey(const QImage& icon, QSize pixels)
    {
        const auto bits = QByteArrayView(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes());
        return qHashMulti(
            0, bits, icon.width(), icon.height(), int(icon.format()), pixels.width(), pixels.height());
    }

    // A copy no painter holds any more goes, once the table has doubled since the last sweep.
    void sweep()
    {
        // With the floor of 16 the first sweep comes at 32 entries; if 40 survive a sweep, the
        // next waits for 80.
        if (entries_.size() < 2 * keptAtSweep_)
            return;
        // A detached image has a single reference, here the table's own; a copy still in a
        // painter's list has at least two.
        entries_.removeIf([](Table::iterator it) { return it->scaled.isDetached(); });
        keptAtSweep_ = std::max<qsizetype>(entries_.size(), 16);
    }

    using Table = QMultiHash<size_t, Entry>;
    Table entries_;
    qsizetype keptAtSweep_ = 16;
};

QImage sharedScaledIcon(const QImage& icon, QSize pixels)
{
    static SharedScaledIcons shared;
    return shared.scaled(icon, pixels);
}

} // namespace

QImage TaskIconPainter::prescaled(const QImage& icon, QSize pixels)
{
    // The cache key changes when the image's data does, so an altered icon misses here even at the
    // same size.
    const auto hit = std::find_if(scaled_.begin(), scaled_.end(),
        [&](const Scaled& kept) { return kept.sourceKey == icon.cacheKey() && kept.pixels == pixels; });
    if (hit != scaled_.end()) {
        // Moves the hit to the front and keeps the order of the rest: [A, B, C] with a hit on C
        // becomes [C, A, B], so the back stays the least recently used.
        std::rotate(scaled_.begin(), hit, hit + 1);
        return scaled_.front().image;
    }
    if (scaled_.size() == keptCopies)
        scaled_.pop_back();
    scaled_.insert(scaled_.begin(), Scaled { icon.cacheKey(), pixels, sharedScaledIcon(icon, pixels) });
    return scaled_.front().image;
}

void TaskIconPainter::drawFitted(QPainter& painter, const QRectF& square, const QImage& icon)
{
    if (icon.isNull())
        return;
    // A 256 by 128 icon in a 20-point square becomes 20 by 10, set 5 points below the square's
    // top. At pixel ratio 2 that is 40 by 20 pixels, and as 256 exceeds 80 a pre-scaled copy is
    // drawn.
    const QSizeF fitted = QSizeF(icon.size()).scaled(square.size(), Qt::KeepAspectRatio);
    const QRectF target(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    // Downscaling a large icon in one step aliases; a smooth pre-scale stands in for mipmaps.
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (fitted * dpr).toSize();
    if (icon.width() > pixels.width() * 2 && !pixels.isEmpty())
        painter.drawImage(target, prescaled(icon, pixels));
    else
        painter.drawImage(target, icon);
}

void TaskIconPainter::paintWorkspaceAwareTaskIcon(QPainter& painter, const QRectF& square, const QImage& icon,
    bool isWorkspace, double iconOpacity, const QColor& inkColor, double tiltDegrees)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    tilted(painter, square, tiltDegrees);
    // The inner save confines iconOpacity to the icon: the badge drawn later keeps the painter's
    // own opacity but still turns with the tilt.
    painter.save();
    painter.setOpacity(painter.opacity() * iconOpacity);
    drawFitted(painter, square, icon);
    painter.restore();
    if (isWorkspace) {
        const auto g = workspaceBadgeGeometry(square.width());
        const QPointF origin = square.topLeft();
        QPainterPath plate;
        plate.addRoundedRect(g.plate.translated(origin), g.plateRadius, g.plateRadius);
        painter.fillPath(plate, QColor::fromRgbF(0.22f, 0.22f, 0.22f, 0.96f));
        appearance::Glyphs::draw(painter, g.badge.translated(origin), u"desktopcomputer",
            g.badge.height() * 0.75, appearance::GlyphWeight::Regular, inkColor);
    }
    painter.restore();
}

void TaskIconPainter::paintOriginalIcon(
    QPainter& painter, const QRectF& square, const QImage& icon, double opacity, double tiltDegrees)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    tilted(painter, square, tiltDegrees);
    painter.setOpacity(painter.opacity() * opacity);
    drawFitted(painter, square, icon);
    painter.restore();
}

} // namespace deze
