/*
 * Opening and closing both end in setShowing, which reports real changes only, while hovering
 * reaches it through a delayed timer that a newer token voids.
 */
#include "taskbar/status/AttentionListState.h"

namespace deze::taskbar {

AttentionListState::AttentionListState(platform::Scheduler& scheduler, std::function<void(bool)> openChanged)
    : scheduler_(scheduler), openChanged_(std::move(openChanged))
{ }

AttentionListState::~AttentionListState()
{
    // The timer's callback uses this object, so it is cancelled before anything else is torn down.
    hoverOpen_.cancel();
    setShowing(false);
}

void AttentionListState::hoverChanged(bool inside)
{
    hovering_ = inside;
    const auto token = ++hoverToken_;
    if (!inside)
        return;
    hoverOpen_ = scheduler_.singleShot(platform::seconds(hoverOpenSeconds), [this, token] {
        if (hoverToken_ == token)
            setShowing(true);
    });
}

void AttentionListState::hidePopupsRequested()
{
    ++hoverToken_;
    setShowing(false);
}

void AttentionListState::setShowing(bool showing)
{
    if (showing_ == showing)
        return;
    // Stored before the callback runs, so a listener that asks showing() gets the new value.
    showing_ = showing;
    if (openChanged_)
        openChanged_(showing);
}

} // namespace deze::taskbar
