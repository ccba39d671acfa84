#include "shell/ExternalTaskHoverCoordinator.h"

#include <algorithm>

namespace deze::shell {

void ExternalTaskHoverCoordinator::schedule(
    const QString& key, double delaySeconds, std::function<void()> action)
{
    cancel(key);
    pending_[key] = scheduler_.singleShot(
        platform::seconds(std::max(delaySeconds, 0.0)), [this, key, action = std::move(action)] {
            // The key is free before the action runs, so the action may schedule it anew.
            const auto keep = action;
            pending_.erase(key);
            keep();
        });
}

void ExternalTaskHoverCoordinator::cancel(const QString& key)
{
    pending_.erase(key);
}

bool ExternalTaskHoverCoordinator::isPending(const QString& key) const
{
    const auto it = pending_.find(key);
    return it != pending_.end() && it->second.isActive();
}

} // namespace deze::shell
