/*
 * Draws one window as a fixed-size card with a picture box above a caption, and hands its clicks
 * and menu to the static helpers of SwitcherWindowRow. tileSize and imageBox derive the geometry
 * from the thumbnail size alone, and paintEvent places the caption below that box, so the three
 * have to change together. The fitting, caption and strip helpers are static because rows or
 * workspace entries draw with them too.
 */
#include "switcher/views/SwitcherWindowTile.h"

#include "appearance/Glyphs.h"
#include "switcher/SwitcherViewActions.h"
#include "switcher/views/SwitcherWindowRow.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace deze::switcher {

SwitcherWindowTile::SwitcherWindowTile(RunningAppItem window, Look look, std::function<void()> select,
    std::function<void()> open, SwitcherViewActions& actions, QWidget* parent)
    : QWidget(parent),
      window_(std::move(window)),
      look_(std::move(look)),
      select_(std::move(select)),
      open_(std::move(open)),
      actions_(actions)
{
    // setLook does not resize the tile, so a new thumbnailSize needs a new tile.
    setFixedSize(tileSize(look_.thumbnailSize));
    setToolTip(window_.name);
}

// A thumbnail size of 128 gives 140 by 6 + 72 + 4 + 16 + 6 = 104.
QSize SwitcherWindowTile::tileSize(double thumbnailSize)
{
    // Padding 6, the box, 4, the 16-point caption, padding 6.
    return { qRound(thumbnailSize + 12), qRound(6 + thumbnailSize * 9 / 16 + 4 + 16 + 6) };
}

QRectF SwitcherWindowTile::imageBox(double thumbnailSize)
{
    return { 6, 6, thumbnailSize, thumbnailSize * 9 / 16 };
}

// Scales up as well as down and centres the result: in a 128 by 72 box, a 32 by 32 image is drawn
// 72 by 72, 28 pixels in from each side. A null image draws nothing.
void SwitcherWindowTile::drawFitted(QPainter& p, const QImage& image, const QRectF& box)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
}

// Leaves the painter with the smaller font and a white pen, so anything drawn afterwards has to
// set its own.
void SwitcherWindowTile::drawCaptionTitle(
    QPainter& p, const QFont& base, const QString& title, const QRectF& caption)
{
    QFont font = base;
    font.setPointSizeF(font.pointSizeF() * 0.85);
    p.setFont(font);
    p.setPen(Qt::white);
    const QRectF text = caption.adjusted(16 + 5, 0, 0, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(font).elidedText(title, Qt::ElideRight, text.width()));
}

// On a tile 140 wide the strip runs from 7 to 133 and fills the bottom 2 pixels of r.
void SwitcherWindowTile::drawStrip(QPainter& p, const QRectF& r, const std::optional<QColor>& strip)
{
    if (!strip)
        return;
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(r.left() + 7, r.bottom() - 2, r.width() - 14, 2), 1, 1);
    p.fillPath(capsule, *strip);
}

// The mark follows the shorter side: a 128 by 72 box gives 0.62 * 72 = 44.64.
void SwitcherWindowTile::drawClosedMark(QPainter& p, const QRectF& box)
{
    const double size = 0.62 * std::min(box.width(), box.height());
    appearance::Glyphs::draw(
        p, box, u"xmark", size, appearance::GlyphWeight::Black, QColor::fromRgbF(1, 0.18f, 0.18f));
}

void SwitcherWindowTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        SwitcherWindowRow::performClick(1, open_, select_);
}

void SwitcherWindowTile::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SwitcherWindowRow::performClick(2, open_, select_);
}

void SwitcherWindowTile::contextMenuEvent(QContextMenuEvent* event)
{
    SwitcherWindowRow::showWindowMenu(this, window_, actions_, event->globalPos());
}

void SwitcherWindowTile::setLook(RunningAppItem window, Look look)
{
    showWindowAnew(*this, window_, look_, std::move(window), std::move(look));
}

void SwitcherWindowTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The half-pixel inset keeps the 1-pixel border inside the widget and centred on whole pixels.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath card;
    card.addRoundedRect(r, 8, 8);
    const QColor accent = palette().color(QPalette::Highlight);
    QColor fill = look_.selected ? accent : QColor(Qt::white);
    fill.setAlphaF(look_.selected ? 0.34f : 0.04f);
    p.fillPath(card, fill);
    QColor border = look_.selected ? accent : QColor(Qt::white);
    border.setAlphaF(look_.selected ? 0.8f : 0.1f);
    p.setPen(QPen(border, 1));
    p.drawPath(card);

    const QRectF box = imageBox(look_.thumbnailSize);
    QPainterPath clip;
    clip.addRoundedRect(box, 6, 6);
    // The clip rounds the corners of the picture and its black backing. It has to be undone before
    // the caption, which lies wholly outside the box.
    p.save();
    p.setClipPath(clip);
    p.fillRect(box, Qt::black);
    drawFitted(p, look_.image, box);
    if (look_.closed)
        drawClosedMark(p, box);
    p.restore();

    const QRectF caption(6, box.bottom() + 4, box.width(), 16);
    if (!window_.icon.isNull())
        p.drawImage(QRectF(caption.topLeft(), QSizeF(16, 16)), window_.icon);
    const double column = SwitcherWindowRow::timeColumnWidth(font(), look_.time, look_.day);
    SwitcherWindowRow::drawTimeColumn(p, font(), QRectF(caption.right() - column, caption.top(), column, caption.height()),
        look_.time, look_.day, QColor::fromRgbF(1, 1, 1, 0.6f));
    // The title gives up the column and a gap of 5, but only when there is a time. For a caption
    // 128 wide and a column of 32, 91 pixels remain, of which the icon and its gap take 21.
    drawCaptionTitle(p, font(), window_.name, caption.adjusted(0, 0, column > 0 ? -(column + 5) : 0, 0));
    drawStrip(p, QRectF(rect()), look_.strip);
}

} // namespace deze::switcher
