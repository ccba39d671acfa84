#pragma once

#include "platform/Clock.h"
#include "platform/Scheduler.h"

#include <QTimeZone>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace deze::sim {

// A clock that stands still until the test moves it, and the timers that run on it. Advancing
// fires every timer that falls due, in order of due time (then of scheduling), with now() set to
// each timer's own due time while it runs.
class ManualClock final : public platform::Clock, public platform::Scheduler {
public:
    explicit ManualClock(QDateTime wallStart = QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC));
    ~ManualClock() override;

    platform::MonotonicTime monotonicNow() const override { return now_; }
    QDateTime wallNow() const override;

    platform::TimerHandle singleShot(
        platform::Duration delay, std::function<void()> callback, platform::Duration tolerance = {}) override;
    platform::TimerHandle repeating(platform::Duration interval, std::function<void()> callback,
        platform::Duration tolerance = {}) override;

    // Moves time forward, firing what falls due on the way (and at the end point).
    void advance(platform::Duration by);
    void advanceSeconds(double s) { advance(platform::seconds(s)); }
    // Moves time forward without firing anything, as a call that blocks the main thread does;
    // what fell due fires at the next advance() or runDue(), late.
    void spend(platform::Duration by) { now_ += std::max(by, platform::Duration::zero()); }
    // Fires what is due now (posted callbacks, zero delays) without moving time.
    void runDue() { advance(platform::Duration::zero()); }
    // Time since the clock was made.
    platform::Duration elapsed() const { return now_ - start_; }

    std::size_t pendingTimers() const { return queue_.size(); }
    // Delay until the next timer is due, if any.
    std::optional<platform::Duration> nextDue() const;

private:
    class Entry;
    using Key = std::pair<platform::MonotonicTime, std::uint64_t>;
    platform::TimerHandle add(
        platform::Duration delay, platform::Duration interval, std::function<void()> callback);
    void cancel(const Key& key);

    platform::MonotonicTime start_;
    platform::MonotonicTime now_;
    platform::MonotonicTime target_;
    QDateTime wallStart_;
    std::uint64_t sequence_ = 0;
    std::map<Key, std::shared_ptr<Entry>> queue_;
    bool advancing_ = false;
};

} // namespace deze::sim
