/*
 * Paints the menu's frame from a StartMenuLook and keeps no state of its own. paint() first draws
 * a finished background image, then clips to the outline and lays the header surface, the header's
 * text and icon, the body's shadow and the column surfaces over it in that order. Each surface
 * goes through paintSurface(), where surfacesBlend() decides between translucent and opaque
 * drawing. Images are made at the device's pixel ratio, and shadows are added to an image only
 * after the painter that filled it has ended.
 */
#include "startmenu/views/StartMenuPainter.h"

#include "appearance/views/TaskbarBackgroundLayers.h"
#include "shell/views/DropShadow.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace deze::startmenu {

namespace {

// Multiplies the colour's own alpha instead of replacing it: alpha 0.8 at opacity 0.5 gives 0.4.
// The clamp keeps an opacity above 1 from leaving the valid range.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(std::clamp(color.alphaF() * opacity, 0.0, 1.0)));
    return color;
}

// Indexes into StartMenuLook's surfaces and shaded arrays, so the code that fills a look must keep
// this same order. A further area needs both arrays made longer.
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
    shell::addDropShadow(source, shadow.color, shadow.radius, shadow.offset);
}

bool StartMenuPainter::surfacesBlend(const StartMenuLook& look)
{
    // An image at opacity 0 counts as no image, the same test that backgroundLayer() uses before
    // drawing it. Without a compositor such a look gets opaque surfaces.
    return look.compositing || (look.backgroundImage && look.backgroundImageOpacity > 0);
}

void StartMenuPainter::paintSurface(QPainter& painter, const QPainterPath& area,
    const StartMenuSurface& surface, const QColor& shaded, bool blends)
{
    using Kind = StartMenuSurface::Kind;
    switch (surface.kind) {
    // Paints nothing, so whatever was drawn below the area stays as it is, even when surfaces do
    // not blend.
    case Kind::clear:
        return;
    case Kind::fill:
        // When nothing shows through, surface.opacity is left out and the colour is used as it
        // stands.
        painter.fillPath(area, blends ? withOpacity(surface.color, surface.opacity) : surface.color);
        return;
    case Kind::glass:
    case Kind::dockGlass: {
        // A tint needs both a colour that is not fully transparent and an opacity above 0;
        // otherwise the glass keeps its default tint fields.
        const bool tinted = surface.color.alpha() > 0 && surface.colorOpacity > 0;
        if (!blends) {
            // Nothing shows through: the area's shaded colour, opaque.
            painter.fillPath(area, shaded);
            if (tinted)
                painter.fillPath(area, withOpacity(surface.color, surface.colorOpacity));
            return;
        }
        // The taskbar's glass: no blur, a veil or a sheen under the tint.
        appearance::TaskbarBackground glass;
        glass.kind = surface.kind == Kind::dockGlass ? appearance::TaskbarBackground::Kind::DockGlass
                                                     : appearance::TaskbarBackground::Kind::NativeGlass;
        glass.opacity = surface.opacity;
        if (tinted) {
            glass.tint = surface.color;
            glass.tintOpacity = surface.colorOpacity;
        }
        painter.save();
        // The glass is painted over the area's bounding rectangle, so the clip cuts it to the real
        // shape. Intersecting keeps the caller's clip to the menu's outline; replacing it would
        // let glass spill past the rounded edge.
        painter.setClipPath(area, Qt::IntersectClip);
        appearance::paintTaskbarBackground(painter, area.boundingRect(), glass);
        painter.restore();
        return;
    }
    }
}

QImage StartMenuPainter::backgroundLayer(const StartMenuLook& look, double scale)
{
    const QSizeF size = look.frame.size;
    // Rounded up so that a fractional size loses no edge: 300.5 points at scale 1.5 is 450.75, so
    // 451 pixels. With the pixel ratio set, the drawing below is in points.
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
        // Without a compositor nothing shows through the window, but an image drawn here shows
        // through the surfaces over it: the frame starts from its opaque stand-in colour and the
        // surfaces keep their own opacity.
        const bool blends = surfacesBlend(look);
        if (blends && !look.compositing)
            p.fillPath(rectPath(whole), look.shaded[frameArea]);
        const auto image = [&] {
            if (!look.backgroundImage || look.backgroundImageOpacity <= 0)
                return;
            // The opacity is put back to 1 afterwards because the surface may be painted next with
            // the same painter.
            p.setOpacity(look.backgroundImageOpacity);
            p.drawImage(whole, *look.backgroundImage);
            p.setOpacity(1);
        };
        if (look.imageAboveSurface) {
            paintSurface(p, rectPath(whole), look.surfaces[frameArea], look.shaded[frameArea], blends);
            image();
        } else {
            image();
            paintSurface(p, rectPath(whole), look.surfaces[frameArea], look.shaded[frameArea], blends);
        }
        // The stroke is centred on the outline, so half of its width lies outside the clip and
        // would be cut away.
        p.setClipping(false);
        if (look.frame.outlineOpacity > 0) {
            QPen pen(withOpacity(look.ink, look.frame.outlineOpacity), 1, Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
            pen.setMiterLimit(10);
            p.strokePath(look.outline, pen);
        }
    }
    // Both calls change the layer in place, so the second shadow is cast by the layer with the
    // first one already in it.
    addShadow(layer, look.frame.sideShadow);
    addShadow(layer, look.topBufferShadow);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    // Erases by the source's alpha, so opaque black removes the pixels fully. It comes after the
    // shadows so that they are cut out of the notch as well.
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
    // Centres the two lines as one block: with heights 16 and 12 in a header 60 high, 16 is left
    // above and below.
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

    // Without a place for the icon the header is text alone. The width test also keeps an empty
    // box from reaching the scaling below.
    if (!look.containerImage || look.containerImage->width() <= 0)
        return;
    if (look.containerIcon && !look.containerIcon->isNull()) {
        painter.save();
        painter.setOpacity(look.containerOpacity);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(look.containerImage->translated(header.topLeft()), *look.containerIcon);
        painter.restore();
        return;
    }
    // The start glyph in a 48-point box with a faint shadow, scaled with the box.
    constexpr double box = 48;
    const double side = look.containerImage->width();
    const double scale = painter.device()->devicePixelRatioF();
    // The box gets 4 points on each side for the shadow to spread into, so the image is 56 points
    // square, or 112 pixels at scale 2.
    QImage glyph(
        QSize(static_cast<int>(std::ceil((box + 8) * scale)), static_cast<int>(std::ceil((box + 8) * scale))),
        QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(scale);
    glyph.fill(Qt::transparent);
    {
        QPainter g(&glyph);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::TextAntialiasing);
        // The painter holds the caption font by now, so both size and weight are set again.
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
    // The margin is scaled along with the box, so the box itself lands on the target. For a target
    // 24 wide k is 0.5: the image is 28 square and starts 2 points left of and above it.
    painter.drawImage(
        QRectF(target.left() - 4 * k, target.top() - 4 * k, (box + 8) * k, (box + 8) * k), glyph);
    painter.restore();
}

void StartMenuPainter::paint(QPainter& painter, const StartMenuLook& look)
{
    const double scale = painter.device()->devicePixelRatioF();
    // Drawn before the clip is set, because the layer's shadows and half of its stroke lie outside
    // the outline.
    painter.drawImage(QPointF(0, 0), backgroundLayer(look, scale));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipPath(look.outline);
    const StartMenuFrame& f = look.frame;
    const bool blends = surfacesBlend(look);
    paintSurface(painter, rectPath(f.header), look.surfaces[headerArea], look.shaded[headerArea], blends);
    paintHeader(painter, look);

    // The body's shadow falls over the header: the shadow of its rectangle, less the rectangle.
    QImage shadow(QSize(static_cast<int>(std::ceil(f.size.width() * scale)),
                      static_cast<int>(std::ceil(f.size.height() * scale))),
        QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(scale);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        // An opaque body gives the shadow its full coverage; the black itself is erased again
        // below.
        s.fillRect(f.body, Qt::black);
    }
    addShadow(shadow, f.bodyShadow);
    {
        // Takes the body's rectangle out of the shadow image; left in, the black would show
        // through translucent body surfaces.
        QPainter s(&shadow);
        s.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        s.fillRect(f.body, Qt::black);
    }
    painter.drawImage(QPointF(0, 0), shadow);
    // The body goes first since the two columns are painted over it; a translucent column lets the
    // body's surface show through.
    paintSurface(painter, rectPath(f.body), look.surfaces[bodyArea], look.shaded[bodyArea], blends);
    paintSurface(painter, rectPath(f.listColumn), look.surfaces[listArea], look.shaded[listArea], blends);
    paintSurface(
        painter, rectPath(f.placesColumn), look.surfaces[placesArea], look.shaded[placesArea], blends);
    painter.restore();
}

} // namespace deze::startmenu
