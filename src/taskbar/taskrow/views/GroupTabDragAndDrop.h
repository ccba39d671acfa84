#pragma once

#include "taskbar/taskrow/views/ExternalGroupHoverOpener.h"
#include "taskbar/taskrow/views/TaskRow.h"

#include <QPointF>
#include <QPointer>

class QEvent;

namespace deze {

class RunningAppGroupButton;

// The group tabs on the task row as drag sources ("group::" and the group's id) and as drop
// targets for the row's own drags: a tab's ends reorder, its middle takes the dragged entry in.
// A drag of files from another program opens the group's list (the hover opener). One for the
// row, which hands it its tabs' events: the press it keeps outlives a rebuild of the row, as
// the tab it was on is kept.
class GroupTabDragAndDrop final {
public:
    explicit GroupTabDragAndDrop(TaskRow& row);

    // True when the tab's event was taken here; `inputs` are the tab's slot of this plan.
    bool answer(RunningAppGroupButton& tab, const TaskSlotInputs& inputs, QEvent& event);

private:
    void startDrag(RunningAppGroupButton& tab);

    TaskRow& row_;
    ExternalGroupHoverOpener opener_;
    // The left press that may become a drag, and its tab; none once released or dragged.
    QPointer<RunningAppGroupButton> pressed_;
    QPointF pressAt_;
};

} // namespace deze
