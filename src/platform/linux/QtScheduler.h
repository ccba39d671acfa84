#pragma once

#include "platform/Scheduler.h"

#include <QObject>

#include <memory>
#include <unordered_map>

namespace deze::native {

// Timers on the Qt event loop of the thread that owns the scheduler.
class QtScheduler final : public QObject, public platform::Scheduler {
    Q_OBJECT
public:
    explicit QtScheduler(QObject* parent = nullptr);
    ~QtScheduler() override;

    platform::TimerHandle singleShot(
        platform::Duration delay, std::function<void()> callback, platform::Duration tolerance = {}) override;
    platform::TimerHandle repeating(platform::Duration interval, std::function<void()> callback,
        platform::Duration tolerance = {}) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    class Entry;
    platform::TimerHandle add(
        platform::Duration delay, std::function<void()> callback, bool repeats, platform::Duration tolerance);
    void cancel(int id);

    std::unordered_map<int, std::shared_ptr<Entry>> entries_;
};

} // namespace deze::native
