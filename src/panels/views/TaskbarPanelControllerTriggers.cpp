// The taskbar controller's auto-hide tick and its pointer triggers: the edge strips, the corner
// squares and the top-edge rehide.
#include "panels/views/TaskbarPanelController.h"

#include "model/AppModel.h"
#include "panels/AnimationStyles.h"
#include "panels/AutoHideGeometry.h"
#include "panels/HideAnimation.h"
#include "panels/RevealPermissionCheck.h"
#include "panels/views/PanelContentEffect.h"
#include "panels/views/TaskbarTriggerPanel.h"
#include "platform/EventMonitors.h"
#include "platform/InputEvents.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "shell/Requests.h"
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

// The auto-hide tick -------------------------------------------------------------------------------

bool TaskbarPanelController::pointerAtRevealEdge(QPointF p) const
{
    // One place per panel, in panel order. A panel beyond the end of panelScreens_ gets an empty
    // screen rectangle. Both rectangles and p are in the coordinates with y growing upwards.
    QList<autohide::PanelPlace> places;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const QRectF screen = i < panelScreens_.size() ? framesOf(panelScreens_[i]).frame : QRectF();
        places.push_back({ toBottomLeftRect(panels_[i]->visibleFrame()), screen });
    }
    return autohide::pointerAtRevealEdge(model_.taskbarLocation(), places, p);
}

// Decides for each panel whether it stays, appears, waits or fades, from the pointer, the clock
// and the holds. It keeps no fade position: progress is worked out anew from the time since the
// pointer was last inside, so the delay timer, the fade timer and pointer events may all call it,
// at any rate. The result over all panels then sets the shared flags, the fade timer and the edge
// triggers.
void TaskbarPanelController::autoHideTick()
{
    const auto now = platform_.clock.monotonicNow();
    // 1: held open, everything shows wherever the pointer is.
    if (model_.settingsImageHoldOpen() || startupInteractionHoldOpen_) {
        // The flags and triggers are put right as well, so that when the hold ends the following
        // ticks start from a bar that counts as shown.
        panelsAreFullyHidden_ = false;
        popupsDismissedForCurrentHide_ = false;
        deactivateHiddenEdgeTriggers();
        for (auto& panel : panels_) {
            fullShow(*panel);
            resetTransform(*panel);
            lastPointerInside_[panel.get()] = now;
        }
        noteTaskbarHidden(false);
        setStartMenuOpacity(1);
        return;
    }
    // 2, 3.
    const QPointF p = pointer();
    // Nothing is shown or hidden until the pointer has moved; rearmRevealIfMouseMoved lifts this.
    if (revealSuspendedUntilMouseMoves_)
        return;
    // While a top bar waits for its rehide, the rehide's own timer decides. Only a pointer that
    // has come onto the bar ends the wait and lets the usual rules go on below.
    if (topEdgeRehideActive_) {
        if (!pointerOverVisibleTopTaskbar(p))
            return;
        endTopEdgeRehide();
    }
    // Asked once before the loop, so all panels are judged by the same answers.
    const bool autoHide = effectiveAutoHide();
    const bool popupHolds = workspacePopupHoldsPointer();
    const bool menuHolds = startMenuContainsMouse();
    // 4: a hidden taskbar wakes only for the edge, the Start Menu or the workspace list.
    if (panelsAreFullyHidden_ && autoHide && !menuHolds && !popupHolds && !pointerAtRevealEdge(p))
        return;
    // 5.
    bool allHidden = !panels_.empty();
    // stillFading keeps the fade timer running; hiding also covers a hide without animation and
    // dismisses the popups on its first tick.
    bool stillFading = false;
    bool hiding = false;
    const QString style = hide::effectiveStyle(model_);
    const QString& loc = model_.taskbarLocation();
    const autohide::OverflowZone overflow { model_.taskOverflowRowCount(), model_.taskOverflowRowsVisible(),
        model_.primaryOverflowLeftEdge() };
    const double delay = model_.autoHideDelayMS() / 1000.0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        shell::TaskbarInputPanel& panel = *panels_[i];
        const auto screen = screenOf(i);
        if (!screen)
            continue;
        // The intended alpha, so a panel in the middle of its reveal already counts as visible.
        const double a = panelAlpha(panel);
        if (!autoHide) {
            lastPointerInside_[&panel] = now;
            setPanelVisibility(panel, false, 1);
            resetTransform(panel);
            setStartMenuOpacity(1);
            allHidden = false;
            continue;
        }
        const QRectF frame = toBottomLeftRect(panel.visibleFrame());
        const bool atEdge = autohide::pointerAtScreenEdge(loc, framesOf(*screen).frame, p);
        const bool inside = autohide::pointerInsidePanel(loc, frame, p, overflow, topEdge());
        const bool visible = a > hide::hiddenAlpha;
        // A visible panel is kept by a pointer anywhere on it, a hidden one wakes only at the
        // screen edge. An open grouped list holds a bar that is there but does not bring one out.
        const bool keep = visible
            ? (inside || menuHolds || popupHolds || !model_.openGroupedLists().isEmpty())
            : (atEdge || menuHolds || popupHolds);
        if (keep) {
            popupsDismissedForCurrentHide_ = false;
            lastPointerInside_[&panel] = now;
            if (visible) {
                setPanelVisibility(panel, false, 1);
                resetTransform(panel);
            } else {
                revealPanel(panel);
            }
            setStartMenuOpacity(1);
            // Only on the step from hidden to shown; on later ticks the panel is visible and the
            // menu is not toggled again.
            if (!visible && model_.lockApplicationsContainerToTaskbar())
                requests_.toggleStartMenu(panel.visibleFrame());
            allHidden = false;
            continue;
        }
        if (!visible) {
            if (revealingPanels_.contains(&panel))
                setPanelVisibility(panel, true, 0);
            continue;
        }
        // A panel with no recorded time counts as left just now, so it gets the whole delay first.
        const auto since = lastPointerInside_.value(&panel, now);
        const double elapsed = platform::toSeconds(now - since);
        // Still within the delay: the panel is left as it is but keeps the bar from counting as
        // hidden.
        if (elapsed < delay) {
            allHidden = false;
            continue;
        }
        hiding = true;
        if (hide::animatesHide(model_)) {
            // With a 500 ms delay and a 200 ms animation, a pointer gone for 600 ms gives (0.6 -
            // 0.5) / 0.2 = 0.5; from 700 ms on it stays at 1.
            const double progress
                = std::clamp((elapsed - delay) / (model_.animationDurationMS() / 1000.0), 0.0, 1.0);
            const double alpha = hide::hideFadeAlpha(model_, progress, style);
            // The panel still takes the mouse while it fades, so a pointer coming back is noticed
            // and pointerEnteredPanel can turn the hide round.
            setPanelVisibility(panel, false, alpha);
            applyHideTransform(progress, panel, style);
            setStartMenuOpacity(alpha);
            if (alpha <= hide::hiddenAlpha) {
                // The last step writes exactly 0 and lets the mouse through, so the invisible
                // panel does not catch clicks.
                setPanelVisibility(panel, true, 0);
            } else {
                allHidden = false;
                stillFading = true;
            }
        } else {
            setPanelVisibility(panel, true, 0);
            setStartMenuOpacity(0);
        }
    }
    // 8.
    panelsAreFullyHidden_ = allHidden;
    // All three shared states follow the bar as a whole: one panel still shown, waiting or fading
    // keeps the monitors running.
    setMouseMonitorsSuspended(allHidden);
    noteTaskbarHidden(allHidden);
    // The panels can no longer be seen, so the content is put back in place here without a visible
    // jump, ready for the next showing.
    if (allHidden) {
        setStartMenuOpacity(0);
        for (auto& panel : panels_)
            resetTransform(*panel);
    }
    // The timer lives only as long as some panel is fading; the tick that ends the last fade also
    // stops it.
    if (stillFading)
        startFadeTimer();
    else
        fadeTimer_.cancel();
    if (allHidden)
        activateHiddenEdgeTriggers();
    // The popups go when the hide begins, not when the fade ends, and only once, however many
    // ticks the fade takes.
    if ((hiding || allHidden) && !popupsDismissedForCurrentHide_) {
        popupsDismissedForCurrentHide_ = true;
        if (actions_.dismissOpenPopups)
            actions_.dismissOpenPopups();
        closeTaskbarPopovers();
    }
}

// Pointer triggers ---------------------------------------------------------------------------------

void TaskbarPanelController::startButtonAnchor(
    shell::TaskbarInputPanel* panel, QRect buttonInWindow, const std::function<void(QRect)>& callback)
{
    // Without a panel or a callback nothing is reported; the callback gets no empty rectangle.
    if (!panel || !callback)
        return;
    const QRectF p = toBottomLeftRect(panel->visibleFrame());
    // The button is given relative to the panel's window: (10, 4) in a panel at (0, 1040) is (10,
    // 1044) on screen. The anchor is worked out with y growing upwards and turned back for the
    // callback.
    const QRect onScreen = buttonInWindow.translated(panel->geometry().topLeft());
    const QRectF anchor = panels::startButtonAnchor(model_.taskbarLocation(), p, toBottomLeftRect(onScreen));
    callback(toWindowRect(anchor));
}

// Hides the bar at once, without the delay. The hold ends first, or later ticks would show the bar
// again.
void TaskbarPanelController::handleBlankTaskbarClick()
{
    endStartupInteractionHold();
    // Cleared so that hideTaskbarPanels dismisses the popups again even if a fade already under
    // way has done so.
    popupsDismissedForCurrentHide_ = false;
    model_.notificationCenter().post(notification::hideTaskbarPopupsRequested);
    hideTaskbarPanels();
}

// Stops the hide delay and stamps the pointer as inside. Without a fade the tick settles the rest;
// during one, all panels are revealed again and not just the one entered.
void TaskbarPanelController::pointerEnteredPanel(shell::TaskbarInputPanel* panel)
{
    if (revealSuspendedUntilMouseMoves_)
        return;
    if (topEdgeRehideActive_ && pointerOverVisibleTopTaskbar(pointer()))
        endTopEdgeRehide();
    autoHideDelayTimer_.cancel();
    const auto now = platform_.clock.monotonicNow();
    if (panel)
        lastPointerInside_[panel] = now;
    if (!effectiveAutoHide())
        return;
    if (!fadeTimer_.isActive()) {
        autoHideTick();
        return;
    }
    // Back during a hide fade: the reveal starts again from the hidden state.
    fadeTimer_.cancel();
    drawPanelsHidden();
    setStartMenuOpacity(0);
    // The bar was only drawn hidden as a starting point. Left set, this flag would make the next
    // tick return early as for a hidden bar.
    panelsAreFullyHidden_ = false;
    for (auto& p : panels_) {
        revealPanel(*p);
        lastPointerInside_[p.get()] = now;
    }
    noteTaskbarHidden(false);
    setStartMenuOpacity(1);
}

// The time is stamped on leaving as well, so the delay runs from the exit and not from the last
// tick that saw the pointer inside.
void TaskbarPanelController::pointerExitedPanel(shell::TaskbarInputPanel* panel)
{
    if (panel)
        lastPointerInside_[panel] = platform_.clock.monotonicNow();
    if (effectiveAutoHide())
        restartAutoHideDelayTimer();
}

// Sorts a touch of the edge strip: a screen corner with corner actions reveals at once and opens
// something, a top-style bar waits first, and the others reveal directly.
void TaskbarPanelController::edgeTriggerEntered()
{
    if (!hiddenEdgeTriggersActive_)
        return;
    const QString& loc = model_.taskbarLocation();
    // Only for a true top bar. The check also clears a lockout that has run out.
    if (shell::isTopTaskbarLocation(loc) && topEdgeReshowLocked())
        return;
    if (model_.enableTaskbarCornerActions()
        && (loc == shell::location::topL || loc == shell::location::topOnTop
            || loc == shell::location::bottomL)) {
        const QPointF p = pointer();
        for (const platform::ScreenInfo& screen : screens_) {
            const QRectF f = framesOf(screen).frame;
            // The pointer's y grows upwards, so bottom(), the larger y, is the screen's upper
            // side; the extra 1 still takes in a pointer lying just past it.
            if (!(p.x() >= f.left() && p.x() <= f.right() && p.y() >= f.top() && p.y() <= f.bottom() + 1))
                continue;
            // The corner is two units wide: on a screen from 0 to 1920 it is x up to 2 or from
            // 1918. Anywhere between, the loop ends and the touch is treated as an ordinary one.
            const bool leftEnd = p.x() <= f.left() + 2;
            const bool rightEnd = p.x() >= f.right() - 2;
            if (!leftEnd && !rightEnd)
                break;
            revealFromEdgeTrigger();
            shell::TaskbarInputPanel* panel = panelOnScreen(screen.identifier);
            if (!panel)
                return;
            if (leftEnd) {
                if (actions_.onStartHover)
                    actions_.onStartHover(panel->visibleFrame());
            } else {
                model_.notificationCenter().post(notification::openTaskbarOverflowFromCorner);
            }
            return;
        }
    }
    if (shell::isTopStyleLocation(loc)) {
        topEdgeShowWorkItem_.cancel();
        const bool top = shell::isTopTaskbarLocation(loc);
        // A true top bar uses the setting, where 0 or less means no wait; the other top-style
        // places wait a fixed 0.6 s.
        const double wait = top ? model_.topMacOSShowWaitMS() / 1000.0 : 0.6;
        if (top && wait <= 0) {
            revealFromEdgeTrigger();
            return;
        }
        QPointer<TaskbarPanelController> self(this);
        topEdgeShowWorkItem_ = platform_.scheduler.singleShot(platform::seconds(wait), [self] {
            TaskbarPanelController* controller = self.data();
            // The bar may have come out another way during the wait. Leaving the strip cancels the
            // wait altogether, through edgeTriggerExited.
            if (controller && controller->hiddenEdgeTriggersActive_)
                controller->revealFromEdgeTrigger();
        });
        return;
    }
    revealFromEdgeTrigger();
}

void TaskbarPanelController::edgeTriggerExited()
{
    if (shell::isTopStyleLocation(model_.taskbarLocation()))
        topEdgeShowWorkItem_.cancel();
    // Once the pointer has left the strip, coming back is a new visit wherever it enters: the
    // place of the rehide holds only a pointer that stayed.
    topEdgeReshowLockoutMouse_.reset();
}

// Reveals every panel at once and then opens what belongs to the corner. Neither the show wait nor
// the reshow lockout of the edge strip applies here.
void TaskbarPanelController::cornerTriggerEntered(const platform::ScreenInfo& screen, bool leftCorner)
{
    if (!hiddenEdgeTriggersActive_ || !model_.enableTaskbarCornerActions())
        return;
    const QString& loc = model_.taskbarLocation();
    // At leftAlt only the left corner acts; the two top places use both.
    if (!(loc == shell::location::topL || loc == shell::location::topOnTop
            || (loc == shell::location::leftAlt && leftCorner)))
        return;
    topEdgeShowWorkItem_.cancel();
    panelsAreFullyHidden_ = false;
    popupsDismissedForCurrentHide_ = false;
    deactivateHiddenEdgeTriggers();
    autoHideDelayTimer_.cancel();
    const auto now = platform_.clock.monotonicNow();
    for (auto& panel : panels_) {
        revealPanel(*panel);
        // Counts as a visit to each panel, so the delay starts from here even for panels on other
        // screens.
        lastPointerInside_[panel.get()] = now;
    }
    noteTaskbarHidden(false);
    setStartMenuOpacity(1);
    shell::TaskbarInputPanel* panel = panelOnScreen(screen.identifier);
    if (!panel)
        return;
    if (leftCorner) {
        if (actions_.onStartHover)
            actions_.onStartHover(panel->visibleFrame());
    } else {
        model_.notificationCenter().post(notification::openTaskbarOverflowFromCorner);
    }
}

void TaskbarPanelController::revealFromEdgeTrigger()
{
    if (revealSuspendedUntilMouseMoves_)
        return;
    // A direct reveal may come while a wait is still pending; dropping it keeps it from firing
    // later.
    topEdgeShowWorkItem_.cancel();
    if (!hiddenEdgeTriggersActive_)
        return;
    panelsAreFullyHidden_ = false;
    popupsDismissedForCurrentHide_ = false;
    // Needed before the restart below, which arms nothing while the triggers are active.
    deactivateHiddenEdgeTriggers();
    autoHideDelayTimer_.cancel();
    // The tick does the revealing: it finds the panels at alpha 0 and calls revealPanel for those
    // with the pointer at their screen edge.
    autoHideTick();
    // A pointer gone again before the bar is shown under it is never heard leaving the bar: the
    // delay runs from the reveal all the same.
    restartAutoHideDelayTimer();
    // Last, because for a top bar with a rehide it cancels the delay just started and puts its own
    // timer in its place.
    startTopEdgeRehide();
}

// Gives a top bar that was revealed from its edge a time limit for the pointer to reach it. If the
// pointer is not on the bar by then, the bar goes again.
void TaskbarPanelController::startTopEdgeRehide()
{
    if (!isTopTaskbarLocation() || !effectiveAutoHide())
        return;
    topEdgeRehideWorkItem_.cancel();
    // A negative delay switches the rehide off; the hide delay the caller may have started is then
    // left running.
    if (model_.topMacOSRehideDelayMS() < 0) {
        topEdgeRehideActive_ = false;
        return;
    }
    topEdgeRehideActive_ = true;
    autoHideDelayTimer_.cancel();
    QPointer<TaskbarPanelController> self(this);
    topEdgeRehideWorkItem_
        = platform_.scheduler.singleShot(platform::seconds(model_.topMacOSRehideDelayMS() / 1000.0), [self] {
              TaskbarPanelController* c = self.data();
              if (!c || !c->topEdgeRehideActive_)
                  return;
              if (c->pointerOverVisibleTopTaskbar(c->pointer())) {
                  c->endTopEdgeRehide();
                  return;
              }
              // Must be cleared before the tick below, which otherwise returns while a rehide is
              // active.
              c->topEdgeRehideActive_ = false;
              const auto now = c->platform_.clock.monotonicNow();
              // Time and place of the rehide are what topEdgeReshowLocked compares with, so a
              // pointer still resting on the edge does not bring the bar straight back.
              c->topEdgeReshowLockoutStartedAt_ = now;
              c->topEdgeReshowLockoutMouse_ = c->pointer();
              // The hide delay counts as passed: the next tick fades at once.
              const auto past = now - platform::seconds(c->model_.autoHideDelayMS() / 1000.0);
              // Elapsed time then equals the delay, so an animated hide starts at progress 0 and
              // runs its full length.
              for (auto& panel : c->panels_)
                  c->lastPointerInside_[panel.get()] = past;
              c->autoHideTick();
          });
}

// The pointer has reached the bar: the rehide is dropped and the ordinary hide delay takes over.
void TaskbarPanelController::endTopEdgeRehide()
{
    if (!topEdgeRehideActive_)
        return;
    topEdgeRehideWorkItem_.cancel();
    topEdgeRehideActive_ = false;
    if (effectiveAutoHide())
        restartAutoHideDelayTimer();
}

bool TaskbarPanelController::pointerOverVisibleTopTaskbar(QPointF p) const
{
    if (!isTopTaskbarLocation())
        return false;
    // The Start Menu counts as part of the bar, so moving into it does not let the rehide run out.
    if (startMenuContainsMouse())
        return true;
    return std::ranges::any_of(panels_, [&](const auto& panel) {
        return panelAlpha(*panel) > hide::hiddenAlpha
            && autohide::pointerOverTopTaskbarBody(toBottomLeftRect(panel->visibleFrame()), p, topEdge());
    });
}

// Not const, because it clears the lockout once it is over. Both conditions must be met: with a
// wait of 400 ms and a distance of 30, a pointer back after 300 ms is locked out, and after 500 ms
// it still is if it moved only (3, 4), a distance of 5.
bool TaskbarPanelController::topEdgeReshowLocked()
{
    if (!topEdgeReshowLockoutStartedAt_)
        return false;
    const int wait = model_.topMacOSReshowWaitMS();
    if (wait >= 1
        && platform::toSeconds(platform_.clock.monotonicNow() - *topEdgeReshowLockoutStartedAt_)
            < wait / 1000.0)
        return true;
    // Empty once the pointer has left the strip, as edgeTriggerExited clears it; then only the
    // time counts.
    if (topEdgeReshowLockoutMouse_) {
        const QPointF d = pointer() - *topEdgeReshowLockoutMouse_;
        if (std::hypot(d.x(), d.y()) < model_.topMacOSReshowMouseMovePixels())
            return true;
    }
    topEdgeReshowLockoutStartedAt_.reset();
    topEdgeReshowLockoutMouse_.reset();
    return false;
}

} // namespace deze::panels
