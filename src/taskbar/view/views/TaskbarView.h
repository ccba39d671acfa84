#pragma once

#include "platform/Scheduler.h"
#include "taskbar/view/TaskbarContentPlan.h"

#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::panels {
class TaskbarInputProbeView;
}

namespace deze::taskbar {

// The root view of every taskbar panel: composes the bar for the current location (the
// app-container bump and the column of rows, the main row nearest the screen edge), mirrored for
// the right-hand locations, and keeps the taskbar's view state. The side hosts turn it a quarter
// turn; it then lays out as a horizontal bar in its own "bar" coordinates and draws through the
// turn. The bar row's own content (start button, Quickly Launch, task row, status area) goes into
// `barRowSlot()`.
class TaskbarView final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(QRect)> onStart; // the start button's frame in this view's window
        std::function<void(QRect)> onStartHover;
        std::function<void()> showSettings;
        std::function<void()> openPivo;
        std::function<void()> hideTaskbar;
        std::function<void()> closeWorkspacePopup;
    };

    TaskbarView(AppModel& model, platform::Scheduler& scheduler, Actions actions, QWidget* parent = nullptr);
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
    panels::TaskbarInputProbeView* mainRowRegion() const { return mainRowRegion_; }
    const Actions& actions() const { return actions_; }

    // View state that the rows and buttons read and write.
    QSet<int> hoveredOverflowRows, topOverflowRowHoverRows, topOverflowRevealHoverRows;
    QSet<int> pendingHoverLeaves, pendingHoverEnters;
    std::optional<QString> taskDropCue;
    bool overflowDragReveal = false;
    bool overflowLatchedOpen = false;
    bool overflowHeldByGroupPopup = false;
    bool overflowArrowHovered = false;
    quint64 overflowArrowHoverToken = 0;
    std::optional<QString> armedResizeID;
    std::optional<double> tabShiftDuringResize;
    QSet<QString> draggedWindowIDs;
    bool snapshotBulkControlsAcknowledged = false;
    double savedTaskbarScreenWidth = 0;
    double savedTaskAreaWidth = 0;
    int taskbarLayoutCaptureGeneration = 0;
    bool taskbarLayoutCapturePending = true;
    int quicklyLaunchIconSizeRecalcGeneration = 0;

    std::optional<QString> draggedTaskID() const { return draggedTaskID_; }
    void setDraggedTaskID(std::optional<QString> id);
    void requestLayoutCapture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuildPlan();
    void publishPlan(bool first);
    void placeChildren();
    void observeModel();
    void dragEnded();
    void hidePopupsRequested();
    QTransform barTransform() const;
    QRectF mirrored(const QRectF& r) const;

    AppModel& model_;
    QPointer<AppModel> modelAlive_;
    platform::Scheduler& scheduler_;
    Actions actions_;
    int degrees_ = 0;
    TaskbarContentPlan plan_;
    std::optional<QString> draggedTaskID_;
    panels::TaskbarInputProbeView* mainRowRegion_ = nullptr;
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
