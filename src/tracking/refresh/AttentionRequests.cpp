#include "tracking/refresh/AttentionRequests.h"

#include "model/AppModel.h"
#include "platform/Clock.h"
#include "platform/Workspace.h"

namespace deze::tracking {

AttentionRequests::AttentionRequests(AppModel& model, platform::Workspace& workspace, platform::Clock& clock,
    platform::Scheduler& scheduler, const QObject* context, std::function<void()> refreshWithBadgeScan)
    : model_(model), clock_(clock), scheduler_(scheduler), refresh_(std::move(refreshWithBadgeScan))
{
    follower_ = QObject::connect(&workspace, &platform::Workspace::applicationAttentionChanged, context,
        [this](const platform::RunningApplication&) {
            if (!pending_.isActive())
                pending_ = scheduler_.singleShot({}, [this] { refreshNow(); });
        });
}

AttentionRequests::~AttentionRequests()
{
    QObject::disconnect(follower_);
}

void AttentionRequests::refreshNow()
{
    if (model_.taskbarIsHidden() || (model_.expertPauseWhenDisplaySleeps() && model_.systemIsInactive()))
        return;
    const auto now = clock_.monotonicNow();
    if (now < model_.actionRefreshScanBlockedUntil()) {
        pending_
            = scheduler_.singleShot(model_.actionRefreshScanBlockedUntil() - now, [this] { refreshNow(); });
        return;
    }
    refresh_();
}

} // namespace deze::tracking
