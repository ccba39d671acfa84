/*
 * Decides from the registered probes' geometry and the pointer's location whether a panel's window
 * takes mouse events, and reports hovers, clicks and blank presses. Observed events enter through
 * `handleMonitoredEvent`, which passes them on to `refreshMouseHandling`; registering,
 * unregistering and a changed ignore request run the same refresh without an event. Hover and
 * click callbacks are posted to the scheduler and check the probe's lifetime before touching it,
 * while `onBlankClick` runs directly. Events are dropped until a probe is registered and the
 * taskbar is not reported hidden.
 */
#include "shell/InputRegionTracker.h"

#include "platform/Scheduler.h"

#include <algorithm>

namespace deze::shell {

namespace {
// The comparisons are strict: a panel at exactly this opacity gets no hover or click.
constexpr double alphaThreshold = 0.01;
} // namespace

InputProbe::InputProbe() : life_(std::make_shared<int>(0))
{ }

InputProbe::~InputProbe() = default;

InputRegionTracker::InputRegionTracker(InputSurface& surface, platform::Scheduler& scheduler)
    : surface_(surface), scheduler_(scheduler)
{ }

// Drops expired entries first, judging by the lifetime alone because the pointer of a freed probe
// must not be followed. The result is a copy, so a loop over it survives another pruning of
// `probes_`.
std::vector<InputProbe*> InputRegionTracker::liveProbes() const
{
    std::erase_if(probes_, [](const Entry& e) { return e.life.expired(); });
    std::vector<InputProbe*> result;
    result.reserve(probes_.size());
    for (const Entry& e : probes_)
        result.push_back(e.probe);
    return result;
}

bool InputRegionTracker::hasProbe(const InputProbe& probe) const
{
    const auto live = liveProbes();
    return std::find(live.begin(), live.end(), &probe) != live.end();
}

void InputRegionTracker::setRequestedIgnore(bool ignore, platform::MouseButtons buttons, QPointF location)
{
    requestedIgnore_ = ignore;
    refreshMouseHandling(buttons, location);
}

QRectF InputRegionTracker::layoutRect(const InputProbe& probe) const
{
    return probe.boundsOnScreen().intersected(surface_.surfaceFrame());
}

// Hover and clicks go by this rectangle, the window's mouse handling by `layoutRect`. A positive
// RTL translation moves left: laid out at x 100 with 30, a probe is drawn at 70.
QRectF InputRegionTracker::drawnRect(const InputProbe& probe) const
{
    return probe.boundsOnScreen()
        .translated(-probe.nativeRTLTranslation, probe.nativeVerticalTranslation)
        .intersected(surface_.surfaceFrame());
}

bool InputRegionTracker::hoverEligible(const InputProbe& probe) const
{
    return probe.hasWindow() && surface_.surfaceVisible() && surface_.surfaceAlpha() > alphaThreshold
        && !requestedIgnore_ && !probe.isHiddenInTree();
}

void InputRegionTracker::deliverHover(InputProbe& probe, bool inside, bool checkStale)
{
    // Never inside the event handling: on the next turn, and only if nothing changed since.
    scheduler_.singleShot(platform::Duration::zero(), [&probe, life = probe.lifetime(), inside, checkStale] {
        // `probe` is held by reference and may be gone by now, so the lifetime is tested before
        // anything else.
        if (life.expired() || !probe.hover)
            return;
        // Entering and leaving within one turn queues true, then false; `wasInside` is false by
        // then, so only the false arrives.
        if (checkStale && probe.wasInside != inside)
            return;
        probe.hover(inside);
    });
}

void InputRegionTracker::resetHover(InputProbe& probe)
{
    if (!probe.wasInside)
        return;
    probe.wasInside = false;
    deliverHover(probe, false, false);
}

bool InputRegionTracker::refreshMouseHandling(platform::MouseButtons buttons, QPointF location)
{
    const bool pressed = buttons != 0;
    const bool base = pressed ? surface_.windowIgnoresMouse() : true;
    bool overInteractive = false;
    for (InputProbe* probe : liveProbes()) {
        if (probe->hover) {
            const bool inside = hoverEligible(*probe) && drawnRect(*probe).contains(location);
            if (inside != probe->wasInside) {
                probe->wasInside = inside;
                deliverHover(*probe, inside, true);
            }
        }
        // One hit settles the answer, but the loop goes on because the remaining probes still need
        // their hover updated.
        if (!overInteractive) {
            const QRectF bounds = probe->boundsOnScreen();
            if (probe->interactive && probe->hasWindow() && !probe->isHiddenInTree() && bounds.width() > 0
                && bounds.height() > 0)
                overInteractive = layoutRect(*probe).contains(location);
        }
    }
    // With no button pressed the window takes events exactly over a region; while one is held
    // it may start taking them but never stops, so a drag that began on a region keeps them.
    surface_.setWindowIgnoresMouse(requestedIgnore_ ? true : (base && !overInteractive));
    return overInteractive;
}

void InputRegionTracker::registerProbe(InputProbe& probe, platform::MouseButtons buttons, QPointF location)
{
    // A probe registered twice keeps one entry, yet the refresh below still runs.
    if (!hasProbe(probe))
        probes_.push_back({ &probe, probe.lifetime() });
    startMouseMonitoring();
    refreshMouseHandling(buttons, location);
}

void InputRegionTracker::unregisterProbe(InputProbe& probe, platform::MouseButtons buttons, QPointF location)
{
    forgetProbe(probe);
    refreshMouseHandling(buttons, location);
}

void InputRegionTracker::forgetProbe(InputProbe& probe)
{
    std::erase_if(probes_, [&probe](const Entry& e) { return e.probe == &probe; });
    resetHover(probe);
}

void InputRegionTracker::startMouseMonitoring()
{
    if (taskbarHiddenForMonitoring_ || liveProbes().empty() || monitoring_)
        return;
    monitoring_ = true;
}

void InputRegionTracker::stopMouseMonitoring()
{
    monitoring_ = false;
    pointerWasInsidePanel_ = false;
    for (InputProbe* probe : liveProbes())
        resetHover(*probe);
}

void InputRegionTracker::setTaskbarHiddenForMonitoring(bool hidden)
{
    taskbarHiddenForMonitoring_ = hidden;
    if (hidden)
        stopMouseMonitoring();
    else
        startMouseMonitoring();
}

void InputRegionTracker::handleMonitoredEvent(MouseEventType type, platform::MouseButtons buttons,
    QPointF location, bool fromGlobal, bool lowerOwnWindow)
{
    if (!monitoring_)
        return;
    // A press the window already took keeps being followed after the pointer leaves the panel's
    // frame.
    const bool pressHeldInside = buttons != 0 && !surface_.windowIgnoresMouse();
    const bool inside = surface_.surfaceVisible() && surface_.surfaceAlpha() > alphaThreshold
        && surface_.surfaceFrame().contains(location);
    if (!inside && !pressHeldInside) {
        // Only the first event outside does the cleanup; later ones stop here until the pointer
        // has been inside again.
        if (!pointerWasInsidePanel_)
            return;
        pointerWasInsidePanel_ = false;
        for (InputProbe* probe : liveProbes())
            resetHover(*probe);
        surface_.setWindowIgnoresMouse(true);
        return;
    }
    pointerWasInsidePanel_ = inside;

    // Clicks fire on the press, not the release, and every eligible probe under the pointer gets
    // one, interactive or not.
    if (type == MouseEventType::LeftDown && inside) {
        for (InputProbe* probe : liveProbes()) {
            if (!probe->click || !hoverEligible(*probe) || !drawnRect(*probe).contains(location))
                continue;
            scheduler_.singleShot(platform::Duration::zero(), [probe, life = probe->lifetime()] {
                if (!life.expired() && probe->click)
                    probe->click();
            });
        }
    }

    const bool overInteractive = refreshMouseHandling(buttons, location);
    // Other local events end here: they update hover and mouse handling but never count as blank
    // clicks.
    if (!fromGlobal && !lowerOwnWindow)
        return;
    const bool down = type == MouseEventType::LeftDown || type == MouseEventType::RightDown
        || type == MouseEventType::OtherDown;
    if (down && inside && !overInteractive && onBlankClick)
        onBlankClick();
}

bool InputRegionTracker::mainTaskbarRegionIntersects(const QRectF& rect) const
{
    for (InputProbe* probe : liveProbes()) {
        if (!probe->mainTaskbar || probe->isHiddenInTree())
            continue;
        // The half-pixel inset keeps mere neighbours from counting: a region ending at x 100 is
        // tested up to 99.5, so a rectangle starting at 99.6 misses it.
        if (probe->boundsOnScreen().adjusted(0.5, 0.5, -0.5, -0.5).intersects(rect))
            return true;
    }
    return false;
}

QList<QRectF> InputRegionTracker::regionRects() const
{
    QList<QRectF> rects;
    for (InputProbe* probe : liveProbes()) {
        if (!probe->hasWindow() || probe->isHiddenInTree())
            continue;
        const QRectF r = layoutRect(*probe);
        // A region wholly outside the panel is cut to nothing and left out.
        if (!r.isEmpty())
            rects.push_back(r);
    }
    return rects;
}

QList<QRectF> InputRegionTracker::interactiveRects() const
{
    QList<QRectF> rects;
    for (InputProbe* probe : liveProbes()) {
        const QRectF bounds = probe->boundsOnScreen();
        // The same conditions as in `refreshMouseHandling`, so an input shape cut from these
        // rectangles agrees with its answer.
        if (probe->interactive && probe->hasWindow() && !probe->isHiddenInTree() && bounds.width() > 0
            && bounds.height() > 0) {
            const QRectF r = layoutRect(*probe);
            if (!r.isEmpty())
                rects.push_back(r);
        }
    }
    return rects;
}

} // namespace deze::shell
