#pragma once

#include "platform/Scheduler.h"

#include <QMetaObject>
#include <QObject>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Clock;
class Workspace;
} // namespace deze::platform

namespace deze::tracking {

class Refreshing;

// An application that starts or stops asking for attention (on X11 a window's urgency hint or
// _NET_WM_STATE_DEMANDS_ATTENTION) shows it at once: the badges are scanned again whatever their
// interval, so the attention rules mark its tabs and list it. A burst of changes refreshes once;
// while the refresh cycle rests (taskbar hidden, system inactive) the next scan that runs shows
// it, and while an action holds the scans back the refresh waits for the hold to end.
class AttentionRequests {
public:
    AttentionRequests(AppModel& model, platform::Workspace& workspace, platform::Clock& clock,
        platform::Scheduler& scheduler, const QObject* context, Refreshing& refreshes);
    ~AttentionRequests();
    AttentionRequests(const AttentionRequests&) = delete;
    AttentionRequests& operator=(const AttentionRequests&) = delete;

private:
    void refreshNow();

    AppModel& model_;
    platform::Clock& clock_;
    platform::Scheduler& scheduler_;
    Refreshing& refreshes_;
    platform::ScopedTimer pending_;
    QMetaObject::Connection follower_;
};

} // namespace deze::tracking
