/*
 * Carries scroll position and keyboard focus across a rebuild of a scroll area's rows. The
 * constructor records the state while the old rows still exist; restore() looks the new rows up by
 * key, so the two calls must enclose the rebuild. Keys and names are kept instead of row pointers,
 * because the old rows may be gone by then.
 */
#include "shell/views/ScrollPlace.h"

#include <QApplication>
#include <QCursor>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace deze::shell {

ScrollPlace::ScrollPlace(QScrollArea& area, RowKey rowKey) : area_(&area), rowKey_(std::move(rowKey))
{
    scrollValue_ = area.verticalScrollBar()->value();
    QWidget* viewport = area.viewport();
    const QPoint pointer = viewport->mapFromGlobal(QCursor::pos());
    if (viewport->rect().contains(pointer) && area.widget()) {
        const QWidget* hit = area.widget()->childAt(area.widget()->mapFrom(viewport, pointer));
        // The height is taken relative to the viewport: a row at 300 in a list scrolled by 250 is
        // stored as 50.
        if (QWidget* under = rowOf(area, hit); under && !keyOf(*under).isEmpty())
            anchor_ = std::pair(keyOf(*under), under->mapTo(viewport, QPoint(0, 0)).y());
    }
    if (QWidget* focused = QApplication::focusWidget()) {
        if (QWidget* holder = rowOf(area, focused)) {
            focus_ = std::pair(keyOf(*holder), focused->objectName());
            // Off the rows before they go, so that none hands it on.
            area.setFocus(Qt::OtherFocusReason);
        }
    }
}

QWidget* ScrollPlace::rowOf(const QScrollArea& area, const QWidget* widget)
{
    const QWidget* list = area.widget();
    if (!list || !widget || widget == list)
        return nullptr;
    // Climbs from a nested control to the ancestor directly under the list; a widget outside the
    // list runs out of parents and gives none.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->parentWidget() == list)
            return const_cast<QWidget*>(w);
    return nullptr;
}

QString ScrollPlace::keyOf(const QWidget& row) const
{
    return rowKey_ ? rowKey_(row) : row.objectName();
}

QWidget* ScrollPlace::row(const QString& key) const
{
    if (!area_ || !area_->widget() || key.isEmpty())
        return nullptr;
    // Hidden rows are passed over, and of several rows with one key the first found wins.
    for (QWidget* child : area_->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && keyOf(*child) == key)
            return child;
    return nullptr;
}

void ScrollPlace::restore()
{
    if (!area_)
        return;
    // Rows added to a shown list wait for the layout to show them on a later turn, unplaced till
    // then: shown now (as the layout would), they are laid out, and the area's range with them.
    if (QWidget* list = area_->widget())
        for (QWidget* child : list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isHidden() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                child->show();
    // Layout requests are posted, so without sending them now the row positions and the bar's
    // range below would still be the old ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar* bar = area_->verticalScrollBar();
    int value = scrollValue_;
    // If the row stored at 50 now lies at 360, the value becomes 310, which puts it back at 50.
    if (anchor_)
        if (QWidget* again = row(anchor_->first))
            value = again->y() - anchor_->second;
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    if (focus_) {
        if (QWidget* again = row(focus_->first)) {
            QWidget* control
                = focus_->second.isEmpty() ? nullptr : again->findChild<QWidget*>(focus_->second);
            // A disabled control, or one without an object name, does not get the focus back.
            if (control && control->isEnabled())
                control->setFocus(Qt::OtherFocusReason);
        }
    }
}

} // namespace deze::shell
