/*
 * Keeps at most one registered probe hovered, following the pointer across the application's
 * widgets and the desktop. Motion from the event filter and the platform monitor goes to
 * schedulePass, which queues one updateHover; that finds the probe under the point and moves
 * active_ to it. Monitoring starts once a probe is registered while the taskbar is not hidden, and
 * stops when the last probe leaves or the taskbar hides. Probes and the coordinator may be
 * destroyed in either order, since probes check their pointer to it before each use.
 */
#include "taskbar/groups/views/TaskbarHighlightCoordinator.h"

#include "model/AppModel.h"
#include "shell/TaskbarNotifications.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace deze {

std::unique_ptr<TaskbarHighlightProbe> TaskbarHighlightProbe::attach(
    TaskbarHighlightCoordinator* coordinator, QWidget& item, std::function<void(bool)> setHovered)
{
    if (!coordinator)
        return nullptr;
    auto probe = std::make_unique<TaskbarHighlightProbe>(*coordinator, std::move(setHovered), item);
    // The constructor may already have registered the probe, but passes run from a queued timer,
    // so the flag is set before one reads it.
    probe->followsSetting_ = true;
    return probe;
}

TaskbarHighlightProbe::TaskbarHighlightProbe(
    TaskbarHighlightCoordinator& coordinator, std::function<void(bool)> setHovered, QWidget& item)
    : coordinator_(&coordinator), setHovered_(std::move(setHovered)), item_(item)
{
    // A probe whose item is still hidden joins later, through itemShown.
    if (item.isVisible())
        coordinator.registerProbe(*this);
}

TaskbarHighlightProbe::~TaskbarHighlightProbe()
{
    // A hovered probe gets its callback with false from inside this destructor, so whatever the
    // callback touches must still be alive here.
    if (TaskbarHighlightCoordinator* coordinator = coordinator_.data())
        coordinator->unregisterProbe(*this);
}

void TaskbarHighlightProbe::itemShown()
{
    if (TaskbarHighlightCoordinator* coordinator = coordinator_.data())
        coordinator->registerProbe(*this);
}

void TaskbarHighlightProbe::setProbeEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    // Stored before refresh, which reads it through takesPart. Disabling the active probe drops
    // its highlight at once, while enabling one shows nothing until the next motion.
    enabled_ = enabled;
    if (TaskbarHighlightCoordinator* coordinator = coordinator_.data())
        coordinator->refresh();
}

QRect TaskbarHighlightProbe::screenRect() const
{
    // Measured when asked (a pass reads only shown probes): watching every ancestor's moves
    // instead put one event filter per tab on the bar's window and rows.
    return QRect(item_.mapToGlobal(QPoint(0, 0)), item_.size());
}

bool TaskbarHighlightProbe::isShown() const
{
    return item_.isVisible();
}

const QWidget* TaskbarHighlightProbe::window() const
{
    return item_.window();
}

void TaskbarHighlightProbe::setProbeHovered(bool hovered)
{
    hovered_ = hovered;
    if (setHovered_)
        setHovered_(hovered);
}

TaskbarHighlightCoordinator::TaskbarHighlightCoordinator(
    AppModel& model, platform::EventMonitors& monitors, QObject* parent)
    : QObject(parent), model_(model), monitors_(monitors), hoverHighlights_(model.dezeHoverHighlights())
{
    model_.onChange(setting::dezeHoverHighlights, this, [this] {
        hoverHighlights_ = model_.dezeHoverHighlights();
        refresh();
    });
    model_.notificationCenter().observe(
        notification::taskbarMouseMonitorVisibility, this, [this](const QVariantMap& info) {
            // A missing key gives an invalid QVariant, which fails the type check and leaves the
            // state as it was.
            const QVariant hidden = info.value(u"hidden"_s);
            if (hidden.typeId() != QMetaType::Bool)
                return;
            taskbarHidden_ = hidden.toBool();
            if (taskbarHidden_)
                stopMonitors();
            else
                ensureMonitors();
        });
}

TaskbarHighlightCoordinator::~TaskbarHighlightCoordinator()
{
    stopMonitors();
}

void TaskbarHighlightCoordinator::registerProbe(TaskbarHighlightProbe& probe)
{
    // itemShown may run many times; the flag keeps the probe from entering the list twice.
    if (!std::exchange(probe.registered_, true))
        probes_.emplace_back(&probe);
    ensureMonitors();
}

void TaskbarHighlightCoordinator::unregisterProbe(TaskbarHighlightProbe& probe)
{
    if (active_ == &probe)
        active_ = nullptr;
    if (probe.hovered_)
        probe.setProbeHovered(false);
    probe.registered_ = false;
    // Must come before the empty check, or the last probe to leave would not stop the monitors.
    std::erase(probes_, &probe);
    if (probes_.empty())
        stopMonitors();
}

void TaskbarHighlightCoordinator::clearActive()
{
    // active_ is emptied before the callback runs, so code reached from it already finds no active
    // probe.
    TaskbarHighlightProbe* active = std::exchange(active_, nullptr);
    if (active != nullptr && active->hovered_)
        active->setProbeHovered(false);
}

bool TaskbarHighlightCoordinator::takesPart(const TaskbarHighlightProbe& probe) const
{
    // With the setting off, an enabled probe from attach is left out, while an enabled one that
    // does not follow the setting still takes part.
    return probe.enabled_ && (hoverHighlights_ || !probe.followsSetting_);
}

void TaskbarHighlightCoordinator::refresh()
{
    if (active_ != nullptr && !takesPart(*active_))
        clearActive();
    ensureMonitors();
}

void TaskbarHighlightCoordinator::ensureMonitors()
{
    if (taskbarHidden_ || probes_.empty() || monitoring_)
        return;
    monitoring_ = true;
    // Our own windows' motion, and the desktop's for a pointer outside them.
    qApp->installEventFilter(this);
    QPointer<TaskbarHighlightCoordinator> self(this);
    globalMonitor_ = monitors_.addMonitor(static_cast<platform::MonitoredInputs>(platform::MonitoredInput::Moved),
        [self](const platform::MonitoredEvent& e) {
            if (self)
                self->schedulePass(e.location);
        });
}

void TaskbarHighlightCoordinator::stopMonitors()
{
    // Can be called repeatedly: the flag and the zero id skip what is already removed. qApp is
    // null once the application object is gone.
    if (monitoring_ && qApp)
        qApp->removeEventFilter(this);
    if (globalMonitor_)
        monitors_.removeMonitor(globalMonitor_);
    globalMonitor_ = 0;
    monitoring_ = false;
    clearActive();
}

void TaskbarHighlightCoordinator::schedulePass(QPointF p)
{
    // Motions at x = 10, 20 and 30 before the timer fires give a single pass at 30.
    pending_ = p;
    if (passQueued_)
        return;
    passQueued_ = true;
    // Many motions in one turn make one pass, at the latest point.
    QTimer::singleShot(0, this, [this] {
        // Cleared first so that motion arriving during the pass can queue another. A pass still
        // queued when monitoring stopped is dropped by the check below.
        passQueued_ = false;
        if (monitoring_)
            updateHover(pending_);
    });
}

bool TaskbarHighlightCoordinator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType())
        schedulePass(static_cast<QMouseEvent*>(event)->globalPosition());
    // The motion is only observed; returning true would keep it from the widget.
    return false;
}

void TaskbarHighlightCoordinator::updateHover(QPointF p)
{
    TaskbarHighlightProbe* hit = nullptr;
    for (TaskbarHighlightProbe* probe : probes_) {
        if (!takesPart(*probe))
            continue;
        const QWidget* window = probe->window();
        // A fading bar reports no hover.
        if (!window || !window->isVisible() || window->windowOpacity() <= 0.95 || !probe->isShown())
            continue;
        // QRectF counts its edges as inside: with items spanning 100 to 150 and 150 to 200, a
        // point at exactly 150 hits both, and the probe earlier in the list wins.
        if (QRectF(probe->screenRect()).contains(p)) {
            hit = probe;
            break;
        }
    }
    // Also covers no hit with nothing active, so callbacks run only on a change.
    if (hit == active_)
        return;
    // The old highlight goes off before the new one comes on, so two are not lit together.
    clearActive();
    active_ = hit;
    if (hit != nullptr && !hit->hovered_)
        hit->setProbeHovered(true);
}

} // namespace deze
