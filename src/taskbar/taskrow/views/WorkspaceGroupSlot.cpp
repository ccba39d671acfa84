// The workspaces group's slot of the task row.

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspaceGroupTaskButton.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

// The group button, and a target for files and links dragged from elsewhere: hovering one over
// the slot long enough opens the first workspace, so the drop can go on there. Nothing drops
// here itself.
class WorkspaceGroupSlot final : public QWidget {
public:
    WorkspaceGroupSlot(
        platform::Scheduler& scheduler, double hoverDelay, std::function<void()> activate, QWidget* parent)
        : QWidget(parent), scheduler_(scheduler), hoverDelay_(hoverDelay), activate_(std::move(activate))
    {
        setAcceptDrops(true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!event->mimeData()->hasUrls()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        hover_ = scheduler_.singleShot(platform::seconds(hoverDelay_), [this] {
            if (activate_)
                activate_();
        });
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { hover_.cancel(); }
    void dropEvent(QDropEvent* event) override
    {
        hover_.cancel();
        event->ignore();
    }

private:
    platform::Scheduler& scheduler_;
    double hoverDelay_;
    std::function<void()> activate_;
    platform::ScopedTimer hover_;
};

} // namespace

QWidget* TaskRow::workspaceGroupEntryView(
    const TaskbarEntry& entry, const WorkspaceGroup& group, const TaskSlotInputs& inputs, QWidget* parent)
{
    AppModel& model = services_.model;
    taskbar::TaskCommands* actions = &services_.commands;
    const QList<ManagedWorkspaceTask> workspaces = group.workspaces;
    auto* view = new WorkspaceGroupSlot(
        services_.platform.scheduler, model.dragHoverActivationSeconds(),
        [actions, workspaces] {
            if (!workspaces.isEmpty())
                actions->run(taskbar::WorkspaceCommand::Open, workspaces.first());
        },
        parent);
    view->setObjectName(u"taskSlot:"_s + entry.id);
    WorkspaceGroupTaskButton::Config config;
    config.workspaces = workspaces;
    config.buttonWidth = inputs.width;
    config.blueStripAtTop = inputs.blueStripAtTop;
    config.armResize = [this, id = entry.id] { toggleArmResize(id); };
    config.refreshAllLists = [this, capture = inputs.requestLayoutCapture] { refreshAllLists(capture); };
    // The settings window is not in this build: "Remove/Hide WS Icon & List" shows disabled.
    auto* button = new WorkspaceGroupTaskButton(
        { model, services_.platform, services_.commands, services_.workspacePopup, services_.swell, services_.hover,
            &services_.pulse },
        std::move(config), view);
    view->layout()->addWidget(button);
    attachResizeHandle(button, entry.id, inputs.width);
    return view;
}

void TaskRow::refreshAllLists(const std::function<void()>& ownerCapture)
{
    state_.taskbarLayoutCapturePending = true;
    ++state_.taskbarLayoutCaptureGeneration;
    if (ownerCapture)
        ownerCapture();
    emit stateChanged();
    services_.commands.run(taskbar::TaskbarCommand::Reapply);
}

} // namespace deze
