#include "startmenu/views/StartMenuPainter.h"

#include "taskbar/taskrow/views/TaskbarBackgroundLayers.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace deze::startmenu {

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

// Three running-sum box passes each way over a w × h buffer, the outside counted as empty. The
// vertical passes run along the rows, a running sum per column, to stay in the cache.
void blur(std::vector<float>& values, int w, int h, int r, std::vector<float>& scratch)
{
    if (r <= 0)
        return;
    const float width = static_cast<float>(2 * r + 1);
    const auto idx = [w](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    };
    scratch.resize(values.size());
    std::vector<float> sums(static_cast<size_t>(w));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            const float* in = values.data() + idx(0, y);
            float* out = scratch.data() + idx(0, y);
            float sum = 0;
            for (int i = 0; i <= std::min(r, w - 1); ++i)
                sum += in[i];
            for (int x = 0; x < w; ++x) {
                out[x] = sum / width;
                if (x + r + 1 < w)
                    sum += in[x + r + 1];
                if (x - r >= 0)
                    sum -= in[x - r];
            }
        }
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int i = 0; i <= std::min(r, h - 1); ++i)
            for (int x = 0; x < w; ++x)
                sums[static_cast<size_t>(x)] += scratch[idx(x, i)];
        for (int y = 0; y < h; ++y) {
            float* out = values.data() + idx(0, y);
            const float* add = y + r + 1 < h ? scratch.data() + idx(0, y + r + 1) : nullptr;
            const float* drop = y - r >= 0 ? scratch.data() + idx(0, y - r) : nullptr;
            for (int x = 0; x < w; ++x) {
                float& sum = sums[static_cast<size_t>(x)];
                out[x] = sum / width;
                if (add)
                    sum += add[x];
                if (drop)
                    sum -= drop[x];
            }
        }
    }
}

enum Area { frameArea, headerArea, bodyArea, listArea, placesArea };

QPainterPath rectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

} // namespace

void StartMenuPainter::addShadow(QImage& source, const StartMenuShadow& shadow)
{
    if (shadow.color.alpha() == 0 || source.isNull())
        return;
    const double scale = source.devicePixelRatio();
    const int w = source.width(), h = source.height();
    std::vector<float> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y * w + x)] = static_cast<float>(qAlpha(row[x])) / 255.0f;
    }
    // Three box passes each way come close to a Gaussian of about half the radius; their reach is
    // three radii.
    const int r = std::max(0, static_cast<int>(std::lround(shadow.radius * scale / 2)));
    const int ox = static_cast<int>(std::lround(shadow.offset.x() * scale));
    const int oy = static_cast<int>(std::lround(shadow.offset.y() * scale));
    const int reach = 3 * r;
    const QRgb base = shadow.color.rgba();
    const float baseAlpha = static_cast<float>(qAlpha(base)) / 255.0f;
    const QRect bounds(0, 0, w, h);
    const auto at = [&](int x, int y) { return alpha[static_cast<size_t>(y * w + x)]; };

    // The shadow only shows where the source is not opaque, so it is worked out for the tiles
    // that are not, each from the window of the source that reaches it, or from the whole image
    // when that costs less.
    constexpr int tile = 32;
    QList<QRect> open;
    for (int ty = 0; ty < h; ty += tile)
        for (int tx = 0; tx < w; tx += tile) {
            const QRect out = QRect(tx, ty, tile, tile).intersected(bounds);
            bool seeThrough = false;
            for (int y = out.top(); y <= out.bottom() && !seeThrough; ++y)
                for (int x = out.left(); x <= out.right() && !seeThrough; ++x)
                    seeThrough = at(x, y) < 1.0f;
            if (seeThrough)
                open.append(out);
        }
    const qint64 side = tile + 2 * reach;
    const bool whole = open.size() * side * side > qint64(w) * h;
    std::vector<float> window, scratch;
    QRect in;
    const auto prepare = [&](const QRect& from) {
        in = from.intersected(bounds);
        if (in.isEmpty())
            return false;
        const int iw = in.width(), ih = in.height();
        window.assign(static_cast<size_t>(iw) * static_cast<size_t>(ih), 0.0f);
        bool any = false;
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x) {
                const float a = at(in.left() + x, in.top() + y);
                window[static_cast<size_t>(y * iw + x)] = a;
                any = any || a > 0;
            }
        if (any)
            blur(window, iw, ih, r, scratch);
        return any;
    };
    if (whole && !prepare(bounds))
        return;
    for (const QRect& out : open) {
        if (!whole && !prepare(out.translated(-ox, -oy).adjusted(-reach, -reach, reach, reach)))
            continue;
        const int iw = in.width(), ih = in.height();
        // Drawn behind the source: what the source leaves uncovered.
        for (int y = out.top(); y <= out.bottom(); ++y) {
            const int sy = y - oy - in.top();
            if (sy < 0 || sy >= ih)
                continue;
            auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
            for (int x = out.left(); x <= out.right(); ++x) {
                const int sx = x - ox - in.left();
                if (sx < 0 || sx >= iw)
                    continue;
                const QRgb d = row[x];
                const float a = window[static_cast<size_t>(sy * iw + sx)] * baseAlpha;
                if (a <= 0 || qAlpha(d) == 255)
                    continue;
                const float keep = (1.0f - static_cast<float>(qAlpha(d)) / 255.0f) * a;
                const auto mix = [keep](int over, int under) {
                    return std::min(255, over + static_cast<int>(static_cast<float>(under) * keep + 0.5f));
                };
                row[x] = qRgba(mix(qRed(d), qRed(base)), mix(qGreen(d), qGreen(base)),
                    mix(qBlue(d), qBlue(base)), mix(qAlpha(d), 255));
            }
        }
    }
}

void StartMenuPainter::paintSurface(QPainter& painter, const QPainterPath& area,
    const StartMenuSurface& surface, const QColor& shaded, bool compositing)
{
    using Kind = StartMenuSurface::Kind;
    switch (surface.kind) {
    case Kind::clear:
        return;
    case Kind::fill:
        painter.fillPath(area, compositing ? withOpacity(surface.color, surface.opacity) : surface.color);
        return;
    case Kind::glass:
    case Kind::dockGlass: {
        const bool tinted = surface.color.alpha() > 0 && surface.colorOpacity > 0;
        if (!compositing) {
            // Nothing blends the window with the desktop: the area's shaded colour, opaque.
            painter.fillPath(area, shaded);
            if (tinted)
                painter.fillPath(area, withOpacity(surface.color, surface.colorOpacity));
            return;
        }
        // The taskbar's glass: no blur, a veil or a sheen under the tint.
        TaskbarBackground glass;
        glass.kind = surface.kind == Kind::dockGlass ? TaskbarBackground::Kind::DockGlass
                                                     : TaskbarBackground::Kind::NativeGlass;
        glass.opacity = surface.opacity;
        if (tinted) {
            glass.tint = surface.color;
            glass.tintOpacity = surface.colorOpacity;
        }
        painter.save();
        painter.setClipPath(area, Qt::IntersectClip);
        paintTaskbarBackground(painter, area.boundingRect(), glass);
        painter.restore();
        return;
    }
    }
}

QImage StartMenuPainter::backgroundLayer(const StartMenuLook& look, double scale)
{
    const QSizeF size = look.frame.size;
    QImage layer(QSize(static_cast<int>(std::ceil(size.width() * scale)),
                     static_cast<int>(std::ceil(size.height() * scale))),
        QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setClipPath(look.outline);
        const QRectF whole(QPointF(0, 0), size);
        const auto image = [&] {
            if (!look.backgroundImage || look.backgroundImageOpacity <= 0)
                return;
            p.setOpacity(look.backgroundImageOpacity);
            p.drawImage(whole, *look.backgroundImage);
            p.setOpacity(1);
        };
        if (look.imageAboveSurface) {
            paintSurface(
                p, rectPath(whole), look.surfaces[frameArea], look.shaded[frameArea], look.compositing);
            image();
        } else {
            image();
            paintSurface(
                p, rectPath(whole), look.surfaces[frameArea], look.shaded[frameArea], look.compositing);
        }
        p.setClipping(false);
        if (look.frame.outlineOpacity > 0) {
            QPen pen(withOpacity(look.ink, look.frame.outlineOpacity), 1, Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
            pen.setMiterLimit(10);
            p.strokePath(look.outline, pen);
        }
    }
    addShadow(layer, look.frame.sideShadow);
    addShadow(layer, look.topBufferShadow);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.fillPath(look.notch, Qt::black);
    return layer;
}

void StartMenuPainter::paintHeader(QPainter& painter, const StartMenuLook& look)
{
    const QRectF header = look.frame.header;
    const double padding = StartMenuFrame::headerPadding;
    QFont title = painter.font();
    title.setPixelSize(13);
    title.setBold(true);
    QFont caption = painter.font();
    caption.setPixelSize(10);
    const double titleHeight = QFontMetricsF(title).height(), captionHeight = QFontMetricsF(caption).height();
    const double top = header.top() + (header.height() - titleHeight - captionHeight) / 2;
    const double textWidth = header.width() - 2 * padding;
    painter.setPen(look.ink);
    painter.setFont(title);
    painter.drawText(QRectF(header.left() + padding, top, textWidth, titleHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look.title);
    painter.setPen(withOpacity(look.ink, 0.55));
    painter.setFont(caption);
    painter.drawText(QRectF(header.left() + padding, top + titleHeight, textWidth, captionHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look.versionLine);

    if (!look.containerImage || look.containerImage->width() <= 0)
        return;
    // The start glyph in a 48-point box with a faint shadow, scaled with the box.
    constexpr double box = 48;
    const double side = look.containerImage->width();
    const double scale = painter.device()->devicePixelRatioF();
    QImage glyph(
        QSize(static_cast<int>(std::ceil((box + 8) * scale)), static_cast<int>(std::ceil((box + 8) * scale))),
        QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(scale);
    glyph.fill(Qt::transparent);
    {
        QPainter g(&glyph);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::TextAntialiasing);
        QFont font = painter.font();
        font.setPixelSize(38);
        font.setBold(true);
        g.setFont(font);
        g.setPen(look.ink);
        g.drawText(QRectF(4, 4, box, box), Qt::AlignCenter | Qt::TextDontClip, look.containerGlyph);
    }
    addShadow(glyph, { QColor::fromRgbF(0, 0, 0, 0.33f), 2, QPointF(0, 0) });
    const QRectF target = look.containerImage->translated(header.topLeft());
    const double k = side / box;
    painter.save();
    painter.setOpacity(look.containerOpacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(target.left() - 4 * k, target.top() - 4 * k, (box + 8) * k, (box + 8) * k), glyph);
    painter.restore();
}

void StartMenuPainter::paint(QPainter& painter, const StartMenuLook& look)
{
    const double scale = painter.device()->devicePixelRatioF();
    painter.drawImage(QPointF(0, 0), backgroundLayer(look, scale));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipPath(look.outline);
    const StartMenuFrame& f = look.frame;
    paintSurface(
        painter, rectPath(f.header), look.surfaces[headerArea], look.shaded[headerArea], look.compositing);
    paintHeader(painter, look);

    // The body's shadow falls over the header: the shadow of its rectangle, less the rectangle.
    QImage shadow(QSize(static_cast<int>(std::ceil(f.size.width() * scale)),
                      static_cast<int>(std::ceil(f.size.height() * scale))),
        QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(scale);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.fillRect(f.body, Qt::black);
    }
    addShadow(shadow, f.bodyShadow);
    {
        QPainter s(&shadow);
        s.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        s.fillRect(f.body, Qt::black);
    }
    painter.drawImage(QPointF(0, 0), shadow);
    paintSurface(painter, rectPath(f.body), look.surfaces[bodyArea], look.shaded[bodyArea], look.compositing);
    paintSurface(
        painter, rectPath(f.listColumn), look.surfaces[listArea], look.shaded[listArea], look.compositing);
    paintSurface(painter, rectPath(f.placesColumn), look.surfaces[placesArea], look.shaded[placesArea],
        look.compositing);
    painter.restore();
}

} // namespace deze::startmenu
