/*
 * Draws the row and turns a left press and enough movement into a file drag. The tracked press
 * links the event handlers: an accepted press sets it, and a release, Escape or the start of the
 * drag clears it, so one press starts at most one drag. Whether a title is set decides both what
 * is painted and which picture follows the pointer.
 */
#include "install/onboarding/views/DezePermissionApplicationDragView.h"

#include "appearance/Glyphs.h"

#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <algorithm>

namespace deze::install {

namespace {
const QColor blue(0, 122, 255);
}

DezePermissionApplicationDragView::DezePermissionApplicationDragView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::OpenHandCursor);
}

void DezePermissionApplicationDragView::setApplicationURL(const QString& path)
{
    applicationURL_ = path;
    update();
}

void DezePermissionApplicationDragView::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void DezePermissionApplicationDragView::setTileTitle(std::optional<QString> title)
{
    tileTitle_ = std::move(title);
    update();
}

bool DezePermissionApplicationDragView::canDrag() const
{
    // Only the path's ending is looked at, not whether the bundle exists. The initial path "/" has
    // no suffix, so nothing can be dragged until a path and an image are set.
    return QFileInfo(applicationURL_).suffix().toLower() == u"app" && !image_.isNull();
}

bool DezePermissionApplicationDragView::passesDragThreshold(QPointF press, QPointF now)
{
    // Straight-line distance, limit included: a move of (6, 6) is about 8.5 and passes, (5, 6) is
    // about 7.8 and doesn't.
    return QLineF(press, now).length() >= dragThreshold;
}

QRectF DezePermissionApplicationDragView::titleRect(QSizeF size)
{
    // The 48 on the left clears the icon, which ends at 38. In a row 200 wide the title runs from
    // 48 to 156, 10 short of the arrow at 166.
    return { 48, (size.height() - 18) / 2, std::max(size.width() - 92, 0.0), 20 };
}

void DezePermissionApplicationDragView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = width();
    const double h = height();
    // Without a title the picture alone is drawn, fitted and centred: a square image in a 100 × 50
    // view becomes 50 × 50 at x 25.
    if (!tileTitle_) {
        if (!image_.isNull()) {
            const QSizeF fitted = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(QPointF((w - fitted.width()) / 2, (h - fitted.height()) / 2), fitted), image_);
        }
        return;
    }
    QPainterPath tile;
    // The half-point inset keeps the one-point outline, which straddles its path, inside the
    // widget.
    tile.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    QColor fill = blue;
    fill.setAlphaF(0.09);
    painter.fillPath(tile, fill);
    QColor stroke = blue;
    stroke.setAlphaF(0.52);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(tile);
    if (!image_.isNull())
        painter.drawImage(QRectF(10, (h - 28) / 2, 28, 28), image_);
    const QRectF title = titleRect(size());
    if (title.width() > 0) {
        QFont font = this->font();
        font.setPixelSize(14);
        font.setWeight(QFont::Medium);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(*tileTitle_, Qt::ElideMiddle, int(title.width())));
    }
    appearance::Glyphs::draw(painter, QRectF(w - 34, (h - 22) / 2, 22, 22), u"arrow.up", 20,
        appearance::GlyphWeight::Semibold, blue);
}

void DezePermissionApplicationDragView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !canDrag() || !window()) {
        QWidget::mousePressEvent(event);
        return;
    }
    press_ = event->position();
    setFocus(Qt::MouseFocusReason); // for Escape
}

void DezePermissionApplicationDragView::mouseMoveEvent(QMouseEvent* event)
{
    // Uses the buttons held during the move, since a move event's own button() is always none.
    if (!press_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (!passesDragThreshold(*press_, event->position()))
        return;
    // Cleared before the drag starts, because the drag takes over the pointer and the matching
    // release may never arrive here; a leftover press could start a second drag.
    press_.reset();
    startDrag();
}

void DezePermissionApplicationDragView::mouseReleaseEvent(QMouseEvent*)
{
    press_.reset();
}

void DezePermissionApplicationDragView::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels a press; other keys are swallowed while one is tracked.
    if (event->key() == Qt::Key_Escape && press_) {
        press_.reset();
        return;
    }
    if (!press_)
        QWidget::keyPressEvent(event);
}

void DezePermissionApplicationDragView::startDrag()
{
    // Qt deletes the drag object once the drag is over, and the drag owns its mime data, so
    // neither is freed here.
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setUrls({ QUrl::fromLocalFile(applicationURL_) });
    drag->setMimeData(mime);
    // A titled row drags a snapshot of itself; without one, or if the snapshot is empty, the image
    // is used.
    QPixmap picture = tileTitle_ ? grab() : QPixmap();
    if (picture.isNull())
        picture = QPixmap::fromImage(image_);
    drag->setPixmap(picture);
    // In the row's own coordinates, so a snapshot stays under the pointer at the spot where it was
    // grabbed.
    drag->setHotSpot(mapFromGlobal(QCursor::pos()));
    // Emitted before exec, which returns only when the drag has ended.
    emit dragStarted();
    // Copy is the only action offered, so a drop target isn't invited to move the bundle; the
    // result is ignored.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace deze::install
