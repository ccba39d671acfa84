#pragma once

#include "platform/EventMonitors.h"

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace deze {

class AppModel;
class TaskbarHighlightCoordinator;

// What a highlightable item takes part in the tracking with: it tells its item when the
// coordinator finds the pointer on the item. A plain object, neither a widget nor a QObject that
// watches the item's events: the bar holds hundreds of tabs, and the item hands it its showing.
class TaskbarHighlightProbe final {
public:
    TaskbarHighlightProbe(
        TaskbarHighlightCoordinator& coordinator, std::function<void(bool)> setHovered, QWidget& item);
    ~TaskbarHighlightProbe();
    TaskbarHighlightProbe(const TaskbarHighlightProbe&) = delete;
    TaskbarHighlightProbe& operator=(const TaskbarHighlightProbe&) = delete;

    // A probe for `item` that takes part while "dezeHoverHighlights" is on, as the coordinator
    // reads it once for all its probes; none without a coordinator. The item owns it and lets it
    // go first in its destructor: the last clearing reaches it.
    static std::unique_ptr<TaskbarHighlightProbe> attach(
        TaskbarHighlightCoordinator* coordinator, QWidget& item, std::function<void(bool)> setHovered);

    // The item calls this from its showEvent: the probe takes part from the first showing on.
    void itemShown();

    void setProbeEnabled(bool enabled);
    bool probeEnabled() const { return enabled_; }
    bool isProbeHovered() const { return hovered_; }
    const QWidget& item() const { return item_; }
    // Where its item is on screen now, and whether it shows.
    QRect screenRect() const;
    bool isShown() const;
    const QWidget* window() const;

private:
    friend class TaskbarHighlightCoordinator;
    void setProbeHovered(bool hovered);

    // The coordinator may go first when the views outlive it.
    QPointer<TaskbarHighlightCoordinator> coordinator_;
    std::function<void(bool)> setHovered_;
    QWidget& item_;
    bool enabled_ = true;
    // Off with the hover setting as well.
    bool followsSetting_ = false;
    bool hovered_ = false;
    // In the coordinator's list: a tab shown again as the rows move it is not looked for there.
    bool registered_ = false;
};

// The one watcher of the pointer for the taskbar's hover washes: while any probe is in a window
// and the taskbar shows, it follows motion through the program's own events and the desktop's
// motion monitor, one pass per event-loop turn, and keeps exactly one probe hovered.
class TaskbarHighlightCoordinator final : public QObject {
    Q_OBJECT
public:
    TaskbarHighlightCoordinator(AppModel& model, platform::EventMonitors& monitors, QObject* parent = nullptr);
    ~TaskbarHighlightCoordinator() override;

    void registerProbe(TaskbarHighlightProbe& probe);
    void unregisterProbe(TaskbarHighlightProbe& probe);
    // After a probe's enabled state changed.
    void refresh();
    // One pass at the screen point `p`.
    void updateHover(QPointF p);

    bool isMonitoring() const { return monitoring_; }
    TaskbarHighlightProbe* activeProbe() const { return active_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureMonitors();
    void stopMonitors();
    void schedulePass(QPointF p);
    // The active probe, if any, becomes unhovered and inactive.
    void clearActive();
    bool takesPart(const TaskbarHighlightProbe& probe) const;

    AppModel& model_;
    platform::EventMonitors& monitors_;
    // Each probe leaves the list as it goes.
    std::vector<TaskbarHighlightProbe*> probes_;
    TaskbarHighlightProbe* active_ = nullptr;
    bool taskbarHidden_ = false;
    // "dezeHoverHighlights", watched here once rather than by each of the bar's tabs.
    bool hoverHighlights_ = true;
    bool monitoring_ = false;
    platform::EventMonitorId globalMonitor_ = 0;
    bool passQueued_ = false;
    QPointF pending_;
};

} // namespace deze
