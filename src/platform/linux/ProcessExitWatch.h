#pragma once

#include "platform/Scheduler.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QSocketNotifier;

namespace deze::native {

// Tells once, on the main thread and never inside the constructor, that a process ended. The
// kernel says it through a pidfd, so a watch costs no wake-up while the process lives; where
// pidfds are missing the process is looked at shortly after the start, then every few seconds.
// Destroying the watch stops it.
class ProcessExitWatch final : public QObject {
    Q_OBJECT
public:
    ProcessExitWatch(std::int32_t pid, platform::Scheduler& scheduler, std::function<void()> ended);
    ~ProcessExitWatch() override;

    // Whether the kernel reports the end (no polling).
    bool isEventDriven() const { return fd_ >= 0; }

    static constexpr double firstLookSeconds = 0.3;
    static constexpr double lookIntervalSeconds = 2.0;

private:
    void look(double after);
    void end();

    std::int32_t pid_;
    platform::Scheduler& scheduler_;
    std::function<void()> ended_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    platform::ScopedTimer timer_;
};

} // namespace deze::native
