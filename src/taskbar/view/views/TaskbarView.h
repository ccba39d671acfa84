#pragma once

#include "model/LauncherRecords.h"
#include "platform/Scheduler.h"
#include "taskbar/TaskbarReads.h"
#include "taskbar/magnification/MagnificationOptionsCache.h"
#include "taskbar/view/SystemFontMeasurer.h"
#include "taskbar/view/TaskbarContentPlan.h"
#include "taskbar/view/TaskbarViewRoutines.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsProxyWidget;
class QGraphicsView;

namespace deze {
class AppModel;
class TaskbarSwellCoordinator;
} // namespace deze
namespace deze::shell {
class TaskbarInputProbeView;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::launchers {
class LaunchListMoves;
class QuicklyLaunchIconEditor;
class QuicklyLaunchRow;
}
namespace deze::appearance {
class OwnWindowTasks;
class StartButtonFaces;
} // namespace deze::appearance

namespace deze::taskbar {

struct TaskEntrySlot;

class BarRowView;
class CenterArrowsView;
class DisplayAwakeSession;
class OverflowRowHover;
class OverflowRowView;
class QuicklyLaunchFolderPopups;
class StartButtonActions;
class StatusServices;
class TaskCommands;
class TaskEntryWidgets;
class TaskbarViewOwner;

// What the rows take from the other subsystems; none of it is needed to lay out the bar.
struct TaskbarRowServices {
    TaskCommands* commands = nullptr; // none: a bar without entries that only lays out
    shell::Alerts* alerts = nullptr;
    // The widget of one task entry; none or answering nullptr, a plain face.
    TaskEntryWidgetFactory* taskEntries = nullptr;
    // The devices' readings for the status controls; none: the controls' slots stay empty.
    StatusServices* status = nullptr;
    // The magnifier of the bar's items; none: nothing is magnified.
    TaskbarSwellCoordinator* swell = nullptr;
    // What the Quickly Launch row asks of the launchers; none: its slot stays empty.
    launchers::QuicklyLaunchRow* quicklyLaunch = nullptr;
    // What the row's removals, copies to the favorites and favorite drops go through; none:
    // those entries are shown disabled.
    launchers::LaunchListMoves* launchLists = nullptr;
    // Opens the icon settings at an item's row; none: "Change Icon…" is shown disabled.
    launchers::QuicklyLaunchIconEditor* iconEditor = nullptr;
    // Where a Quickly Launch folder opens its popup; none: a folder only marks itself open.
    QuicklyLaunchFolderPopups* folderPopups = nullptr;
    // The display hold of row 1's end cap; none: the cap only keeps its place.
    DisplayAwakeSession* displayAwake = nullptr;
    // What the start button shows; none: its glyph alone.
    appearance::StartButtonFaces* startButtonFaces = nullptr;
    // The program's own windows as tasks; none: they have no tabs.
    appearance::OwnWindowTasks* ownWindowTasks = nullptr;
};

// The root view of every taskbar panel: composes the bar for the current location (the
// app-container bump and the column of rows, the main row nearest the screen edge), mirrored for
// the right-hand locations, and keeps the taskbar's view state. The side hosts turn it a quarter
// turn; it then lays out as a horizontal bar in its own "bar" coordinates and draws through the
// turn. The bar row (start button, Quickly Launch, task row, status area) lives in `barRowSlot()`.
class TaskbarView final : public QWidget, private TaskbarRowsHost {
    Q_OBJECT
public:
    using RowServices = TaskbarRowServices;

    // `owner`: the panel that shows the view; none: the start button opens nothing, nothing hides.
    TaskbarView(AppModel& model, platform::Platform& platform, shell::Requests& requests,
        TaskbarViewOwner* owner, RowServices services = {}, QWidget* parent = nullptr);
    ~TaskbarView() override;

    // 0 for a horizontal panel; +90 or -90 in a side host.
    void setQuarterTurn(int degrees);
    int quarterTurn() const { return degrees_; }

    const TaskbarContentPlan& plan() const { return plan_; }
    // In bar coordinates (y down, before any turn and before mirroring) and in this widget's.
    QRectF mainRowRect() const;
    QRectF appContainerBumpRect() const;
    QRectF toWidget(const QRectF& barRect) const;
    QSizeF barSize() const;
    QWidget* barRowSlot() const { return barRowSlot_; }
    shell::TaskbarInputProbeView* mainRowRegion() const { return mainRowRegion_; }

    // The rows as built for the current plan: the overflow rows (row 1 first) and the bar row.
    const QList<OverflowRowView*>& overflowRowViews() const { return rowViews_; }
    BarRowView* barRow() const { return barRow_; }
    // The centre arrows, behind the bar row's task area while the tabs are centred.
    CenterArrowsView* centerArrows() const { return centerArrows_; }
    // The task entries' widgets of the rows as built, by entry id.
    const TaskEntryWidgets& taskWidgets() const { return *taskWidgets_; }
    // Rebuilds the plan now (the view does it by itself after every model change).
    void replan();

    // View state that the rows and buttons read and write; the drag, the capture and the
    // snapshot acknowledgement live in the rows' context, the hover sets in the hover object.
    TaskbarRowsContext& rowsContext() { return *context_; }
    OverflowRowHover& overflowHover() { return *hover_; }
    // A drag resting on the overflow chevron opens the rows after 0.6 s.
    OverflowArrowHover& overflowArrowHover() { return arrowHover_; }
    std::optional<QString> taskDropCue;
    bool overflowDragReveal = false;
    bool overflowHeldByGroupPopup = false;
    int taskbarLayoutCaptureGeneration = 0;
    int quicklyLaunchIconSizeRecalcGeneration = 0;

    std::optional<QString> draggedTaskID() const { return draggedTaskID_; }
    void setDraggedTaskID(std::optional<QString> id);
    // The tab whose resize handle is armed: the row stops stretching its tabs meanwhile.
    void setArmedResizeID(std::optional<QString> id);
    void requestLayoutCapture() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildPlan();
    // entriesOnly: since the last build only the entries changed; the rows keep what they built.
    void rebuildRows(bool entriesOnly = false);
    // Plans again on the next turn and draws the whole bar.
    void scheduleReplan();
    // Plans again on the next turn; what draws again depends on what changed.
    void scheduleEntriesReplan();
    // What a turn may change and still plan for the entries alone.
    static ModelReads entryReads();
    static bool drawsDifferently(
        const TaskbarContentPlan& a, const TaskbarContentPlan& b, bool backdropShown);
    // Whether a tab of `b` shows an icon other than its tab of `a` (the plans alike otherwise).
    static bool showsOtherIcons(const TaskbarContentPlan& a, const TaskbarContentPlan& b);
    void logNewEntries(const TaskbarContentPlan& before, qint64 began) const;
    void publishPlan(bool first);
    void readSettings();
    void hostColumn();
    void placeChildren();
    void observeModel();
    void dragEnded();
    void hidePopupsRequested();
    QTransform barTransform() const;
    QRectF mirrored(const QRectF& r) const;
    // What the rows ask of their host.
    void snapshotAcknowledged() override;
    void overflowDragRevealed() override;
    void overflowArrowHoverChanged(bool entered) override;
    void dragStateChanged() override;
    void placeCenterArrows(QWidget& area, const TaskRowPlacement& placement) override;

    AppModel& model_;
    QPointer<AppModel> modelAlive_;
    platform::Platform& platform_;
    platform::Scheduler& scheduler_;
    TaskbarViewOwner* owner_;
    RowServices services_;
    SystemFontMeasurer measurer_;
    MagnificationOptionsCache magnificationOptions_;
    std::unique_ptr<TaskbarContentPlanner> planner_;
    OverflowRowHover* hover_ = nullptr;
    OverflowArrowHover arrowHover_;
    std::unique_ptr<TaskbarRowsContext> context_;
    std::unique_ptr<StartButtonActions> startButtonActions_;
    std::unique_ptr<TaskEntryWidgets> taskWidgets_;
    QWidget* column_ = nullptr; // the rows, in bar coordinates
    QGraphicsView* turned_ = nullptr; // shows the column turned, on the side locations
    QGraphicsProxyWidget* turnedProxy_ = nullptr;
    QList<OverflowRowView*> rowViews_;
    BarRowView* barRow_ = nullptr;
    CenterArrowsView* centerArrows_ = nullptr; // kept across bar rows
    QList<QPointer<QWidget>> retiredRows_; // rows replaced during a drag
    bool rowsBuilt_ = false;
    bool replanScheduled_ = false;
    bool wholeReplanPending_ = true;
    const ModelReads reads_ = taskbarReads();
    platform::ScopedTimer replanTimer_;
    bool lastNonDesktop_ = false;
    bool lastAutoHideOverflow_ = false;
    QStringList loggedTitles_;
    int degrees_ = 0;
    TaskbarContentPlan plan_;
    std::optional<QString> draggedTaskID_;
    shell::TaskbarInputProbeView* mainRowRegion_ = nullptr;
    QWidget* barRowSlot_ = nullptr;
    bool shownOnce_ = false;
    int publishedRowCount_ = -1;
    double publishedLeadingEdge_ = -1;
    int lastFitCount_ = -1;
    bool lastOverflowOpen_ = false;
    QStringList lastRunningIDs_;
    platform::ScopedTimer iconSizeCapture_;
};

} // namespace deze::taskbar
