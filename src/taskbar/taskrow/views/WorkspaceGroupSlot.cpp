// The workspaces group's slot of the task row.

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "shell/Requests.h"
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
    // What the slot and its button were made for: a slot made for the same is kept.
    struct Made {
        QList<ManagedWorkspaceTask> workspaces;
        double width = 0;
        bool blueStripAtTop = false;
        double hoverDelay = 0;
        bool operator==(const Made&) const = default;
    };

    WorkspaceGroupSlot(
        platform::Scheduler& scheduler, Made madeFor, std::function<void()> activate, QWidget* parent)
        : QWidget(parent), made(std::move(madeFor)), scheduler_(scheduler), activate_(std::move(activate))
    {
        setAcceptDrops(true);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    const Made made;
    WorkspaceGroupTaskButton* button = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!event->mimeData()->hasUrls()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        hover_ = scheduler_.singleShot(platform::seconds(made.hoverDelay), [this] {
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
    std::function<void()> activate_;
    platform::ScopedTimer hover_;
};

} // namespace

QWidget* TaskRow::workspaceGroupEntryView(const TaskbarEntry& entry, const WorkspaceGroup& group,
    const TaskSlotInputs& inputs, QWidget* parent, QWidget* reuse)
{
    AppModel& model = services_.model;
    taskbar::TaskCommands* actions = &services_.commands;
    const QList<ManagedWorkspaceTask> workspaces = group.workspaces;
    WorkspaceGroupSlot::Made made { workspaces, inputs.width, inputs.blueStripAtTop,
        model.dragHoverActivationSeconds() };
    // The rows before made it for the same workspaces and place: kept, and its button reads what
    // a setting may have changed of its look.
    if (auto* kept = dynamic_cast<WorkspaceGroupSlot*>(reuse); kept && kept->made == made && kept->button) {
        kept->button->refresh();
        attachResizeHandle(kept->button, entry.id, inputs.width);
        return kept;
    }
    auto* view = new WorkspaceGroupSlot(
        services_.platform.scheduler, std::move(made),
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
    config.openDisplaySettings = [r = &services_.requests] {
        r->showSettingsTab(shell::LaunchListTab::settings, u"search.workspaceDisplayMenu"_s);
    };
    auto* button = new WorkspaceGroupTaskButton(
        { model, services_.platform, services_.commands, services_.workspacePopup, services_.colorPicker,
            services_.swell, services_.hover, &services_.pulse },
        std::move(config), view);
    view->layout()->addWidget(button);
    view->button = button;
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
