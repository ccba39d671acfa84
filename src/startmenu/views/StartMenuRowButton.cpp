/*
 * Paints and sizes a Start Menu button by hand from its style, hover and press state and the zoom
 * of the menu around it. Enter and leave events feed one hover flag; rowState combines it with the
 * enabled and pressed states, and StartMenuRowStyles turns that into fill, scale and tilt.
 * Painting nests three transforms: the whole row, then the label, then the icon alone. Setters
 * that alter the size hint also announce new geometry, while the others only repaint.
 */
#include "startmenu/views/StartMenuRowButton.h"

#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "startmenu/StartMenuLog.h"
#include "startmenu/views/StartMenuView.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace deze::startmenu {

namespace {
constexpr double margin = 7;
constexpr double cornerRadius = 4;
constexpr double iconGap = 6;
} // namespace

StartMenuRowButton::StartMenuRowButton(
    AppModel& model, Style style, QWidget* parent, bool trackHover, QPointF zoomAnchor)
    : QAbstractButton(parent), model_(model), style_(style), trackHover_(trackHover), zoomAnchor_(zoomAnchor)
{
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

void StartMenuRowButton::setIcon(const QImage& icon)
{
    icon_ = icon;
    update();
}

void StartMenuRowButton::setPaintNote(const QString& name)
{
    paintNote_.emplace(lcStartMenu(), name);
}

void StartMenuRowButton::setIconSide(double side)
{
    iconSide_ = side;
    updateGeometry();
    update();
}

void StartMenuRowButton::setCentredIcon(double side)
{
    centredSide_ = side;
    updateGeometry();
    update();
}

// Only a repaint is asked for, as sizeHint ignores this scale; an animation can call it on each
// step without disturbing the layout.
void StartMenuRowButton::setLabelScale(double scale)
{
    if (labelScale_ == scale)
        return;
    labelScale_ = scale;
    update();
}

// A button for which the view reports no zoom falls back to a default StartMenuZoom.
StartMenuZoom StartMenuRowButton::zoom() const
{
    return StartMenuView::zoomFor(this).value_or(StartMenuZoom {});
}

// Hover is masked while disabled but hovered_ itself is kept, so a row enabled under a resting
// pointer shows its hover on the next paint.
StartMenuRowStyles::RowState StartMenuRowButton::rowState() const
{
    return { .pressed = isDown(),
        .hovered = hovered_ && isEnabled(),
        .trackHover = trackHover_,
        .highlightsEnabled = model_.dezeHoverHighlights() };
}

double StartMenuRowButton::rowScale() const
{
    return StartMenuRowStyles::rowScale(style_, rowState(), zoom());
}

double StartMenuRowButton::iconScale() const
{
    const StartMenuZoom z = zoom();
    return StartMenuRowStyles::iconScale(StartMenuRowStyles::passesHoverToIcon(style_, rowState(), z), z);
}

double StartMenuRowButton::iconTilt() const
{
    const StartMenuZoom z = zoom();
    return StartMenuRowStyles::iconTilt(model_, StartMenuRowStyles::passesHoverToIcon(style_, rowState(), z),
        z.enabled, layoutDirection() == Qt::RightToLeft);
}

// A centred icon of 13 gives a width of 21 and a height of 34, or 21 for a compact row. Otherwise
// the width adds both margins, the icon with its gap, and the text: 14 + 26 + 100 = 140 for a
// default icon and 100 of text. A missing icon takes no room.
QSize StartMenuRowButton::sizeHint() const
{
    const int minimum = style_ == Style::compactRow ? 17 : 34;
    if (centredSide_ > 0) {
        const int side = static_cast<int>(centredSide_ + 2 * 4);
        return { side, std::max(minimum, side) };
    }
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int iconWidth = icon_.isNull() ? 0 : static_cast<int>(iconSide_ + iconGap);
    return { static_cast<int>(2 * margin) + iconWidth + textWidth,
        std::max(minimum, fontMetrics().height()) };
}

void StartMenuRowButton::setHovered(bool hovered)
{
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    update();
}

void StartMenuRowButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // An ordinary row that does not follow hover never learns of it.
    if (style_ != Style::menuRow || trackHover_)
        setHovered(true);
}

void StartMenuRowButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    setHovered(false);
}

void StartMenuRowButton::paintEvent(QPaintEvent*)
{
    if (paintNote_)
        paintNote_->painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor ink = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this)).color();
    const StartMenuRowStyles::RowState state = rowState();

    // The whole row grows about its anchor: the ordinary row's own, the others' leading edge.
    const double scale = rowScale();
    if (scale != 1.0) {
        const QPointF anchor = style_ == Style::menuRow
            ? QPointF(bounds.width() * zoomAnchor_.x(), bounds.height() * zoomAnchor_.y())
            : QPointF(rtl ? bounds.width() : 0, bounds.height() / 2);
        painter.translate(anchor);
        painter.scale(scale, scale);
        painter.translate(-anchor);
    }
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    // Two styles put their fill behind the label; hoverOnly lays its fill over the finished icon
    // at the end of this method, so the order matters.
    if (style_ != Style::hoverOnly)
        painter.fillPath(shape, StartMenuRowStyles::fill(style_, state, ink));

    // An entry that is off here shows it: its icon and text faint, the fill as it is.
    if (!isEnabled())
        painter.setOpacity(unavailableOpacity);
    double x = margin;
    // A row's icon keeps 2 clear above and below: an icon side of 24 in a row 22 high is drawn at
    // 18. A centred icon may use the full height.
    const bool centred = centredSide_ > 0;
    const double side
        = centred ? std::min(centredSide_, bounds.height()) : std::min(iconSide_, bounds.height() - 4);
    painter.save();
    if (labelScale_ != 1.0) {
        // The label grows from the icon's leading edge. For a centred icon of 20 in a width of 40
        // that is x = 10, or 30 from right to left.
        const double leading = centred ? (bounds.width() + (rtl ? side : -side)) / 2
                                       : (rtl ? bounds.width() - margin : margin);
        const QPointF anchor(leading, bounds.height() / 2);
        painter.translate(anchor);
        painter.scale(labelScale_, labelScale_);
        painter.translate(-anchor);
    }
    if (!icon_.isNull()) {
        // A square icon button holds its icon in the middle; a row's icon leads its text.
        const double left
            = centred ? (bounds.width() - side) / 2 : (rtl ? bounds.width() - margin - side : margin);
        const QRectF iconRect(left, (bounds.height() - side) / 2, side, side);
        // Tilt and hover scale turn about the icon's centre, and this inner save keeps them off
        // the text that follows.
        painter.save();
        painter.translate(iconRect.center());
        painter.rotate(iconTilt());
        const double k = iconScale();
        painter.scale(k, k);
        painter.translate(-iconRect.center());
        painter.drawImage(iconRect, icon_);
        painter.restore();
        // With a 20 icon the text starts at 7 + 20 + 6 = 33; without an icon it stays at the
        // margin.
        x += side + iconGap;
    }
    if (!text().isEmpty() && centredSide_ <= 0) {
        painter.setPen(ink);
        // x counts from the leading edge in both directions. In a row 200 wide with a 20 icon, the
        // text spans 33 to 193 from left to right and 7 to 167 from right to left.
        const QRectF textRect = rtl ? QRectF(margin, 0, bounds.width() - x - margin, bounds.height())
                                    : QRectF(x, 0, bounds.width() - x - margin, bounds.height());
        painter.drawText(textRect,
            Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextSingleLine,
            fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(textRect.width())));
    }
    // This drops the label scale but keeps the row's own. The opacity was set before the save, so
    // it has to be reset separately for the closing fill to come out at full strength.
    painter.restore();
    painter.setOpacity(1.0);
    if (style_ == Style::hoverOnly)
        painter.fillPath(shape, StartMenuRowStyles::fill(style_, state, ink));
}

} // namespace deze::startmenu
