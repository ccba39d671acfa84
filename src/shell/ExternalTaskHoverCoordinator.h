#pragma once

#include "platform/Scheduler.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace deze::shell {

// The delayed actions of places (the bar's, the Start Menu's, the switcher's) while a drag from
// another program rests on them: at most one per key, run once the delay has passed unless the
// drag left or dropped before.
class ExternalTaskHoverCoordinator {
public:
    explicit ExternalTaskHoverCoordinator(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    // Replaces what is pending for `key`.
    void schedule(const QString& key, double delaySeconds, std::function<void()> action);
    void cancel(const QString& key);
    bool isPending(const QString& key) const;
    // Expires when the coordinator goes: places that may outlive it (widgets of another owner)
    // check it before they call.
    std::weak_ptr<const void> lifetime() const { return alive_; }

private:
    std::shared_ptr<const void> alive_ = std::make_shared<char>();
    platform::Scheduler& scheduler_;
    std::map<QString, platform::ScopedTimer> pending_;
};

} // namespace deze::shell
