/*
 * Sizes and paints the footer's picture. New content fixes the widget's size first, and the
 * painter then fits the picture, or the desktop glyph, into that box.
 */
#include "switcher/views/SwitcherPreviewBox.h"

#include "appearance/Glyphs.h"
#include "switcher/views/SwitcherWindowTile.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace deze::switcher {

SwitcherPreviewBox::SwitcherPreviewBox(QWidget* parent) : QWidget(parent)
{ }

// The height stays T and the width follows the picture's proportions. With T = 100, a 1920x1080
// picture gives about 178, a 400x100 one is cut back from 400 to 250, and a portrait one is
// widened to 100.
double SwitcherPreviewBox::boxWidth(const QImage& image, double thumbnailSize)
{
    const double h = thumbnailSize;
    if (image.isNull() || image.height() <= 0)
        return 1.78125 * h;
    return std::clamp(h * std::max(1, image.width()) / image.height(), h, 2.5 * h);
}

void SwitcherPreviewBox::setContent(QImage image, bool showDesktop, bool closed, double thumbnailSize)
{
    // Stored before the resize, since the width below is computed from `image_`.
    image_ = std::move(image);
    showDesktop_ = showDesktop;
    closed_ = closed;
    setFixedSize(qRound(boxWidth(image_, thumbnailSize)), qRound(thumbnailSize));
    update();
}

void SwitcherPreviewBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Inset by half the 0.5 pen, so the border stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    p.save();
    p.setClipPath(shape);
    p.fillRect(box, Qt::black);
    const double smaller = std::min(box.width(), box.height());
    if (showDesktop_)
        appearance::Glyphs::draw(
            p, box, u"desktopcomputer", 0.5 * smaller, appearance::GlyphWeight::Regular, Qt::white);
    else
        SwitcherWindowTile::drawFitted(p, image_, box);
    if (closed_)
        SwitcherWindowTile::drawClosedMark(p, box);
    // Drops the rounded clip, which would otherwise cut off the outer half of the border.
    p.restore();
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.18f), 0.5));
    p.drawPath(shape);
}

} // namespace deze::switcher
