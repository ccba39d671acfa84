#pragma once

#include "model/ModelReads.h"
#include "model/StateTypes.h"
#include "model/TaskRecords.h"
#include "shell/ExternalTaskHoverCoordinator.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace deze::platform {
struct Platform;
}

namespace deze {

namespace appearance {
class TabSystemColorPicker;
}
namespace shell {
class Alerts;
class Requests;
} // namespace shell
class AppModel;
class GroupTabDragAndDrop;
class GroupWindowListPopup;
class RevealPulse;
class RunningAppGroupButton;
namespace taskbar {
class TaskCommands;
}
class TaskResizeHandle;
class TabRowActions;
class TaskbarSwellCoordinator;
class TaskbarHighlightCoordinator;
class WorkspacePopupPanelController;

// The owner's transient view state that the slots read and write.
struct TaskRowState {
    std::optional<QString> draggedTaskID;
    std::optional<QString> taskDropCue;
    QSet<QString> draggedWindowIDs;
    std::optional<QString> armedResizeID;
    // A group's window list open from an overflow row holds the overflow rows open.
    bool overflowPopupHold = false;
    // "Refresh All Lists" asks the owner to capture the row's layout anew.
    bool taskbarLayoutCapturePending = false;
    int taskbarLayoutCaptureGeneration = 0;
};

// What the owner passes for one slot.
struct TaskSlotInputs {
    double width = 120;
    bool blueStripAtTop = false;
    bool isOverflow = false;
    bool titled = true;
    bool setLastUnlocks = false;
    QList<TaskbarEntry> entries;
    int mainRowCount = 0;
    bool cueMirrored = false;
    bool placeAfterTarget = false;
    std::function<void(const QString& dragged, bool after)> onDropCommitted;
    // The owner's own layout capture, when it keeps one.
    std::function<void()> requestLayoutCapture;
};

// Builds the view of each slot of the task row: the window task button with its drag source,
// short-drag click, drop target and drop cues. The owner keeps the slot views; the row keeps the
// drag state they share.
class TaskRow final : public QObject {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        platform::Platform& platform;
        taskbar::TaskCommands& commands;
        shell::Requests& requests;
        RevealPulse& pulse;
        // The one workspace list, which the workspaces group's button opens.
        WorkspacePopupPanelController& workspacePopup;
        // What the menus' "Color Picker…" entries open.
        appearance::TabSystemColorPicker& colorPicker;
        TaskbarSwellCoordinator* swell = nullptr;
        bool zoomTaskbarTexts = false;
        // The questions of the group tabs' close glyphs.
        shell::Alerts* alerts = nullptr;
        // The hover washes' one pointer watcher.
        TaskbarHighlightCoordinator* hover = nullptr;
    };

    TaskRow(Services services, QObject* parent = nullptr);

    // What the slots read of the model as they are made and as their tabs draw.
    static ModelReads reads();
    ~TaskRow() override;

    // None for a slot that shows nothing (a lone workspace, or a kind not built here). `reuse`,
    // the view the entry had, is handed the slot and returned when it can show it.
    QWidget* taskEntryView(int index, const TaskbarEntry& entry, const TaskSlotInputs& inputs,
        QWidget* parent, QWidget* reuse = nullptr);

    TaskRowState& state() { return state_; }
    // The drag-hover actions of the row's places.
    shell::ExternalTaskHoverCoordinator& hoverActions() { return hoverActions_; }
    // The open window list of a group, when there is one.
    GroupWindowListPopup* windowList(const QString& groupID) const;
    AppModel& model() const { return services_.model; }
    platform::Scheduler& scheduler() const;
    // The arm toggle of a slot's resize handle: arming one disarms any other.
    void toggleArmResize(const QString& id);
    // What the resize handle of slot `id` reports to: the refresh stands still from the press,
    // the width is kept for the slot, then the refresh resumes and the slot is disarmed.
    std::unique_ptr<TaskResizeTarget> resizeTarget(const QString& id);
    // Gives the tab of slot `id` its resize handle, shown while the slot is armed; again for a
    // kept tab, with its new width. The handle is made when the slot is first armed: nearly no
    // tab is ever resized, and a bar holds hundreds of them.
    void attachResizeHandle(QWidget* tab, const QString& id, double width);
    // The handle `tab` has been given so far; none before its slot was first armed.
    TaskResizeHandle* resizeHandle(const QWidget* tab) const;
    void endResize();
    // A stale task is scanned again with the window-scan tick's refresh (only where the heavy
    // load's second method is on and the taskbar shows).
    void rescanStale(const PidSet& processIdentifiers);

    // A drag of `key` carrying `windowIDs` begins; the refresh stands still while it lasts.
    void beginDrag(const QString& key, const QSet<QString>& windowIDs);
    // Wherever a drag ended (a drop, a refused drop, a release outside): everything it set goes.
    void finishDrag();
    void setDropCue(const std::optional<QString>& cue);

    // The short drag on a window task: its workspace opens, or its window comes forward.
    void shortDragClick(const RunningAppItem& task);

    // A file from another program held over the window task's tab: its window comes forward as
    // a click would bring it (nothing when the task has gone meanwhile).
    void activateHeldTask(const QString& taskID);
    // A drag of the row over a tab at `x` of its `width`: the cue of that zone shows.
    void hoverTab(const QString& entryID, double x, double width);
    // The pointer left a tab: its own cue goes, one that names another entry stays.
    void leaveTab(const QString& entryID);
    // A drop at `x` on a window's or a group's tab: its ends reorder, its middle groups. Refused
    // (false) while no drag of the row runs; a tab dropped on itself moves nothing but still ends
    // the drag.
    bool dropOnWindowTab(const RunningAppItem& target, double x, const TaskSlotInputs& inputs);
    bool dropOnGroupTab(const RunningAppGroup& group, double x, const TaskSlotInputs& inputs);

    // The workspaces group's "Refresh All Lists": a fresh layout capture (the owner's too, when
    // given), then the model's state applied again.
    void refreshAllLists(const std::function<void()>& ownerCapture = {});

signals:
    // The drag state or the cue changed: slots repaint their cues.
    void stateChanged();

private:
    // Makes the handles of the armed slot's tabs that have none yet.
    void makeArmedHandles();
    QWidget* groupEntryView(
        const RunningAppGroup& group, const TaskSlotInputs& inputs, QWidget* parent, QWidget* reuse);
    QWidget* workspaceGroupEntryView(const TaskbarEntry& entry, const WorkspaceGroup& group,
        const TaskSlotInputs& inputs, QWidget* parent, QWidget* reuse);

    class GroupTabHost;
    class ResizeTarget;
    class ListHost;
    void presentWindowList(RunningAppGroupButton& button, const TaskSlotInputs& inputs);
    // What a window task's actions reach of the row: one for all of them.
    const std::shared_ptr<const WindowTaskRowContext>& windowTaskRow();
    // The row's part of a group tab's menus: the tab's moves, priority, colours and resize.
    std::shared_ptr<TabRowActions> groupMenuActions(
        const RunningAppGroup& group, const TaskSlotInputs& inputs);
    // Hidden lists go, unless a drag from one of their rows still runs.
    void dropHiddenLists();
    // The drop's cue is taken and both ids go before the model changes; then the drag finishes.
    template<typename Outcome>
    bool commitTabDrop(const QString& entryID, double x, const TaskSlotInputs& inputs, Outcome outcome);

    Services services_;
    TaskRowState state_;
    shell::ExternalTaskHoverCoordinator hoverActions_;
    QMap<QString, QPointer<GroupWindowListPopup>> lists_;
    // The tabs that take a resize handle: their slot, their width, and their handle once made.
    struct Resizable {
        QString id;
        double width = 0;
        QPointer<TaskResizeHandle> handle;
    };
    QHash<const QWidget*, Resizable> resizable_;
    std::shared_ptr<const WindowTaskRowContext> windowTaskRow_; // made with the first
    // The group tabs' drags and drops, with the press that may become one.
    std::unique_ptr<GroupTabDragAndDrop> groupDrags_;
};

} // namespace deze
