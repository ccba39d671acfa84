#pragma once

#include "platform/Scheduler.h"
#include "taskbar/taskrow/views/TaskRow.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace deze {

// Holds a row of slots side by side at their widths (the task row of a bar, or a test's).
class TaskRowView final : public QWidget {
    Q_OBJECT
public:
    TaskRowView(TaskRow& row, QWidget* parent = nullptr);
    // Rebuilds every slot; the old ones go once the current event is done with them.
    void setEntries(const QList<TaskbarEntry>& entries, const QList<double>& widths, int mainRowCount,
        const TaskSlotInputs& common);
    QList<QWidget*> slotViews() const;

private:
    struct Pending {
        QList<TaskbarEntry> entries;
        QList<double> widths;
        int mainRowCount = 0;
        TaskSlotInputs common;
    };

    TaskRow& row_;
    QList<QPointer<QWidget>> slots_;
    std::optional<Pending> pending_;
    platform::ScopedTimer pendingTimer_;
};

} // namespace deze
