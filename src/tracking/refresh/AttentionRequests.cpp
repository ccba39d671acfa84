/*
 * Turns attention changes of applications into a refresh of the running applications. The first
 * signal starts a timer without delay, and signals that arrive while it is pending add nothing.
 * When it fires, refreshNow drops the request, puts it off or carries it out.
 */
#include "tracking/refresh/AttentionRequests.h"

#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/Workspace.h"
#include "tracking/Refreshing.h"

namespace deze::tracking {

AttentionRequests::AttentionRequests(AppModel& model, platform::Workspace& workspace, platform::Clock& clock,
    platform::Scheduler& scheduler, const QObject* context, Refreshing& refreshes)
    : model_(model), clock_(clock), scheduler_(scheduler), refreshes_(refreshes)
{
    follower_ = QObject::connect(&workspace, &platform::Workspace::applicationAttentionChanged, context,
        [this](const platform::RunningApplication&) {
            if (!pending_.isActive())
                pending_ = scheduler_.singleShot({}, [this] { refreshNow(); });
        });
}

AttentionRequests::~AttentionRequests()
{
    // The connected lambda uses this object, while the context object it is bound to may live
    // longer.
    QObject::disconnect(follower_);
}

void AttentionRequests::refreshNow()
{
    if (model_.taskbarIsHidden() || (model_.expertPauseWhenDisplaySleeps() && model_.systemIsInactive()))
        return;
    const auto now = clock_.monotonicNow();
    if (now < model_.actionRefreshScanBlockedUntil()) {
        // With the hold ending at 500 ms and now at 300 ms, the next try comes 200 ms later and
        // repeats every check, since the taskbar may be hidden by then or the hold extended.
        pending_
            = scheduler_.singleShot(model_.actionRefreshScanBlockedUntil() - now, [this] { refreshNow(); });
        return;
    }
    // The badges scanned again whatever their interval, then the list published.
    refreshes_.refreshRunningApps({ .forceBadgeScan = true, .allowSkipUnchanged = true, .dirtyOnly = true });
    refreshes_.desktopScanDidRefresh();
}

} // namespace deze::tracking
