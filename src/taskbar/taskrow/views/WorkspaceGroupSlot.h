#pragma once

#include "model/TaskRecords.h"
#include "platform/Scheduler.h"
#include "taskbar/taskrow/views/WorkspaceGroupTaskButton.h"

#include <QList>
#include <QWidget>

namespace deze {

// The workspaces group's slot of the task row: the group button, and a target for files and
// links dragged from elsewhere: hovering one over the slot long enough opens the first workspace,
// so the drop can go on there. Nothing drops here itself.
class WorkspaceGroupSlot final : public QWidget {
public:
    // What the slot and its button were made for: a slot made for the same is kept.
    struct Made {
        QList<ManagedWorkspaceTask> workspaces;
        double width = 0;
        bool blueStripAtTop = false;
        double hoverDelay = 0;
        bool operator==(const Made&) const = default;
    };

    WorkspaceGroupSlot(WorkspaceGroupTaskButton::Services services, WorkspaceGroupTaskButton::Config config,
        Made madeFor, QWidget* parent);

    // `reuse` when it is a slot made for the same, else none.
    static WorkspaceGroupSlot* keptFor(QWidget* reuse, const Made& made);

    WorkspaceGroupTaskButton& button() const { return *button_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent* event) override;

private:
    const Made made_;
    platform::Scheduler& scheduler_;
    taskbar::TaskCommands& commands_;
    WorkspaceGroupTaskButton* button_ = nullptr;
    platform::ScopedTimer hover_;
};

} // namespace deze
