/*
 * Carries entry widgets from one build of the rows to the next. A rebuild goes in the order
 * park(), then take() and keep() for each entry, then sweep(); QPointers drop out by themselves
 * when a parent deletes its widget.
 */
#include "taskbar/view/views/TaskEntryWidgets.h"

namespace deze::taskbar {

TaskEntryWidgets::~TaskEntryWidgets()
{
    setHolding(false);
}

void TaskEntryWidgets::park()
{
    for (auto it = kept_.cbegin(); it != kept_.cend(); ++it)
        if (it.value())
            parked_.insert(it.key(), it.value());
    kept_.clear();
}

QWidget* TaskEntryWidgets::take(const QString& id)
{
    return parked_.take(id);
}

void TaskEntryWidgets::keep(const QString& id, QWidget* widget)
{
    // An id twice in one plan: the first widget stays in its row and goes with it.
    kept_.insert(id, widget);
}

void TaskEntryWidgets::sweep()
{
    // The pool is emptied before any widget is deleted, so nothing reached from a destructor sees
    // it half swept.
    const auto left = std::exchange(parked_, {});
    for (const QPointer<QWidget>& widget : left)
        if (widget)
            discard(widget);
}

void TaskEntryWidgets::discard(QWidget* widget)
{
    if (holding_) {
        widget->hide();
        held_.append(widget);
    } else {
        delete widget;
    }
}

void TaskEntryWidgets::setHolding(bool holding)
{
    holding_ = holding;
    if (holding)
        return;
    // Deferred deletion, because a held widget may still be handling an event.
    for (const QPointer<QWidget>& widget : std::exchange(held_, {}))
        if (widget)
            widget->deleteLater();
}

qsizetype TaskEntryWidgets::count() const
{
    qsizetype n = 0;
    for (const QPointer<QWidget>& widget : kept_)
        n += widget ? 1 : 0;
    return n;
}

} // namespace deze::taskbar
