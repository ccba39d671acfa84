#pragma once

#include "taskbar/taskrow/views/ExternalGroupHoverOpener.h"
#include "taskbar/taskrow/views/TaskRow.h"

#include <QObject>
#include <QPointF>

#include <optional>

namespace deze {

class RunningAppGroupButton;

// A group's tab on the task row as a drag source ("group::" and the group's id) and as a drop
// target for the row's own drags: its ends reorder, its middle takes the dragged entry in.
// A drag of files from another program opens the group's list (its hover opener); one object for
// both, as each of the bar's tabs holds one.
class GroupTabDragAndDrop final : public QObject {
    Q_OBJECT
public:
    GroupTabDragAndDrop(TaskRow& row, RunningAppGroupButton& tab, TaskSlotInputs inputs);

    // The one of a kept tab, if it has one.
    static GroupTabDragAndDrop* of(RunningAppGroupButton& tab);
    void setInputs(TaskSlotInputs inputs) { inputs_ = std::move(inputs); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double leadingX(QPointF position) const;
    void startDrag();

    TaskRow& row_;
    RunningAppGroupButton& tab_;
    ExternalGroupHoverOpener opener_;
    TaskSlotInputs inputs_;
    std::optional<QPointF> pressAt_;
};

} // namespace deze
