/*
 * Keeps a queue of timers sorted by due time and then by a running sequence number, and fires them
 * only from advance(). Scheduling adds an Entry to the queue and returns a handle to it;
 * cancelling goes back through the clock by the entry's key. Wall time is the start value plus the
 * elapsed monotonic time, so the two move together.
 */
#include "platform/sim/ManualClock.h"

#include <QTimeZone>

namespace deze::sim {

using platform::Duration;

class ManualClock::Entry final : public platform::TimerControl {
public:
    Entry(ManualClock* owner, Key key, Duration interval, std::function<void()> callback)
        : owner_(owner), key_(key), interval_(interval), callback_(std::move(callback))
    { }
    void cancel() override
    {
        if (active_)
            owner_->cancel(key_);
    }
    bool isActive() const override { return active_; }

    ManualClock* owner_;
    Key key_;
    Duration interval_;
    std::function<void()> callback_;
    bool active_ = true;
};

ManualClock::ManualClock(QDateTime wallStart)
    // Start well away from the epoch so "now minus something" never underflows in tests.
    : start_(platform::MonotonicTime(std::chrono::hours(24 * 365))),
      now_(start_),
      wallStart_(std::move(wallStart))
{ }

ManualClock::~ManualClock()
{
    // Handles can outlive the clock. An inactive entry no longer follows its owner_ pointer when
    // cancelled.
    for (auto& [key, entry] : queue_)
        entry->active_ = false;
}

QDateTime ManualClock::wallNow() const
{
    return wallStart_.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed()).count());
}

platform::TimerHandle ManualClock::singleShot(Duration delay, std::function<void()> callback, Duration)
{
    return add(delay, Duration::zero(), std::move(callback));
}

platform::TimerHandle ManualClock::repeating(Duration interval, std::function<void()> callback, Duration)
{
    // A repeating timer with no interval would spin forever in advance().
    return add(interval, std::max(interval, Duration(1)), std::move(callback));
}

platform::TimerHandle ManualClock::add(Duration delay, Duration interval, std::function<void()> callback)
{
    // A negative delay counts as zero. The sequence number keeps keys unique, so timers due at the
    // same moment fire in the order they were added.
    Key key { now_ + std::max(delay, Duration::zero()), sequence_++ };
    auto entry = std::make_shared<Entry>(this, key, interval, std::move(callback));
    queue_.emplace(key, entry);
    return platform::TimerHandle(entry);
}

void ManualClock::cancel(const Key& key)
{
    auto it = queue_.find(key);
    if (it == queue_.end())
        return;
    it->second->active_ = false;
    queue_.erase(it);
}

std::optional<Duration> ManualClock::nextDue() const
{
    if (queue_.empty())
        return std::nullopt;
    return std::max(queue_.begin()->first.first - now_, Duration::zero());
}

void ManualClock::advance(Duration by)
{
    // A callback that advances the clock itself only moves the end point; firing stays in order.
    if (advancing_) {
        target_ = std::max(target_, now_ + std::max(by, Duration::zero()));
        return;
    }
    target_ = now_ + std::max(by, Duration::zero());
    advancing_ = true;
    while (!queue_.empty() && queue_.begin()->first.first <= target_) {
        auto node = queue_.extract(queue_.begin());
        std::shared_ptr<Entry> entry = node.mapped();
        // After spend() the clock may already be past this due time; max keeps it from running
        // backwards.
        now_ = std::max(now_, node.key().first);
        if (entry->interval_ > Duration::zero()) {
            // Counted from the due time, not from now, so lateness does not shift the rhythm: an
            // interval of 3 s under advance(10 s) fires at 3, 6 and 9. The new key is stored first
            // so the callback can cancel its own timer.
            Key next { node.key().first + entry->interval_, sequence_++ };
            entry->key_ = next;
            queue_.emplace(next, entry);
        } else {
            // Marked before the callback runs, so a single shot that cancels itself does nothing.
            entry->active_ = false;
        }
        auto callback = entry->callback_;
        if (callback)
            callback();
    }
    now_ = std::max(now_, target_);
    advancing_ = false;
}

} // namespace deze::sim
