#include "startmenu/views/StartMenuPainter.h"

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

// One pass of a running-sum box blur over `n` values `stride` apart.
void boxBlur(std::vector<float>& values, int start, int n, int stride, int r, std::vector<float>& line)
{
    line.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        line[static_cast<size_t>(i)] = values[static_cast<size_t>(start + i * stride)];
    const float width = static_cast<float>(2 * r + 1);
    float sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += (i >= 0 && i < n) ? line[static_cast<size_t>(i)] : 0.0f;
    for (int i = 0; i < n; ++i) {
        values[static_cast<size_t>(start + i * stride)] = sum / width;
        const int out = i - r, in = i + r + 1;
        if (out >= 0)
            sum -= line[static_cast<size_t>(out)];
        if (in < n)
            sum += line[static_cast<size_t>(in)];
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
    // Three box passes each way come close to a Gaussian of about half the radius.
    const int r = std::max(0, static_cast<int>(std::lround(shadow.radius * scale / 2)));
    std::vector<float> line;
    if (r > 0)
        for (int pass = 0; pass < 3; ++pass) {
            for (int y = 0; y < h; ++y)
                boxBlur(alpha, y * w, w, 1, r, line);
            for (int x = 0; x < w; ++x)
                boxBlur(alpha, x, h, w, r, line);
        }
    QImage shade(w, h, QImage::Format_ARGB32_Premultiplied);
    const QRgb base = shadow.color.rgba();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shade.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float a = alpha[static_cast<size_t>(y * w + x)] * static_cast<float>(qAlpha(base)) / 255.0f;
            const int ai = std::clamp(static_cast<int>(std::lround(a * 255)), 0, 255);
            row[x] = qPremultiply(qRgba(qRed(base), qGreen(base), qBlue(base), ai));
        }
    }
    QPainter painter(&source);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.drawImage(QPointF(shadow.offset.x() * scale, shadow.offset.y() * scale), shade);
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
        // No blur behind the window: glass is the area's shaded colour, translucent over the desktop
        // where a compositor blends it, with the tint over it.
        const double opacity = compositing ? surface.opacity : 1.0;
        painter.fillPath(area, withOpacity(shaded, opacity));
        if (surface.color.alpha() > 0 && surface.colorOpacity > 0)
            painter.fillPath(area, withOpacity(surface.color, surface.colorOpacity * opacity));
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
