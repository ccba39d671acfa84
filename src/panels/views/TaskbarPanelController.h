#pragma once

#include "panels/AutoHideGeometry.h"
#include "panels/PanelGeometry.h"
#include "platform/Clock.h"
#include "platform/EventMonitors.h"
#include "platform/Scheduler.h"
#include "platform/Screens.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QEasingCurve>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTransform>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::taskbar {
class TaskbarView;
}

namespace deze::shell {
class Requests;
class TaskbarInputPanel;
} // namespace deze::shell

namespace deze::panels {

class TaskbarPanelPeers;
class TaskbarTriggerPanel;

// Owns the taskbar's windows: per screen a click-through taskbar panel hosting the taskbar view,
// a one-point edge strip that brings a hidden taskbar back and, for "topL", "topOnTop" and
// "leftAlt", corner squares. It follows the model (location, Spaces, auto-hide, display sleep,
// open group lists) and rebuilds its panels when the screens or the location change.
//
// Geometry is worked out in screen points with the origin at the bottom left (PanelGeometry);
// `toWindowRect` is the one place that turns it into window coordinates. Main thread.
class TaskbarPanelController : public QObject {
    Q_OBJECT
public:
    // `requests`: the start button's Start Menu toggle (its anchor beside the button, in window
    // coordinates), Settings and the switcher; `peers`: the windows around the panels;
    // `rowServices`: what every taskbar view's rows take from the other subsystems.
    TaskbarPanelController(AppModel& model, platform::Platform& platform, shell::Requests& requests,
        TaskbarPanelPeers& peers, taskbar::TaskbarView::RowServices rowServices = {});
    ~TaskbarPanelController() override;

    void rebuildTaskbarPanels();
    void updateTaskbarPanelLevels();

    // Hiding and showing. A panel's alpha is the controller's own value: with a compositor it
    // is the window's opacity, without one a panel at 0.01 or less is unmapped and any other
    // value draws opaque. While hidden the edge strips stand in and the model hears
    // `taskbarIsHidden`.
    void hideTaskbarPanels();
    // The frame of the main screen's taskbar panel (window coordinates), when there is one.
    std::optional<QRect> showTaskbarPanels();
    // Shows everything until the user clicks, types or scrolls anywhere.
    void holdTaskbarOpenForInteraction();
    void holdTaskbarOpenAtStartup();
    void endStartupInteractionHold();
    void setPanelVisibility(shell::TaskbarInputPanel& panel, bool ignoresMouseEvents, double alpha);
    void setMouseMonitorsSuspended(bool suspended);
    void restartAutoHideDelayTimer();
    void startFadeTimer();
    void suspendRevealUntilMouseMoves();
    void rearmRevealIfMouseMoved();
    // Another application became active.
    void handleApplicationActivation(std::int64_t pid);
    void finishRevealsAfterDotsDrawn();
    void resetTopEdgeRehide();

    // The animation styles.
    void applyHideTransform(double progress, shell::TaskbarInputPanel& panel, const QString& style);
    void revealPanel(shell::TaskbarInputPanel& panel);
    void cancelPanelReveal(shell::TaskbarInputPanel& panel);
    void closeTaskbarPopovers();

    // The one place that decides which panel shows, stays, fades or hides.
    void autoHideTick();
    bool pointerAtRevealEdge(QPointF pointer) const;

    // Layout.
    bool isSideTaskbarLocation() const;
    bool isTopTaskbarLocation() const;
    bool showsTopBuffer() const;
    QRectF taskbarPanelFrame(double thickness, const platform::ScreenInfo& screen) const;
    OverflowGeometry overflowGeometry();
    void layoutTaskbarPanel(
        shell::TaskbarInputPanel& panel, double thickness, const platform::ScreenInfo& screen);
    // Lays out again every panel whose thickness is off from what the overflow rows the views laid
    // out need (normal height, and the top buffer where it shows).
    void fitPanelThickness();
    int taskbarPanelLevel() const;
    void applyTaskbarShadow(shell::TaskbarInputPanel& panel) const;
    // A shown taskbar that does not auto-hide keeps its screen edge free of other windows; hidden
    // or auto-hiding, it gives the edge back. `frame` is where the panel is going.
    void reserveScreenEdge(shell::TaskbarInputPanel& panel, const QRect& frame);
    void reserveScreenEdges();
    QRect toWindowRect(const QRectF& bottomLeftRect) const;
    QRectF toBottomLeftRect(const QRect& windowRect) const;

    // What the panels' callbacks reach.
    void handleBlankTaskbarClick();
    void startButtonAnchor(
        shell::TaskbarInputPanel* panel, QRect buttonInWindow, const std::function<void(QRect)>& callback);
    void pointerEnteredPanel(shell::TaskbarInputPanel* panel);
    void pointerExitedPanel(shell::TaskbarInputPanel* panel);
    void edgeTriggerEntered();
    void edgeTriggerExited();
    void cornerTriggerEntered(const platform::ScreenInfo& screen, bool leftCorner);
    void revealFromEdgeTrigger();
    // The first start's one reveal of the hidden bar (firstStartRevealPending).
    void revealOnceAtFirstStart();
    bool pointerOverVisibleTopTaskbar(QPointF pointer) const;
    void endTopEdgeRehide();
    void startTopEdgeRehide();
    bool topEdgeReshowLocked();
    void setConserveCPUResizePaused(bool paused);
    // The conserve-CPU hide: a bar open under auto-hide for the set minutes is hidden whatever
    // holds it open.
    void updateConserveCPUHideTimer();
    void scheduleConserveCPUHideTimer(double delaySeconds);
    bool conserveCPUHidePending() const { return conserveCPUHideTimer_.isActive(); }
    std::optional<platform::MonotonicTime> conserveCPUOpenedAt() const { return conserveCPUOpenedAt_; }

    const std::vector<std::unique_ptr<shell::TaskbarInputPanel>>& panels() const { return panels_; }
    // Where each panel lies while shown (its overflow rows that open on hover left out), also
    // while it is hidden: what other windows keep clear of.
    QList<QRect> barFrames() const;
    const std::vector<std::unique_ptr<TaskbarTriggerPanel>>& edgeTriggerPanels() const
    {
        return edgeTriggerPanels_;
    }
    const std::vector<std::unique_ptr<TaskbarTriggerPanel>>& topCornerTriggerPanels() const
    {
        return topCornerTriggerPanels_;
    }
    taskbar::TaskbarView* taskbarView(std::size_t index) const;
    bool panelsAreFullyHidden() const { return panelsAreFullyHidden_; }
    bool hiddenEdgeTriggersActive() const { return hiddenEdgeTriggersActive_; }
    bool firstStartRevealPending() const { return firstStartRevealPending_; }
    // The panel's alpha as the rules see it (a reveal's target from its start) and as drawn now.
    double panelAlpha(const shell::TaskbarInputPanel& panel) const;
    double drawnAlpha(const shell::TaskbarInputPanel& panel) const;
    // The transform the panel's content is drawn through now.
    QTransform contentTransform(const shell::TaskbarInputPanel& panel) const;
    bool isRevealing(const shell::TaskbarInputPanel& panel) const
    {
        return revealingPanels_.contains(&panel);
    }
    bool fadeTimerRunning() const { return fadeTimer_.isActive(); }
    bool autoHideDelayRunning() const { return autoHideDelayTimer_.isActive(); }
    bool mouseMonitorsAreSuspended() const { return mouseMonitorsAreSuspended_; }
    bool revealSuspendedUntilMouseMoves() const { return revealSuspendedUntilMouseMoves_; }
    bool startupInteractionHoldOpen() const { return startupInteractionHoldOpen_; }
    bool topEdgeRehideActive() const { return topEdgeRehideActive_; }
    // The pointer in screen points, bottom-left origin.
    QPointF pointer() const;
    int rebuildCount() const { return rebuildCount_; }
    const OverflowGeometryCache& geometryCache() const { return geometryCache_; }
    std::optional<platform::MonotonicTime> lastPointerInside(const shell::TaskbarInputPanel* panel) const;

private:
    class ViewOwner;
    void noteTaskbarHidden(bool hidden);
    std::unique_ptr<shell::TaskbarInputPanel> makeTaskbarPanel(const platform::ScreenInfo& screen);
    std::unique_ptr<TaskbarTriggerPanel> makeEdgeTriggerPanel(const platform::ScreenInfo& screen);
    std::vector<std::unique_ptr<TaskbarTriggerPanel>> makeTopCornerTriggerPanels(
        const platform::ScreenInfo& screen);
    std::unique_ptr<TaskbarTriggerPanel> makeCornerPanel(
        const QRectF& frame, const platform::ScreenInfo& screen, bool left);
    void installContent(shell::TaskbarInputPanel& panel, const platform::ScreenInfo& screen);
    void showPanel(QWidget& window, bool dock);
    bool menuBarHidden() const;
    // Whether a top panel's top strip and edge line lead to the system menu bar.
    autohide::TopEdge topEdge() const;
    bool fullScreenSpaceIsCurrent() const;
    ScreenFrames framesOf(const platform::ScreenInfo& screen) const;
    bool effectiveAutoHide() const;
    void autoHideDelayTimerFired();
    void applyAutoHideMode(bool autoHide);
    void applyDisplaySleepPause(bool paused);
    void conserveCPUHideTimerFired(quint64 token);
    void activateHiddenEdgeTriggers();
    void deactivateHiddenEdgeTriggers();
    void bringHiddenEdgeTriggersForward();
    void queue(void (TaskbarPanelController::*step)());
    void scheduleThicknessCheck();
    // The part of a panel at `frame` that stays drawn while the overflow rows are tucked away.
    QRect reservedFrame(const QRect& frame) const;
    void writeAlpha(shell::TaskbarInputPanel& panel, double alpha);
    void drawAlpha(shell::TaskbarInputPanel& panel, double alpha);
    void writeIgnoresMouse(shell::TaskbarInputPanel& panel, bool ignore);
    void fullShow(shell::TaskbarInputPanel& panel);
    void resetTransform(shell::TaskbarInputPanel& panel);
    // Every panel as a hidden bar draws it: no reveal under way, clear, passing the pointer on.
    void drawPanelsHidden();
    void setContentTransform(shell::TaskbarInputPanel& panel, const QTransform& transform);
    void stepReveal(shell::TaskbarInputPanel* panel);
    void setStartMenuOpacity(double alpha);
    bool startMenuContainsMouse() const;
    bool workspacePopupHoldsPointer() const;
    bool keepsHiddenTaskbarAway() const;
    std::optional<platform::ScreenInfo> screenOf(std::size_t index) const;
    shell::TaskbarInputPanel* panelOnScreen(const QString& screenName) const;
    void removeStartupMonitor();
    void removeRearmMonitor();
    bool paused() const;
    void observeModel();

    AppModel& model_;
    // Cleared when the model goes; a controller that outlives it touches it no more.
    QPointer<AppModel> modelAlive_;
    platform::Platform& platform_;
    shell::Requests& requests_;
    TaskbarPanelPeers& peers_;
    taskbar::TaskbarView::RowServices rowServices_;
    std::vector<std::unique_ptr<shell::TaskbarInputPanel>> panels_;
    std::vector<std::unique_ptr<TaskbarTriggerPanel>> edgeTriggerPanels_;
    std::vector<std::unique_ptr<TaskbarTriggerPanel>> topCornerTriggerPanels_;
    std::vector<taskbar::TaskbarView*> views_;
    QList<platform::ScreenInfo> screens_;
    double referenceHeight_ = 0;
    platform::ScopedTimer autoHideDelayTimer_;
    bool panelsAreFullyHidden_ = false;
    bool popupsDismissedForCurrentHide_ = false;
    bool hiddenEdgeTriggersActive_ = false;
    bool startupInteractionHoldOpen_ = false;
    // A first start (no settings stored yet) reveals the hidden bar once, as a touch of its edge
    // does, so that the user sees where it is; it hides by its own rules after.
    bool firstStartRevealPending_ = false;
    platform::ScopedTimer firstStartReveal_;
    bool conserveCPUResizePaused_ = false;
    platform::ScopedTimer conserveCPUHideTimer_;
    quint64 conserveCPUHideToken_ = 0;
    std::optional<platform::MonotonicTime> conserveCPUOpenedAt_;
    bool displaySleepPaused_ = false;
    bool mouseMonitorsAreSuspended_ = false;
    std::optional<bool> reportedHidden_;
    bool revealSuspendedUntilMouseMoves_ = false;
    std::optional<QPointF> revealSuspensionMouseLocation_;
    platform::EventMonitorId revealRearmMonitor_ = 0;
    platform::EventMonitorId startupInteractionMonitor_ = 0;
    platform::ScopedTimer fadeTimer_;
    // One running reveal per panel; a newer token supersedes an older reveal.
    struct Reveal {
        quint64 token = 0;
        platform::MonotonicTime began;
        double duration = 0;
        double startAlpha = 0;
        QTransform startTransform;
        QEasingCurve curve;
        platform::ScopedTimer frames;
    };
    QHash<const shell::TaskbarInputPanel*, std::shared_ptr<Reveal>> revealingPanels_;
    quint64 nextRevealToken_ = 1;
    QHash<const shell::TaskbarInputPanel*, double> alpha_;
    QHash<const shell::TaskbarInputPanel*, double> drawnAlpha_;
    std::vector<platform::ScreenInfo> panelScreens_;
    platform::ScopedTimer topEdgeShowWorkItem_;
    platform::ScopedTimer topEdgeRehideWorkItem_;
    bool topEdgeRehideActive_ = false;
    std::optional<platform::MonotonicTime> topEdgeReshowLockoutStartedAt_;
    std::optional<QPointF> topEdgeReshowLockoutMouse_;
    QHash<const shell::TaskbarInputPanel*, platform::MonotonicTime> lastPointerInside_;
    // A panel's move to a new frame while it runs: one per panel.
    struct Move {
        QRect target;
        platform::ScopedTimer frames;
        QPointer<shell::TaskbarInputPanel> panel;
        ~Move();
    };
    QHash<const shell::TaskbarInputPanel*, std::shared_ptr<Move>> moves_;
    // A top bar that shrank keeps its larger window a while, showing only the new frame: a new
    // window size draws the whole window again, and a row that comes back soon fits as it is.
    std::map<const shell::TaskbarInputPanel*, platform::ScopedTimer> settles_;
    void keepShrunkWindow(shell::TaskbarInputPanel& panel);
    void settleWindow(shell::TaskbarInputPanel& panel);
    OverflowGeometryCache geometryCache_;
    int rebuildCount_ = 0;
    bool thicknessCheckQueued_ = false;
    // Last values seen by the subscriptions, so repeats do nothing.
    std::optional<bool> lastFullScreen_;
    QString lastLocation_;
    bool lastAutoHide_ = true;
    std::optional<std::pair<bool, bool>> lastSleep_;
    bool lastGroupListsOpen_ = false;
};

} // namespace deze::panels
