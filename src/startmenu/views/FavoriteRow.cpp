/*
 * Paints one row of the favorites tree and handles its mouse input, from a node fixed at
 * construction and a Look that setLook can replace. Hover and press events keep small state, and
 * paintEvent lays the row out from left to right, then draws the strip and badge on top. A drag
 * carries the favorite's id, and a drop emits dropped with the id it received. The row itself
 * moves nothing: FavoritesTreeView connects to that signal and makes the change.
 */
#include "startmenu/views/FavoriteRow.h"

#include "appearance/Glyphs.h"
#include "appearance/IconImages.h"
#include "appearance/NotificationBadge.h"
#include "appearance/TaskbarPalette.h"
#include "appearance/views/AppearanceScope.h"
#include "appearance/views/NotificationBadgePainter.h"
#include "model/AppModel.h"
#include "startmenu/StartMenuLog.h"
#include "startmenu/StartMenuRowStyles.h"
#include "startmenu/views/StartMenuView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {
// In a row 34 high the icon sits 3.5 from the top. Without a chevron slot the icon starts at x 7
// and the name at 41; the slot moves both by 17, to 24 and 58.
constexpr double margin = 7;
constexpr double spacing = 7;
constexpr double chevronWidth = 10;
constexpr double iconSide = 27;
constexpr double cornerRadius = 4;
} // namespace

// paintNote_ reads the id from node_, not from the moved parameter, so node_ has to stay declared
// before paintNote_ in the class.
FavoriteRow::FavoriteRow(AppModel& model, StartFavoriteVisibleNode node, Look look, QWidget* parent)
    : QAbstractButton(parent),
      model_(model),
      node_(std::move(node)),
      look_(std::move(look)),
      paintNote_(lcStartMenu(), u"favorite:"_s + node_.favorite.id)
{
    setObjectName(u"favoriteRow:"_s + node_.favorite.id);
    showName();
    setAttribute(Qt::WA_Hover);
    setAcceptDrops(true);
}

// FavoritesTreeView calls this when its nodes still match the rows; for other nodes it creates new
// rows.
void FavoriteRow::setLook(Look look)
{
    look_ = std::move(look);
    showName();
    update();
}

void FavoriteRow::showName()
{
    const QString name = look_.name.isEmpty() ? node_.favorite.name : look_.name;
    setAccessibleName(name);
    setText(name);
    // The reason is empty for an available row, so this also clears the tooltip of a row that was
    // unavailable before.
    setToolTip(look_.unavailable);
}

bool FavoriteRow::hasChevronSlot() const
{
    return FavoritesTree::isFolder(node_.favorite) || node_.depth > 0;
}

bool FavoriteRow::drawsStrip() const
{
    return !FavoritesTree::isFolder(node_.favorite) && look_.active && model_.blueStripsEnabled();
}

QSize FavoriteRow::sizeHint() const
{
    return { 205, 34 };
}

void FavoriteRow::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    hovered_ = true;
    update();
}

void FavoriteRow::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    hovered_ = false;
    update();
}

void FavoriteRow::mousePressEvent(QMouseEvent* event)
{
    // Recorded for mouseMoveEvent, which measures the drag distance from the press and not from
    // the previous move.
    pressAt_ = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void FavoriteRow::mouseMoveEvent(QMouseEvent* event)
{
    // Short moves stay with the button, so a slightly shaky press still clicks. With a drag
    // distance of 10, moving 6 across and 3 down is 9 and no drag; 6 and 4 starts one.
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    // Ends the press before the drag takes over: the row is no longer painted as pressed, and a
    // release does not count as a click.
    setDown(false);
    auto* mime = new QMimeData;
    mime->setText(node_.favorite.id);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(appearance::fittedPixmap(look_.icon, QSize(27, 27), devicePixelRatioF()));
    // Returns when the drag has ended. The result is not used, since the row that receives the
    // drop reports it through dropped.
    drag->exec(Qt::MoveAction);
}

void FavoriteRow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that began in this program; other programs' text is not a favorite's id.
    if (event->source() && event->mimeData()->hasText())
        event->acceptProposedAction();
}

void FavoriteRow::dropEvent(QDropEvent* event)
{
    // The same test as in dragEnterEvent. A row can also be dropped on itself; the tree ignores a
    // favorite whose id equals the target's.
    if (!event->source() || !event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    emit dropped(event->mimeData()->text());
}

void FavoriteRow::paintEvent(QPaintEvent*)
{
    paintNote_.painted(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    const appearance::TaskbarPalette palette
        = appearance::TaskbarPalette::fromContext(appearance::AppearanceScope::of(this));
    const QColor ink = palette.color();
    const StartMenuRowStyles::RowState state { .pressed = isDown(),
        .hovered = hovered_,
        .trackHover = true,
        .highlightsEnabled = model_.dezeHoverHighlights() };
    QPainterPath shape;
    shape.addRoundedRect(bounds, cornerRadius, cornerRadius);
    painter.fillPath(shape, StartMenuRowStyles::fill(StartMenuRowStyles::Style::menuRow, state, ink));

    double x = margin;
    if (FavoritesTree::isFolder(node_.favorite))
        appearance::Glyphs::draw(painter, QRectF(x, 0, chevronWidth, bounds.height()),
            look_.expanded ? u"chevron.down" : u"chevron.right", 9, appearance::GlyphWeight::Semibold, ink);
    // A nested favorite leaves the slot blank, which lines its icon up with those of folders. The
    // slot is added once whatever the depth, so deeper levels are not indented further.
    if (hasChevronSlot())
        x += chevronWidth + spacing;
    const QRectF iconRect(x, (bounds.height() - iconSide) / 2, iconSide, iconSide);
    const StartMenuZoom zoom = StartMenuView::zoomFor(this).value_or(StartMenuZoom {});
    // The save and restore pair confines the opacity and scaling to the icon. The two opacities
    // multiply: an element opacity of 0.5 on an unavailable row gives 0.2.
    painter.save();
    painter.setOpacity(model_.iconElementOpacity() * (available() ? 1.0 : unavailableOpacity));
    if (!zoom.zoomTexts) {
        const double k = StartMenuRowStyles::iconScale(
            StartMenuRowStyles::passesHoverToIcon(StartMenuRowStyles::Style::menuRow, state, zoom), zoom);
        // Moves the origin to the middle of the icon's left edge, so scaling keeps that edge in
        // place. At a scale of 1.2 the icon grows from 27 to 32.4, with the extra 5.4 all on the
        // right; the name does not move, as iconRect is unchanged.
        painter.translate(iconRect.left(), iconRect.center().y());
        painter.scale(k, k);
        painter.translate(-iconRect.left(), -iconRect.center().y());
    }
    painter.drawImage(iconRect, look_.icon);
    painter.restore();
    const double textLeft = iconRect.right() + spacing;
    QColor textInk = ink;
    if (!available())
        textInk.setAlphaF(textInk.alphaF() * unavailableOpacity);
    painter.setPen(textInk);
    painter.drawText(QRectF(textLeft, 0, bounds.width() - textLeft - margin, bounds.height()),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        fontMetrics().elidedText(
            text(), Qt::ElideRight, static_cast<int>(bounds.width() - textLeft - margin)));

    if (drawsStrip()) {
        QPainterPath strip;
        // Two high along the bottom edge and 7 in from each side, so 191 wide in a row of 205.
        const QRectF r(7, bounds.height() - 2, bounds.width() - 14, 2);
        strip.addRoundedRect(r, 1, 1);
        painter.fillPath(strip, QColor::fromRgbF(0.035f, 0.24f, 0.57f, 0.95f));
    }
    if (look_.badged) {
        const QString style = model_.speedOverriddenString(u"badgeStyle"_s, model_.notificationBadgeStyle());
        const auto layout = appearance::notificationBadgeLayout(
            style, 13, true, false, false, false, model_.notificationBadgeImageOpacity());
        if (!layout.drawsNothing()) {
            // 17 is chevronWidth plus spacing, the amount x moved for the icon, and has to change
            // with them.
            const double shift = hasChevronSlot() ? 17 : 0;
            // Centres the badge 2 to the right of the icon's left edge. Without a chevron slot, a
            // badge 10 wide runs from x 4 to 14.
            const QRectF frame(
                QPointF(margin + shift - layout.frame.width() / 2 + 2, iconRect.top() - 2), layout.frame);
            appearance::paintNotificationBadge(painter, frame, layout,
                { .color = appearance::badgeColorFromSetting(model_.notificationBadgeColor()),
                    .elementOpacity = model_.iconElementOpacity(),
                    .inkColor = ink,
                    .customImage = {} });
        }
    }
}

} // namespace deze::startmenu
