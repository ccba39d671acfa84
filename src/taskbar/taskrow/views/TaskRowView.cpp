#include "taskbar/taskrow/views/TaskRowView.h"

#include <QApplication>
#include <QHBoxLayout>

namespace deze {

TaskRowView::TaskRowView(TaskRow& row, QWidget* parent) : QWidget(parent), row_(row)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
}

void TaskRowView::setEntries(const QList<TaskbarEntry>& entries, const QList<double>& widths,
    int mainRowCount, const TaskSlotInputs& common)
{
    // A menu of a slot is open: its button stays until the menu closes, then the newest entries
    // are shown.
    if (QApplication::activePopupWidget()) {
        pending_ = Pending { entries, widths, mainRowCount, common };
        if (!pendingTimer_.isActive())
            pendingTimer_ = row_.scheduler().singleShot(platform::seconds(0.1), [this] {
                if (pending_) {
                    const Pending p = *std::exchange(pending_, std::nullopt);
                    setEntries(p.entries, p.widths, p.mainRowCount, p.common);
                }
            });
        return;
    }
    pending_.reset();
    auto* box = static_cast<QHBoxLayout*>(layout());
    for (const QPointer<QWidget>& slot : std::as_const(slots_)) {
        if (!slot)
            continue;
        box->removeWidget(slot);
        slot->hide();
        // A menu or a drag of the old slot may still be running in this event.
        slot->deleteLater();
    }
    slots_.clear();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        TaskSlotInputs inputs = common;
        inputs.width = widths.value(i, common.width);
        inputs.entries = entries;
        inputs.mainRowCount = mainRowCount;
        if (QWidget* view = row_.taskEntryView(static_cast<int>(i), entries[i], inputs, this)) {
            box->insertWidget(box->count() - 1, view);
            view->show();
            slots_.append(view);
        }
    }
}

QList<QWidget*> TaskRowView::slotViews() const
{
    QList<QWidget*> views;
    for (const QPointer<QWidget>& slot : slots_)
        if (slot)
            views.append(slot);
    return views;
}

} // namespace deze
