/*
 * Supplies the choices for the centre arrows and turns a chosen value into a picture. One fixed
 * table feeds the menu, and the form of a value decides its path: "img:" values go to vector
 * shapes drawn here, values the caller's symbolExists accepts go to the symbol painter, and the
 * rest is laid out as text. The menu builder and the layer renderer apply the same tests in the
 * same order, so an item's kind matches the way it is drawn as long as both get the same
 * predicate. Apart from the table, nothing is kept between calls.
 */
#include "taskbar/view/CenterArrowGlyphs.h"

#include "appearance/Glyphs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPainterPath>

#include <cmath>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid between calls. Titles repeat (Arrow, Play, Star and Comet each occur twice), so only the
// value identifies an entry. Entries of one kind stand together because the menu puts a separator
// wherever the kind changes; a mixed order would scatter separators.
const QList<CenterArrowGlyph>& centerArrowGlyphs()
{
    static const QList<CenterArrowGlyph> glyphs = {
        { u"Arrow"_s, u"arrow.right"_s },
        { u"Chevron"_s, u"chevron.right"_s },
        { u"Double Chevron"_s, u"chevron.right.2"_s },
        { u"Triangle"_s, u"arrowtriangle.right.fill"_s },
        { u"Play"_s, u"play.fill"_s },
        { u"Forward"_s, u"forward.fill"_s },
        { u"Arrow Circle"_s, u"arrow.right.circle.fill"_s },
        { u"Paper Plane"_s, u"paperplane.fill"_s },
        { u"Bolt"_s, u"bolt.fill"_s },
        { u"Sparkle"_s, u"sparkle"_s },
        { u"Star"_s, u"star.fill"_s },
        { u"Dot"_s, u"circle.fill"_s },
        { u"Arrow"_s, u"\u27A1\uFE0F"_s },
        { u"Fast Forward"_s, u"\u23E9"_s },
        { u"Play"_s, u"\u25B6\uFE0F"_s },
        { u"Point"_s, QString::fromUcs4(U"\U0001F449") },
        { u"Rocket"_s, QString::fromUcs4(U"\U0001F680") },
        { u"Dash"_s, QString::fromUcs4(U"\U0001F4A8") },
        { u"Bow & Arrow"_s, QString::fromUcs4(U"\U0001F3F9") },
        { u"Comet"_s, u"\u2604\uFE0F"_s },
        { u"Lightning"_s, u"\u26A1\uFE0F"_s },
        { u"Fire"_s, QString::fromUcs4(U"\U0001F525") },
        { u"Star"_s, u"\u2B50\uFE0F"_s },
        { u"Sparkles"_s, u"\u2728"_s },
        { u"Comet"_s, u"img:CenterArrowComet"_s },
        { u"Neon Chevrons"_s, u"img:CenterArrowNeon"_s },
        { u"Dart"_s, u"img:CenterArrowDart"_s },
        { u"Pixel Arrow"_s, u"img:CenterArrowPixel"_s },
        { u"Swoosh"_s, u"img:CenterArrowSwoosh"_s },
    };
    return glyphs;
}

namespace {

// The five arrow drawings, on a 16-unit square.
void drawArrow(QPainter& p, QStringView name)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (name == u"CenterArrowComet") {
        // Both stops share one colour and differ only in alpha, so the tail fades out towards x =
        // 0 without changing hue.
        QLinearGradient tail(0, 8, 12, 8);
        tail.setColorAt(0, QColor(255, 170, 60, 0));
        tail.setColorAt(1, QColor(255, 170, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(tail);
        QPainterPath path;
        path.moveTo(0, 6.5);
        path.lineTo(11, 5);
        path.lineTo(11, 11);
        path.lineTo(0, 9.5);
        path.closeSubpath();
        p.drawPath(path);
        // The head is drawn after the tail and covers its blunt end at x = 11, as the circle
        // reaches from 8.8 to 15.2.
        p.setBrush(QColor(255, 230, 140));
        p.drawEllipse(QPointF(12, 8), 3.2, 3.2);
    } else if (name == u"CenterArrowNeon") {
        QPen glow(QColor(0, 230, 255, 90), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        QPen line(QColor(120, 250, 255), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // The wide translucent pen must come first so that the thin bright line lies on top of it.
        // The glow reaches 2 units to each side of the points, so the chevrons, spanning 3 to 13,
        // stay within 1 to 15 of the square.
        for (const QPen& pen : { glow, line }) {
            p.setPen(pen);
            p.drawPolyline(QPolygonF({ { 3, 3 }, { 8, 8 }, { 3, 13 } }));
            p.drawPolyline(QPolygonF({ { 8, 3 }, { 13, 8 }, { 8, 13 } }));
        }
    } else if (name == u"CenterArrowDart") {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 80, 80));
        QPainterPath path;
        path.moveTo(15, 8);
        path.lineTo(4, 2.5);
        // This point is the notch in the dart's back, and the shaft drawn below ends there.
        path.lineTo(7, 8);
        path.lineTo(4, 13.5);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(QColor(200, 200, 200), 1.2));
        p.drawLine(QPointF(0.5, 8), QPointF(7, 8));
    } else if (name == u"CenterArrowPixel") {
        // Hard cell edges are wanted here, so the smoothing set above is turned off again. Each
        // cell is 2 by 2 units: on a 64-pixel square a unit is 4 pixels and a cell 8 by 8.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 220, 90));
        const int cells[][2] = { { 2, 7 }, { 4, 7 }, { 6, 7 }, { 8, 7 }, { 10, 7 }, { 8, 5 }, { 8, 9 },
            { 6, 3 }, { 6, 11 }, { 12, 7 } };
        for (const auto& c : cells)
            p.drawRect(QRectF(c[0], c[1], 2, 2));
    } else if (name == u"CenterArrowSwoosh") {
        p.setPen(QPen(QColor(150, 140, 255), 2.2, Qt::SolidLine, Qt::RoundCap));
        // drawPath also fills an open path, so with a brush the area between the curve and its
        // chord would be coloured.
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(1, 12);
        path.quadTo(7, 12, 13, 5);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 140, 255));
        QPainterPath head;
        head.moveTo(15, 3);
        head.lineTo(9.5, 4);
        head.lineTo(13.5, 8.5);
        head.closeSubpath();
        p.drawPath(head);
    }
}

// Keep this list in step with the branches of drawArrow. A name found only there is refused before
// drawing, and a name found only here gives a fully transparent picture. The comparison is
// case-sensitive.
bool isKnownImage(QStringView name)
{
    return name == u"CenterArrowComet" || name == u"CenterArrowNeon" || name == u"CenterArrowDart"
        || name == u"CenterArrowPixel" || name == u"CenterArrowSwoosh";
}

} // namespace

std::optional<QImage> centerArrowImage(QStringView imageName, double side, double devicePixelRatio)
{
    if (!isKnownImage(imageName))
        return std::nullopt;
    // Rounding up keeps the last partial pixel: side 15 at ratio 1.5 gives 22.5 and so 23 pixels.
    // The lower bound of 1 avoids a null image when the side is zero.
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The image already carries the device pixel ratio, so the painter works in logical units and
    // the ratio must not be multiplied in again. With side 32 and ratio 2 the scale is 2: x = 15
    // lands at 30 logical units, which is pixel 60.
    painter.scale(side / 16.0, side / 16.0);
    drawArrow(painter, imageName);
    return image;
}

std::optional<QImage> centerArrowGlyphLayerImage(
    const QString& glyph, const QColor& tint, const std::function<bool(QStringView)>& symbolExists)
{
    constexpr int side = 64;
    // mid(4) drops the four characters of "img:". The tint plays no part on this path, and the
    // default ratio of 1 makes the result 64 pixels wide.
    if (glyph.startsWith(u"img:"_s))
        return centerArrowImage(QStringView(glyph).mid(4), side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // QImage is null when its memory could not be allocated, and a painter cannot begin on such an
    // image.
    if (image.isNull())
        return std::nullopt;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (symbolExists && symbolExists(glyph)) {
        // A 44-point bold symbol fitted to 85 % of the square, taking the tint.
        const double drawn = side * 0.85;
        // drawn is 64 * 0.85 = 54.4, which leaves a margin of 4.8 on each side. The 44 points are
        // scaled by the ratio of that side to glyphSide(44): if the latter were 50, the point size
        // would be about 47.9.
        const double pointSize = 44.0 * drawn / appearance::Glyphs::glyphSide(44.0);
        const QRectF box((side - drawn) / 2, (side - drawn) / 2, drawn, drawn);
        appearance::Glyphs::draw(painter, box, glyph, pointSize, appearance::GlyphWeight::Bold, tint);
    } else {
        // Emoji in their own colours; other text in the system's text colour.
        QFont font = QGuiApplication::font();
        // The emoji family comes first and the application's own family second, so characters the
        // first lacks can still be found in the usual font.
        font.setFamilies({ u"Noto Color Emoji"_s, font.family() });
        font.setPixelSize(46);
        painter.setFont(font);
        painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
        painter.setRenderHint(QPainter::TextAntialiasing);
        // TextDontClip lets a value wider than the square run past the rectangle, though the
        // image's own edge still cuts it.
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter | Qt::TextDontClip, glyph);
    }
    return image;
}

QList<CenterArrowMenuItem> centerArrowMenuItems(
    const QString& currentChoice, const std::function<bool(QStringView)>& symbolExists)
{
    QList<CenterArrowMenuItem> items;
    for (const CenterArrowGlyph& glyph : centerArrowGlyphs()) {
        CenterArrowMenuItem item;
        item.value = glyph.value;
        // The prefix is tested before the predicate, so symbolExists is not asked about "img:"
        // values. An empty predicate turns the symbol names into text items.
        if (glyph.value.startsWith(u"img:"_s))
            item.kind = CenterArrowMenuItem::Kind::Image;
        else if (symbolExists && symbolExists(glyph.value))
            item.kind = CenterArrowMenuItem::Kind::Symbol;
        else
            item.kind = CenterArrowMenuItem::Kind::Text;
        // A symbol name the system cannot draw is listed as text too, for example "bolt.fill
        // Bolt".
        item.title = item.kind == CenterArrowMenuItem::Kind::Text ? glyph.value + u"  "_s + glyph.title
                                                                  : glyph.title;
        // The item is not in the list yet, so last() is the previous one; the empty check keeps
        // the first item free of a separator and last() off an empty list.
        item.separatorBefore = !items.isEmpty() && items.last().kind != item.kind;
        // Since values are unique, at most one item is checked, and none is when the current
        // choice is not in the table.
        item.checked = glyph.value == currentChoice;
        items.push_back(item);
    }
    return items;
}

} // namespace deze::taskbar
