// The taskbar controller's hide, show and hold-open road and the hide and reveal animations (the
// auto-hide tick and the pointer triggers are in TaskbarPanelControllerTriggers.cpp).
#include "panels/views/TaskbarPanelController.h"

#include "model/AppModel.h"
#include "panels/AnimationStyles.h"
#include "panels/AutoHideGeometry.h"
#include "panels/HideAnimation.h"
#include "panels/PanelsLog.h"
#include "panels/RevealPermissionCheck.h"
#include "panels/views/PanelContentEffect.h"
#include "panels/views/TaskbarPanelPeers.h"
#include "panels/views/TaskbarTriggerPanel.h"
#include "platform/EventMonitors.h"
#include "platform/InputEvents.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "shell/TaskbarLocation.h"
#include "shell/TaskbarNotifications.h"
#include "shell/views/TaskbarInputPanel.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace deze::panels {

using namespace Qt::StringLiterals;
namespace anim = animation;

namespace {
// The conserve-CPU hide's shortest wait, its longest timer slack and the retry while a task
// button is dragged or resized, in seconds.
constexpr double conserveCPUShortestWait = 0.05;
// The slack is a tenth of the delay up to this cap: a 100 s wait may slip by 10 s, while a 600 s
// wait would get 60 s and is held to 30.
constexpr double conserveCPUMaxTolerance = 30;
constexpr double conserveCPURetrySeconds = 60;

// The widget the panel's content is drawn from.
QWidget* contentOf(const shell::TaskbarInputPanel& panel)
{
    return panel.content();
}

// Blends each matrix element on its own, so e = 0 gives a and e = 1 gives the identity: a dx of 40
// at e = 0.25 becomes 30. The six-argument constructor builds an affine matrix, so a projective
// part of a would be dropped.
QTransform mix(const QTransform& a, double e)
{
    // From a towards the identity.
    const auto m = [e](double from, double to) { return from + (to - from) * e; };
    return QTransform(m(a.m11(), 1), m(a.m12(), 0), m(a.m21(), 0), m(a.m22(), 1), m(a.dx(), 0), m(a.dy(), 0));
}
} // namespace

// State ----------------------------------------------------------------------------------------

QPointF TaskbarPanelController::pointer() const
{
    // The y axis is turned over here: with a referenceHeight_ of 1080, a y of 1070 becomes 10.
    // Compare the result only with rectangles that went through the same change, as
    // toBottomLeftRect gives them.
    const QPointF p = platform_.inputEvents.pointerPosition();
    return { p.x(), referenceHeight_ - p.y() };
}

// The alpha the panel is meant to have, which is not what is on screen during a reveal:
// revealPanel sets it to 1 at once while drawnAlpha climbs. A panel that was never written counts
// as fully shown.
double TaskbarPanelController::panelAlpha(const shell::TaskbarInputPanel& panel) const
{
    return alpha_.value(&panel, 1.0);
}

// The default of 1 cannot be told from a recorded 1, which is why drawAlpha also asks whether the
// panel has an entry at all.
double TaskbarPanelController::drawnAlpha(const shell::TaskbarInputPanel& panel) const
{
    return drawnAlpha_.value(&panel, 1.0);
}

// The effect exists only while the content is moved or scaled, so no effect, or one of another
// class, reads as the identity.
QTransform TaskbarPanelController::contentTransform(const shell::TaskbarInputPanel& panel) const
{
    QWidget* content = contentOf(panel);
    auto* effect = content ? qobject_cast<PanelContentEffect*>(content->graphicsEffect()) : nullptr;
    return effect ? effect->transform() : QTransform();
}

// While this is true neither restartAutoHideDelayTimer nor startFadeTimer arms anything;
// applyDisplaySleepPause cancels what was already running.
bool TaskbarPanelController::paused() const
{
    return model_.systemIsInactive() && model_.expertPauseWhenDisplaySleeps();
}

void TaskbarPanelController::setStartMenuOpacity(double alpha)
{
    peers_.setStartMenuOpacity(alpha);
}

bool TaskbarPanelController::startMenuContainsMouse() const
{
    return peers_.startMenuContainsPointer();
}

bool TaskbarPanelController::workspacePopupHoldsPointer() const
{
    return peers_.workspacePopupHoldsPointer();
}

// panelScreens_ runs parallel to panels_ but may be shorter. The index must be below
// panels_.size(), since the fallback reads panels_ without a check.
std::optional<platform::ScreenInfo> TaskbarPanelController::screenOf(std::size_t index) const
{
    if (index < panelScreens_.size())
        return panelScreens_[index];
    // A panel without its own screen takes the first one its frame meets.
    const QRectF frame(panels_[index]->geometry());
    for (const platform::ScreenInfo& screen : screens_)
        if (screen.frame.intersects(frame))
            return screen;
    // No screen meets the panel: the callers skip such a panel for that round.
    return std::nullopt;
}

// An unknown screen name falls back to the first panel, so null comes back only when there are no
// panels.
shell::TaskbarInputPanel* TaskbarPanelController::panelOnScreen(const QString& screenName) const
{
    for (std::size_t i = 0; i < panels_.size() && i < panelScreens_.size(); ++i)
        if (panelScreens_[i].identifier == screenName)
            return panels_[i].get();
    return panels_.empty() ? nullptr : panels_.front().get();
}

// Window writes ----------------------------------------------------------------------------------

void TaskbarPanelController::writeAlpha(shell::TaskbarInputPanel& panel, double alpha)
{
    // Sets the intended and the drawn alpha together. The frames of a reveal call drawAlpha alone,
    // so that the intended alpha stays at its target.
    alpha_[&panel] = alpha;
    drawAlpha(panel, alpha);
}

void TaskbarPanelController::drawAlpha(shell::TaskbarInputPanel& panel, double alpha)
{
    // The old alpha and whether there was one must be read before the map is written below;
    // afterwards both would describe the new value.
    const double current = drawnAlpha(panel);
    const bool known = drawnAlpha_.contains(&panel);
    drawnAlpha_[&panel] = alpha;
    // The window hears only what changes it.
    const bool crossesHidden = (current <= hide::hiddenAlpha) != (alpha <= hide::hiddenAlpha);
    // Two writes pass even when redundant ones are avoided: the first for a panel, because the
    // assumed 1 was never sent to the window, and one that crosses the hidden boundary, because
    // that decides between shown and hidden.
    if (model_.expertAvoidRedundantPanelWrites() && known && !crossesHidden
        && std::abs(current - alpha) <= hide::alphaTolerance)
        return;
    const bool gone = alpha <= hide::hiddenAlpha;
    // With a compositor the panel stays a visible window even at alpha 0, and one that is not
    // visible is brought up whatever its alpha.
    if (platform_.panelWindows.compositingAvailable()) {
        panel.setWindowOpacity(alpha);
        if (!panel.isVisible())
            showPanel(panel, true);
        return;
    }
    // Without a compositor opacity draws nothing: the panel is there, opaque, or not at all.
    panel.setWindowOpacity(1.0);
    // Only the hidden boundary counts here, so a fade without a compositor appears as a single
    // switch: opaque above hide::hiddenAlpha, gone at or below it.
    if (gone && panel.isVisible())
        panel.hide();
    else if (!gone && !panel.isVisible())
        showPanel(panel, true);
}

// The comparison is with what the panel itself was last asked for; unlike the alpha, no second
// copy is kept in the controller.
void TaskbarPanelController::writeIgnoresMouse(shell::TaskbarInputPanel& panel, bool ignore)
{
    if (model_.expertAvoidRedundantPanelWrites() && panel.requestedIgnore() == ignore)
        return;
    panel.setIgnoresMouseEvents(ignore);
}

void TaskbarPanelController::setContentTransform(shell::TaskbarInputPanel& panel, const QTransform& transform)
{
    QWidget* content = contentOf(panel);
    if (!content)
        return;
    auto* effect = qobject_cast<PanelContentEffect*>(content->graphicsEffect());
    // setGraphicsEffect deletes the effect it replaces, so the local pointer must not be used
    // after this branch.
    if (transform.isIdentity()) {
        // Drawn directly again; the effect goes with its snapshot.
        if (effect)
            content->setGraphicsEffect(nullptr);
        return;
    }
    // One effect serves the whole animation and each frame only changes its transform. The content
    // widget takes ownership in setGraphicsEffect, so nothing here deletes it.
    if (!effect) {
        effect = new PanelContentEffect;
        content->setGraphicsEffect(effect);
    }
    effect->setTransform(transform);
}

void TaskbarPanelController::resetTransform(shell::TaskbarInputPanel& panel)
{
    setContentTransform(panel, QTransform());
}

// Puts every panel in the hidden state at once but leaves the controller's flags alone:
// hideTaskbarPanels marks the bar hidden afterwards, while pointerEnteredPanel uses this as the
// starting point of new reveals.
void TaskbarPanelController::drawPanelsHidden()
{
    for (auto& panel : panels_) {
        // The running reveal has to go, or its next frame would draw the panel back up over the 0
        // written here.
        cancelPanelReveal(*panel);
        writeAlpha(*panel, 0.0);
        writeIgnoresMouse(*panel, true);
        applyTaskbarShadow(*panel);
        resetTransform(*panel);
    }
}

// Shows the panel without animation. It touches neither revealingPanels_ nor the content's
// transform; a caller that needs those cleared does it itself.
void TaskbarPanelController::fullShow(shell::TaskbarInputPanel& panel)
{
    if (mouseMonitorsAreSuspended_)
        setMouseMonitorsSuspended(false);
    writeAlpha(panel, 1.0);
    writeIgnoresMouse(panel, false);
    applyTaskbarShadow(panel);
}

// Posts only on a change, so the tick may call it on every frame. The flag is stored before the
// post, and an observer that calls back in with the same value ends at the check.
void TaskbarPanelController::setMouseMonitorsSuspended(bool suspended)
{
    if (suspended == mouseMonitorsAreSuspended_)
        return;
    mouseMonitorsAreSuspended_ = suspended;
    model_.notificationCenter().post(
        notification::taskbarMouseMonitorVisibility, { { u"hidden"_s, suspended } });
}

// An alpha below hide::fullAlpha ends a running reveal, whose next frame would otherwise overwrite
// it. Any alpha above the hidden one also wakes the mouse monitors; suspending them is left to the
// callers, because that needs all panels hidden and not just this one.
void TaskbarPanelController::setPanelVisibility(
    shell::TaskbarInputPanel& panel, bool ignoresMouseEvents, double alpha)
{
    if (alpha < hide::fullAlpha)
        cancelPanelReveal(panel);
    if (alpha > hide::hiddenAlpha)
        setMouseMonitorsSuspended(false);
    writeAlpha(panel, alpha);
    writeIgnoresMouse(panel, ignoresMouseEvents);
    applyTaskbarShadow(panel);
}

void TaskbarPanelController::noteTaskbarHidden(bool hidden)
{
    // The tick reports on every frame; the refresh cycle hears only changes.
    if (reportedHidden_ == hidden)
        return;
    // Stored before the peers are told, so a call that comes back in from there with the same
    // state stops at the check above.
    reportedHidden_ = hidden;
    qCDebug(lcPanels) << (hidden ? "taskbar hidden" : "taskbar shown");
    peers_.setTaskbarHidden(hidden);
    reserveScreenEdges();
}

// Hide, show and hold open ------------------------------------------------------------------------

void TaskbarPanelController::hideTaskbarPanels()
{
    // Only the settings image blocks a hide here. The startup hold is not checked:
    // handleApplicationActivation tests it first, while handleBlankTaskbarClick and the
    // conserve-CPU hide end it before they call.
    if (model_.settingsImageHoldOpen())
        return;
    autoHideDelayTimer_.cancel();
    fadeTimer_.cancel();
    // Hidden already: a pending top-edge rehide has nothing left to do, and left pending it
    // would hold the next reveal from the edge back until it fired.
    topEdgeRehideWorkItem_.cancel();
    topEdgeRehideActive_ = false;
    drawPanelsHidden();
    // rearmRevealIfMouseMoved reads this to decide whether the edge strips are still wanted once
    // the pointer has moved.
    panelsAreFullyHidden_ = true;
    setMouseMonitorsSuspended(true);
    setStartMenuOpacity(0);
    noteTaskbarHidden(true);
    // Does nothing while reveals are suspended; the strips then come out later, from
    // rearmRevealIfMouseMoved.
    activateHiddenEdgeTriggers();
    // Popups are dismissed once per hide. The flag falls again when the bar is shown, so a second
    // hide request on a hidden bar leaves popups alone that were opened since.
    if (!popupsDismissedForCurrentHide_) {
        popupsDismissedForCurrentHide_ = true;
        peers_.dismissOpenPopups();
        closeTaskbarPopovers();
    }
}

// Shows all panels and returns the visible frame of the one on the main screen, or of the first
// panel if none is there. Without panels nothing changes and the result is empty.
std::optional<QRect> TaskbarPanelController::showTaskbarPanels()
{
    if (panels_.empty())
        return std::nullopt;
    shell::TaskbarInputPanel* reference = panels_.front().get();
    if (const auto main = platform_.screens.mainScreen()) {
        for (std::size_t i = 0; i < panels_.size() && i < panelScreens_.size(); ++i)
            if (panelScreens_[i].identifier == main->identifier) {
                reference = panels_[i].get();
                break;
            }
    }
    panelsAreFullyHidden_ = false;
    popupsDismissedForCurrentHide_ = false;
    // Has to come before the delay timer is restarted below, which refuses to arm while the edge
    // triggers are active.
    deactivateHiddenEdgeTriggers();
    autoHideDelayTimer_.cancel();
    const auto now = platform_.clock.monotonicNow();
    for (auto& panel : panels_) {
        // Only a hidden panel gets the animated reveal. One that is partly faded, or already
        // revealing and so with an intended alpha of 1, goes straight to full.
        if (panelAlpha(*panel) <= hide::hiddenAlpha)
            revealPanel(*panel);
        else
            fullShow(*panel);
        // Without a fresh time the delay would count from the pointer's last visit, and the next
        // tick could start hiding the bar just shown.
        lastPointerInside_[panel.get()] = now;
    }
    noteTaskbarHidden(false);
    setStartMenuOpacity(1);
    if (effectiveAutoHide())
        restartAutoHideDelayTimer();
    return reference->visibleFrame();
}

// An id of 0 means no monitor, so this may be called at any time. When a press ends the hold it
// runs inside that monitor's own callback.
void TaskbarPanelController::removeStartupMonitor()
{
    if (startupInteractionMonitor_ != 0)
        platform_.eventMonitors.removeMonitor(startupInteractionMonitor_);
    startupInteractionMonitor_ = 0;
}

void TaskbarPanelController::removeRearmMonitor()
{
    if (revealRearmMonitor_ != 0)
        platform_.eventMonitors.removeMonitor(revealRearmMonitor_);
    revealRearmMonitor_ = 0;
}

// Shows the bar at once and keeps it until the next press anywhere. The flag set first makes
// autoHideTick take its held-open branch, so a tick in the meantime shows the bar instead of
// hiding it.
void TaskbarPanelController::holdTaskbarOpenForInteraction()
{
    startupInteractionHoldOpen_ = true;
    autoHideDelayTimer_.cancel();
    fadeTimer_.cancel();
    panelsAreFullyHidden_ = false;
    popupsDismissedForCurrentHide_ = false;
    deactivateHiddenEdgeTriggers();
    const auto now = platform_.clock.monotonicNow();
    for (auto& panel : panels_) {
        // The reveal is dropped before its next frame can lower the alpha again; fullShow then
        // lifts the panel from wherever the reveal had left it.
        cancelPanelReveal(*panel);
        fullShow(*panel);
        resetTransform(*panel);
        lastPointerInside_[panel.get()] = now;
    }
    noteTaskbarHidden(false);
    setStartMenuOpacity(1);
    // One monitor at a time: an earlier hold's monitor goes before the new one comes.
    removeStartupMonitor();
    // The QPointer becomes null when the controller is destroyed, so a callback that arrives late
    // does nothing. The scheduled lambdas in this class guard themselves the same way.
    QPointer<TaskbarPanelController> self(this);
    startupInteractionMonitor_ = platform_.eventMonitors.addMonitor(
        platform::inputs::anyPress, [self](const platform::MonitoredEvent&) {
            if (TaskbarPanelController* controller = self.data())
                controller->endStartupInteractionHold();
        });
}

// Holds the bar open at once, then lays every panel out again after 0.65 s and writes it as fully
// shown.
void TaskbarPanelController::holdTaskbarOpenAtStartup()
{
    holdTaskbarOpenForInteraction();
    QPointer<TaskbarPanelController> self(this);
    platform_.scheduler.singleShot(platform::seconds(0.65), [self] {
        TaskbarPanelController* controller = self.data();
        // A press within the 0.65 s has already ended the hold, and the bar then follows the
        // auto-hide rules; showing it again here would override them.
        if (!controller || !controller->startupInteractionHoldOpen_)
            return;
        // Geometry, panels and screens are read when the timer fires, not when it is set, so
        // changes made in between are taken in.
        const OverflowGeometry g = controller->overflowGeometry();
        for (std::size_t i = 0; i < controller->panels_.size(); ++i) {
            const auto screen = controller->screenOf(i);
            if (!screen)
                continue;
            controller->layoutTaskbarPanel(*controller->panels_[i], g.normalHeight, *screen);
            controller->setPanelVisibility(*controller->panels_[i], false, 1);
        }
    });
}

// Safe to repeat: only the first call after a hold does anything. It is reached from the press
// monitor, from a click on the blank bar and from the conserve-CPU hide.
void TaskbarPanelController::endStartupInteractionHold()
{
    if (!startupInteractionHoldOpen_)
        return;
    // Cleared before the timer is restarted, since a tick that still found it set would show
    // everything again.
    startupInteractionHoldOpen_ = false;
    model_.set(state::initialSetupForceOverflowOpen, false);
    removeStartupMonitor();
    // The hold counted as the pointer being on the bar: the delay and then the whole fade run
    // from now, instead of a fade that has long been due snapping the bar away.
    const auto now = platform_.clock.monotonicNow();
    for (auto& panel : panels_)
        lastPointerInside_[panel.get()] = now;
    if (effectiveAutoHide())
        restartAutoHideDelayTimer();
}

// Replaces any pending delay with a full new one.
void TaskbarPanelController::restartAutoHideDelayTimer()
{
    // Cancelled before the checks, so a call while paused, without auto-hide or with the bar
    // hidden also leaves no old timer behind.
    autoHideDelayTimer_.cancel();
    if (paused())
        return;
    if (!effectiveAutoHide() || hiddenEdgeTriggersActive_)
        return;
    QPointer<TaskbarPanelController> self(this);
    autoHideDelayTimer_ = platform_.scheduler.singleShot(
        platform::seconds(hide::autoHideDelaySeconds(model_.autoHideDelayMS())), [self] {
            if (TaskbarPanelController* controller = self.data())
                controller->autoHideDelayTimerFired();
        });
}

void TaskbarPanelController::autoHideDelayTimerFired()
{
    // An open grouped list keeps the bar, and this run ends without a new timer; the next restart,
    // such as the one in pointerExitedPanel, sets it again.
    if (!model_.openGroupedLists().isEmpty())
        return;
    autoHideTick();
    // A pointer in the Start Menu or the workspace list is not on the bar, so no exit from the bar
    // would restart the delay. The timer therefore asks again after each delay until neither holds
    // the pointer.
    if (effectiveAutoHide() && !panelsAreFullyHidden_
        && (startMenuContainsMouse() || workspacePopupHoldsPointer()))
        restartAutoHideDelayTimer();
}

void TaskbarPanelController::startFadeTimer()
{
    // autoHideTick calls this on each frame that is still fading; the running timer is kept,
    // because a restart would push the next frame back every time.
    if (fadeTimer_.isActive() || !hide::animatesHide(model_) || paused())
        return;
    // The timer may slip by a tenth of its interval: 20 ms gives 2 ms. Late frames do not stretch
    // the fade, since the tick works from elapsed time.
    const double interval = hide::fadeTickInterval(model_.appRefreshRate());
    QPointer<TaskbarPanelController> self(this);
    fadeTimer_ = platform_.scheduler.repeating(
        platform::seconds(interval),
        [self] {
            if (TaskbarPanelController* controller = self.data())
                controller->autoHideTick();
        },
        platform::seconds(interval * 0.1));
}

// The tick asks effectiveAutoHide and not this parameter, so the setting must be in force before
// the call.
void TaskbarPanelController::applyAutoHideMode(bool autoHide)
{
    if (autoHide) {
        autoHideTick();
        // After the tick on purpose: if that hid the bar, the edge triggers are active and no
        // delay is armed.
        restartAutoHideDelayTimer();
    } else {
        // Cleared first so the tick starts from a bar that counts as shown; with auto-hide off it
        // then writes each panel that has a screen to full.
        panelsAreFullyHidden_ = false;
        popupsDismissedForCurrentHide_ = false;
        deactivateHiddenEdgeTriggers();
        autoHideTick();
        autoHideDelayTimer_.cancel();
        fadeTimer_.cancel();
    }
    reserveScreenEdges();
}

void TaskbarPanelController::applyDisplaySleepPause(bool pausedNow)
{
    displaySleepPaused_ = pausedNow;
    // The strips and corners are hidden but hiddenEdgeTriggersActive_ stays set. That is how the
    // wake-up below tells a hidden bar, which needs its triggers back, from a shown one, which
    // needs a tick and a new delay.
    if (pausedNow) {
        autoHideDelayTimer_.cancel();
        fadeTimer_.cancel();
        for (auto& strip : edgeTriggerPanels_)
            strip->hide();
        for (auto& corner : topCornerTriggerPanels_)
            corner->hide();
        return;
    }
    if (!hiddenEdgeTriggersActive_) {
        autoHideTick();
        if (effectiveAutoHide())
            restartAutoHideDelayTimer();
        return;
    }
    // Awake again while hidden: the triggers come back under the rule that brought them out.
    bringHiddenEdgeTriggersForward();
}

// Brings out the strips that wait for the pointer while the bar is hidden. It refuses while
// reveals are suspended, when the triggers are out already, or when there are no strips.
void TaskbarPanelController::activateHiddenEdgeTriggers()
{
    if (revealSuspendedUntilMouseMoves_ || hiddenEdgeTriggersActive_ || edgeTriggerPanels_.empty())
        return;
    hiddenEdgeTriggersActive_ = true;
    autoHideDelayTimer_.cancel();
    bringHiddenEdgeTriggersForward();
    if (firstStartRevealPending_) {
        // Cleared before the reveal is scheduled, so it is offered once only, even if that reveal
        // then finds the bar in another state.
        firstStartRevealPending_ = false;
        QPointer<TaskbarPanelController> self(this);
        // A zero delay runs from the event loop, after the hide that called this has finished its
        // remaining steps.
        firstStartReveal_ = platform_.scheduler.singleShot(platform::Duration::zero(), [self] {
            if (TaskbarPanelController* controller = self.data())
                controller->revealOnceAtFirstStart();
        });
    }
}

void TaskbarPanelController::revealOnceAtFirstStart()
{
    // The bar may have been shown, suspended or taken off auto-hide between scheduling and this
    // call.
    if (!hiddenEdgeTriggersActive_ || revealSuspendedUntilMouseMoves_ || !effectiveAutoHide())
        return;
    qCInfo(lcPanels) << "first start: the bar shows once where it is";
    // What a touch of the edge brings, wherever the pointer is; then the bar's own rules, as if
    // the pointer had left it once the reveal ended (a top bar's rehide, the others' delay).
    topEdgeShowWorkItem_.cancel();
    panelsAreFullyHidden_ = false;
    popupsDismissedForCurrentHide_ = false;
    deactivateHiddenEdgeTriggers();
    for (auto& panel : panels_)
        revealPanel(*panel);
    noteTaskbarHidden(false);
    setStartMenuOpacity(1);
    // Returns at once for a bar that is not at the top, which is then left to the delay set up
    // below.
    startTopEdgeRehide();
    QPointer<TaskbarPanelController> self(this);
    // Waits out the fade-in, 250 ms giving 0.25 s, so that the hide delay begins when the bar is
    // fully drawn.
    firstStartReveal_ = platform_.scheduler.singleShot(
        platform::seconds(model_.appContainerFadeInMS() / 1000.0), [self] {
            TaskbarPanelController* controller = self.data();
            // Active triggers mean the bar was hidden again during the fade-in, so no delay is
            // left to start.
            if (!controller || controller->hiddenEdgeTriggersActive_)
                return;
            const auto now = controller->platform_.clock.monotonicNow();
            for (auto& panel : controller->panels_)
                controller->lastPointerInside_[panel.get()] = now;
            controller->restartAutoHideDelayTimer();
        });
}

// The edge strips always; the top corner squares only with corner actions on a top bar.
void TaskbarPanelController::bringHiddenEdgeTriggersForward()
{
    // Leaves hiddenEdgeTriggersActive_ alone: activateHiddenEdgeTriggers has set it, and after a
    // display sleep it was never cleared.
    for (auto& strip : edgeTriggerPanels_) {
        showPanel(*strip, false);
        strip->raise();
    }
    const QString& loc = model_.taskbarLocation();
    if (model_.enableTaskbarCornerActions()
        && (loc == shell::location::topL || loc == shell::location::topOnTop))
        for (auto& corner : topCornerTriggerPanels_) {
            showPanel(*corner, false);
            corner->raise();
        }
}

// Takes the triggers away and clears their flag, but says nothing about the panels:
// panelsAreFullyHidden_ is the caller's to set.
void TaskbarPanelController::deactivateHiddenEdgeTriggers()
{
    if (!hiddenEdgeTriggersActive_)
        return;
    hiddenEdgeTriggersActive_ = false;
    for (auto& strip : edgeTriggerPanels_)
        strip->hide();
    for (auto& corner : topCornerTriggerPanels_)
        corner->hide();
}

// Keeps the edge from revealing the bar until the pointer has really moved. A second call changes
// nothing, so the first resting place stays the one compared against.
void TaskbarPanelController::suspendRevealUntilMouseMoves()
{
    if (revealSuspendedUntilMouseMoves_)
        return;
    revealSuspendedUntilMouseMoves_ = true;
    revealSuspensionMouseLocation_ = pointer();
    topEdgeShowWorkItem_.cancel();
    deactivateHiddenEdgeTriggers();
    removeRearmMonitor();
    QPointer<TaskbarPanelController> self(this);
    revealRearmMonitor_ = platform_.eventMonitors.addMonitor(
        static_cast<platform::MonitoredInputs>(platform::MonitoredInput::Moved),
        [self](const platform::MonitoredEvent&) {
            if (TaskbarPanelController* controller = self.data())
                controller->rearmRevealIfMouseMoved();
        });
}

void TaskbarPanelController::rearmRevealIfMouseMoved()
{
    if (!revealSuspendedUntilMouseMoves_)
        return;
    const QPointF p = pointer();
    // Less than 1 on both axes still counts as resting: from (100, 10) to (100.6, 10.9) nothing
    // happens, while (101, 10) ends the suspension.
    if (revealSuspensionMouseLocation_ && std::abs(p.x() - revealSuspensionMouseLocation_->x()) < 1
        && std::abs(p.y() - revealSuspensionMouseLocation_->y()) < 1)
        return;
    revealSuspensionMouseLocation_.reset();
    revealSuspendedUntilMouseMoves_ = false;
    removeRearmMonitor();
    // The flag was cleared above, so the activation is no longer refused. If the bar has been
    // shown in the meantime no strips are needed.
    if (effectiveAutoHide() && panelsAreFullyHidden_)
        activateHiddenEdgeTriggers();
}

// Another application coming to the front hides the bar at once, without the delay and wherever
// the pointer is. The process's own id is left out, so activating the bar's own windows does not
// hide it.
void TaskbarPanelController::handleApplicationActivation(std::int64_t pid)
{
    if (startupInteractionHoldOpen_ || !effectiveAutoHide() || pid == 0
        || pid == platform_.workspace.ownPid())
        return;
    hideTaskbarPanels();
}

void TaskbarPanelController::finishRevealsAfterDotsDrawn()
{
    if (!model_.heavyLoadSkipAnimationsEnabled() || revealingPanels_.isEmpty() || panels_.empty())
        return;
    for (auto& panel : panels_) {
        // Only panels in mid-reveal are touched. With the entry gone, stepReveal finds nothing to
        // draw and cannot undo the full alpha.
        if (!revealingPanels_.remove(panel.get()))
            continue;
        writeAlpha(*panel, 1.0);
        setPanelVisibility(*panel, false, 1);
        resetTransform(*panel);
    }
}

// Forgets both the pending rehide and the lockout that follows one, so the next touch of the top
// edge is not held back by them.
void TaskbarPanelController::resetTopEdgeRehide()
{
    topEdgeRehideWorkItem_.cancel();
    topEdgeRehideActive_ = false;
    topEdgeReshowLockoutStartedAt_.reset();
    topEdgeReshowLockoutMouse_.reset();
}

// The flag also makes conserveCPUHideTimerFired put its hide off. Ending the pause starts a whole
// new delay instead of resuming the old one.
void TaskbarPanelController::setConserveCPUResizePaused(bool pausedNow)
{
    conserveCPUResizePaused_ = pausedNow;
    if (pausedNow) {
        // No auto-hide and no fade while task buttons are being resized.
        autoHideDelayTimer_.cancel();
        fadeTimer_.cancel();
    } else if (effectiveAutoHide()) {
        restartAutoHideDelayTimer();
    }
}

// Conserve-CPU hide ------------------------------------------------------------------------------

void TaskbarPanelController::updateConserveCPUHideTimer()
{
    conserveCPUHideTimer_.cancel();
    if (!model_.expertConserveCPUHideEnabled() || !effectiveAutoHide() || model_.taskbarIsHidden()) {
        // The open period ends; the next showing starts a new one.
        conserveCPUOpenedAt_.reset();
        return;
    }
    const auto now = platform_.clock.monotonicNow();
    // The start is kept across calls, so changing the setting does not begin the period anew.
    if (!conserveCPUOpenedAt_)
        conserveCPUOpenedAt_ = now;
    // Re-timed against the same start, so a shorter period may already be over.
    const double period = 60.0 * std::clamp(model_.expertConserveCPUHideMinutes(), 1, 1440);
    // Opened 8 minutes ago with the period now set to 5: 300 - 480 = -180 s, which the next line
    // raises to 0.05 s. The clamp above keeps the period between one minute and a day, so a
    // setting of 0 means one minute.
    const double remaining = period - platform::toSeconds(now - *conserveCPUOpenedAt_);
    scheduleConserveCPUHideTimer(std::max(remaining, conserveCPUShortestWait));
}

// Each schedule takes a new token and the lambda carries its own copy, so a callback from an
// earlier timer can be told from the current one.
void TaskbarPanelController::scheduleConserveCPUHideTimer(double delay)
{
    const quint64 token = ++conserveCPUHideToken_;
    QPointer<TaskbarPanelController> self(this);
    conserveCPUHideTimer_ = platform_.scheduler.singleShot(
        platform::seconds(delay),
        [self, token] {
            if (TaskbarPanelController* controller = self.data())
                controller->conserveCPUHideTimerFired(token);
        },
        platform::seconds(std::min(0.1 * delay, conserveCPUMaxTolerance)));
}

void TaskbarPanelController::conserveCPUHideTimerFired(quint64 token)
{
    // A timer that was replaced has nothing to say.
    if (token != conserveCPUHideToken_)
        return;
    conserveCPUHideTimer_.cancel();
    // Uses the token up, so the same callback cannot pass the check twice.
    ++conserveCPUHideToken_;
    if (!model_.expertConserveCPUHideEnabled() || !effectiveAutoHide() || model_.taskbarIsHidden())
        return;
    if (model_.taskbarDragInProgress() || conserveCPUResizePaused_) {
        // The opening time is kept, so the hide is only put off: it is tried again every 60 s,
        // with up to 6 s of slack, until the drag or resize is over.
        scheduleConserveCPUHideTimer(conserveCPURetrySeconds);
        return;
    }
    // The hold must end first, or the next tick would show the bar again. The delay timer this may
    // start is cancelled by hideTaskbarPanels below.
    endStartupInteractionHold();
    // The hide does nothing while the settings' image holds the bar open.
    model_.set(state::settingsImageHoldOpen, false);
    // A pointer resting on the edge must not bring the bar straight back.
    suspendRevealUntilMouseMoves();
    // Comes after the suspension: activateHiddenEdgeTriggers then refuses, and the strips stay
    // away until the pointer moves.
    hideTaskbarPanels();
}

// Animation styles ------------------------------------------------------------------------------

void TaskbarPanelController::applyHideTransform(
    double progress, shell::TaskbarInputPanel& panel, const QString& style)
{
    // Progress runs from 0 for shown to 1 for hidden; revealPanel takes the transform at 1 as its
    // start.
    QWidget* content = contentOf(panel);
    if (!content)
        return;
    setContentTransform(
        panel, hide::hideTransform(model_, progress, style, model_.taskbarLocation(), content->size()));
}

// Starts the fade or slide in for one panel, or shows it directly when there is nothing to
// animate. The frames are drawn by stepReveal; either way the permission recheck is queued once.
void TaskbarPanelController::revealPanel(shell::TaskbarInputPanel& panel)
{
    const double duration = model_.appContainerFadeInMS() / 1000.0;
    setMouseMonitorsSuspended(false);
    const QString style = hide::effectiveStyle(model_);
    QPointer<AppModel> model(&model_);
    const auto recheck = [this, model] {
        // Queued so the recheck runs from the event loop and not in the middle of the reveal. With
        // this as the context object, Qt drops the call if the controller is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, model] {
                if (AppModel* m = model.data())
                    recheckAccessibilityOnReveal(*m, platform_.accessibility, {});
            },
            Qt::QueuedConnection);
    };
    // Durations under a millisecond count as none, which also keeps stepReveal from dividing by
    // zero. The finish is still posted, so listeners hear it on this path too.
    if (duration < 0.001 || style == anim::instantHide) {
        setPanelVisibility(panel, false, 1);
        resetTransform(panel);
        model_.notificationCenter().post(notification::taskbarRevealFinished);
        recheck();
        return;
    }
    // The panel takes the mouse from the first frame, not only once it is fully drawn.
    writeIgnoresMouse(panel, false);
    // The panel's alpha is the reveal's target from the start; only what is drawn fades in.
    const double startAlpha = style == anim::slideOnly ? 1.0 : 0.0;
    // Because this is 1 from the start, the tick sees a revealing panel as visible and does not
    // begin the reveal again on each pass.
    alpha_[&panel] = 1.0;
    drawAlpha(panel, startAlpha);
    resetTransform(panel);
    auto reveal = std::make_shared<Reveal>();
    reveal->token = nextRevealToken_++;
    reveal->began = platform_.clock.monotonicNow();
    reveal->duration = duration;
    reveal->startAlpha = startAlpha;
    reveal->curve = hide::revealTimingFunction(model_, style);
    if (hide::transformsContent(style)) {
        // The reveal starts from the transform a hide ends with, so the content comes back from
        // where it went.
        if (QWidget* content = contentOf(panel))
            reveal->startTransform
                = hide::hideTransform(model_, 1.0, style, model_.taskbarLocation(), content->size());
    }
    setContentTransform(panel, reveal->startTransform);
    QPointer<TaskbarPanelController> self(this);
    QPointer<shell::TaskbarInputPanel> panelRef(&panel);
    // Frames come at 60 a second, but stepReveal reads the clock, so lost frames make the motion
    // coarser and not longer.
    reveal->frames = platform_.scheduler.repeating(platform::seconds(1.0 / 60.0), [self, panelRef] {
        if (TaskbarPanelController* controller = self.data())
            controller->stepReveal(panelRef.data());
    });
    // One entry per panel: a new reveal takes the place of a running one, and removing the entry
    // is what cancels a reveal.
    revealingPanels_[&panel] = reveal;
    recheck();
}

void TaskbarPanelController::stepReveal(shell::TaskbarInputPanel* panel)
{
    if (!panel)
        return;
    const auto it = revealingPanels_.constFind(panel);
    if (it == revealingPanels_.cend())
        return;
    // Holds the Reveal alive to the end of this call, even if drawing leads to the entry being
    // replaced or removed. The iterator must not be used after this.
    const std::shared_ptr<Reveal> reveal = *it;
    // With a duration of 0.25 s, 0.1 s after the start gives t = 0.4.
    double t = std::clamp(
        platform::toSeconds(platform_.clock.monotonicNow() - reveal->began) / reveal->duration, 0.0, 1.0);
    // The frame that lands on the end, give or take the rounding of the frame interval.
    if (t > 1.0 - 1e-6)
        t = 1.0;
    // The curve is skipped at the end so that the last frame is exactly full, whatever rounding it
    // has.
    const double e = t >= 1.0 ? 1.0 : reveal->curve.valueForProgress(t);
    // From a start of 0 an e of 0.3 draws 0.3; a slide-only reveal starts at 1 and stays there
    // while only the transform moves.
    drawAlpha(*panel, reveal->startAlpha + (1.0 - reveal->startAlpha) * e);
    setContentTransform(*panel, t >= 1.0 ? QTransform() : mix(reveal->startTransform, e));
    if (t < 1.0)
        return;
    // Done: only the reveal that still holds its token reports it.
    if (revealingPanels_.value(panel) == reveal) {
        // Removed before the post, so a listener that starts a new reveal for this panel keeps its
        // entry.
        revealingPanels_.remove(panel);
        model_.notificationCenter().post(notification::taskbarRevealFinished);
    }
}

void TaskbarPanelController::cancelPanelReveal(shell::TaskbarInputPanel& panel)
{
    // The alpha stays where the interrupted reveal left it.
    if (revealingPanels_.remove(&panel))
        alpha_[&panel] = drawnAlpha(panel);
}

// Hides the visible popups that belong to a panel, found by walking up their parents; a submenu
// whose parent is a menu of the bar is therefore found too. Qt's Tool and ToolTip window types
// include the Popup bits, so such windows match as well.
void TaskbarPanelController::closeTaskbarPopovers()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->windowFlags().testFlag(Qt::Popup))
            continue;
        for (QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
            const bool ours
                = std::ranges::any_of(panels_, [parent](const auto& p) { return p.get() == parent; });
            if (ours) {
                window->hide();
                break;
            }
        }
    }
}

} // namespace deze::panels
