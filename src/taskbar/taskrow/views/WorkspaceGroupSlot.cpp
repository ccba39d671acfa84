#include "taskbar/taskrow/views/WorkspaceGroupSlot.h"

#include "platform/Platform.h"
#include "taskbar/TaskCommands.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>

namespace deze {

WorkspaceGroupSlot::WorkspaceGroupSlot(WorkspaceGroupTaskButton::Services services,
    WorkspaceGroupTaskButton::Config config, Made madeFor, QWidget* parent)
    : QWidget(parent),
      made_(std::move(madeFor)),
      scheduler_(services.platform.scheduler),
      commands_(services.commands)
{
    setAcceptDrops(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    button_ = new WorkspaceGroupTaskButton(services, std::move(config), this);
    layout->addWidget(button_);
}

WorkspaceGroupSlot* WorkspaceGroupSlot::keptFor(QWidget* reuse, const Made& made)
{
    auto* kept = dynamic_cast<WorkspaceGroupSlot*>(reuse);
    return kept && kept->made_ == made ? kept : nullptr;
}

void WorkspaceGroupSlot::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    hover_ = scheduler_.singleShot(platform::seconds(made_.hoverDelay), [this] {
        if (!made_.workspaces.isEmpty())
            commands_.run(taskbar::WorkspaceCommand::Open, made_.workspaces.first());
    });
}

void WorkspaceGroupSlot::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void WorkspaceGroupSlot::dragLeaveEvent(QDragLeaveEvent*)
{
    hover_.cancel();
}

void WorkspaceGroupSlot::dropEvent(QDropEvent* event)
{
    hover_.cancel();
    event->ignore();
}

} // namespace deze
