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

TaskbarHighlightProbe* TaskbarHighlightProbe::attach(
    TaskbarHighlightCoordinator* coordinator, QWidget& item, std::function<void(bool)> setHovered)
{
    if (!coordinator)
        return nullptr;
    auto* probe = new TaskbarHighlightProbe(*coordinator, std::move(setHovered), &item);
    probe->followsSetting_ = true;
    return probe;
}

TaskbarHighlightProbe::TaskbarHighlightProbe(
    TaskbarHighlightCoordinator& coordinator, std::function<void(bool)> setHovered, QWidget* item)
    : QObject(item), coordinator_(&coordinator), setHovered_(std::move(setHovered)), item_(item)
{
    if (!item)
        return;
    // Takes part from the item's first showing on.
    item->installEventFilter(this);
    if (item->isVisible())
        coordinator.registerProbe(*this);
}

TaskbarHighlightProbe::~TaskbarHighlightProbe()
{
    if (coordinator_)
        coordinator_->unregisterProbe(*this);
}

void TaskbarHighlightProbe::setProbeEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (coordinator_)
        coordinator_->refresh();
}

QRect TaskbarHighlightProbe::screenRect() const
{
    // Measured when asked (a pass reads only shown probes): watching every ancestor's moves
    // instead put one event filter per tab on the bar's window and rows.
    if (const QWidget* item = item_.data())
        return QRect(item->mapToGlobal(QPoint(0, 0)), item->size());
    return {};
}

bool TaskbarHighlightProbe::isShown() const
{
    const QWidget* item = item_.data();
    return item != nullptr && item->isVisible();
}

const QWidget* TaskbarHighlightProbe::window() const
{
    const QWidget* item = item_.data();
    return item != nullptr ? item->window() : nullptr;
}

void TaskbarHighlightProbe::setProbeHovered(bool hovered)
{
    hovered_ = hovered;
    if (setHovered_)
        setHovered_(hovered);
}

bool TaskbarHighlightProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == item_ && event->type() == QEvent::Show && coordinator_)
        coordinator_->registerProbe(*this);
    return false;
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
    std::erase_if(probes_, [&](const auto& p) { return !p || p == &probe; });
    if (probes_.empty())
        stopMonitors();
}

void TaskbarHighlightCoordinator::clearActive()
{
    TaskbarHighlightProbe* active = active_.data();
    active_ = nullptr;
    if (active != nullptr && active->hovered_)
        active->setProbeHovered(false);
}

bool TaskbarHighlightCoordinator::takesPart(const TaskbarHighlightProbe& probe) const
{
    return probe.enabled_ && (hoverHighlights_ || !probe.followsSetting_);
}

void TaskbarHighlightCoordinator::refresh()
{
    if (const TaskbarHighlightProbe* active = active_.data(); active != nullptr && !takesPart(*active))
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
    pending_ = p;
    if (passQueued_)
        return;
    passQueued_ = true;
    // Many motions in one turn make one pass, at the latest point.
    QTimer::singleShot(0, this, [this] {
        passQueued_ = false;
        if (monitoring_)
            updateHover(pending_);
    });
}

bool TaskbarHighlightCoordinator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType())
        schedulePass(static_cast<QMouseEvent*>(event)->globalPosition());
    return false;
}

void TaskbarHighlightCoordinator::updateHover(QPointF p)
{
    TaskbarHighlightProbe* hit = nullptr;
    for (const auto& entry : probes_) {
        TaskbarHighlightProbe* probe = entry.data();
        if (probe == nullptr || !takesPart(*probe))
            continue;
        const QWidget* window = probe->window();
        // A fading bar reports no hover.
        if (!window || !window->isVisible() || window->windowOpacity() <= 0.95 || !probe->isShown())
            continue;
        if (QRectF(probe->screenRect()).contains(p)) {
            hit = probe;
            break;
        }
    }
    if (hit == active_.data())
        return;
    clearActive();
    active_ = hit;
    if (hit != nullptr && !hit->hovered_)
        hit->setProbeHovered(true);
}

} // namespace deze
