/*
 * Draws the source directly while the transform is the identity, and otherwise paints a pixmap of
 * it through the transform.
 */
#include "panels/views/PanelContentEffect.h"

#include <QPainter>

namespace deze::panels {

void PanelContentEffect::setTransform(const QTransform& transform)
{
    // Setting an equal transform on every tick costs no repaint.
    if (transform == transform_)
        return;
    transform_ = transform;
    update();
}

void PanelContentEffect::draw(QPainter* painter)
{
    if (transform_.isIdentity()) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap snapshot = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The true argument combines the transform with the painter's current one instead of replacing
    // it, so the logical offset stays valid.
    painter->setTransform(transform_, true);
    painter->drawPixmap(offset, snapshot);
    painter->restore();
}

} // namespace deze::panels
