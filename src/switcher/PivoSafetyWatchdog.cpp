/*
 * Each tick judges the age of the last heartbeat and then queues the next one on the main thread,
 * so a blocked main thread shows itself by queued calls that stop arriving. The times and the
 * active flag sit in a shared block with its own lock; the second lock and the condition variable
 * serve to end the thread.
 */
#include "switcher/PivoSafetyWatchdog.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdlib>

namespace deze::switcher {

PivoSafetyWatchdog::PivoSafetyWatchdog(Hooks hooks) : hooks_(std::move(hooks))
{
    if (!hooks_.postToMain) {
        hooks_.postToMain = [](std::function<void()> call) {
            if (auto* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
        };
    }
    if (!hooks_.exitProcess)
        hooks_.exitProcess = [](int status) { std::_Exit(status); };
    const auto now = hooks_.clock.monotonicNow();
    shared_->lastMainHeartbeat = now;
    shared_->lastWatchdogTick = now;
}

PivoSafetyWatchdog::~PivoSafetyWatchdog()
{
    stop();
}

void PivoSafetyWatchdog::start()
{
    stop();
    {
        std::lock_guard guard(shared_->lock);
        shared_->active = true;
        const auto now = hooks_.clock.monotonicNow();
        shared_->lastMainHeartbeat = now;
        shared_->lastWatchdogTick = now;
    }
    if (!hooks_.ownThread)
        return;
    {
        std::lock_guard guard(wakeLock_);
        stopThread_ = false;
    }
    thread_ = std::thread([this] {
        std::unique_lock guard(wakeLock_);
        auto deadline = std::chrono::steady_clock::now() + platform::seconds(tickInterval);
        while (!stopThread_) {
            if (wake_.wait_until(guard, deadline, [this] { return stopThread_; }))
                break;
            // Counted from the last deadline rather than from now, so the time a tick takes does
            // not add up as drift.
            deadline += platform::seconds(tickInterval);
            // Released during the tick so that stop() can set its flag meanwhile.
            guard.unlock();
            tick();
            guard.lock();
        }
    });
}

void PivoSafetyWatchdog::stop()
{
    {
        std::lock_guard guard(shared_->lock);
        shared_->active = false;
    }
    if (thread_.joinable()) {
        {
            std::lock_guard guard(wakeLock_);
            stopThread_ = true;
        }
        wake_.notify_all();
        // Waits for a running tick, which takes the shared lock, so that lock must be free by now.
        thread_.join();
    }
}

bool PivoSafetyWatchdog::isActive() const
{
    std::lock_guard guard(shared_->lock);
    return shared_->active;
}

void PivoSafetyWatchdog::heartbeat(const std::shared_ptr<Shared>& shared, const platform::Clock& clock)
{
    std::lock_guard guard(shared->lock);
    // A heartbeat still queued when the watch stopped changes nothing.
    if (shared->active)
        shared->lastMainHeartbeat = clock.monotonicNow();
}

void PivoSafetyWatchdog::recordHeartbeat()
{
    heartbeat(shared_, hooks_.clock);
}

void PivoSafetyWatchdog::tick()
{
    const auto now = hooks_.clock.monotonicNow();
    bool hung = false;
    {
        std::lock_guard guard(shared_->lock);
        if (!shared_->active)
            return;
        const double gap = platform::toSeconds(now - shared_->lastWatchdogTick);
        shared_->lastWatchdogTick = now;
        // After a gap of 5 s a heartbeat 9 s old is renewed instead of judged; with ticks 1 s
        // apart it counts as hung.
        if (gap > suspensionGap)
            shared_->lastMainHeartbeat = now;
        else
            hung = platform::toSeconds(now - shared_->lastMainHeartbeat) > heartbeatLimit;
    }
    // Outside the lock: the exit and the hand-off call out.
    if (hung) {
        hooks_.exitProcess(1);
        return;
    }
    // A call that runs after the watchdog is gone finds no shared block and does not touch the
    // clock.
    hooks_.postToMain([weak = std::weak_ptr<Shared>(shared_), &clock = hooks_.clock] {
        if (auto shared = weak.lock())
            heartbeat(shared, clock);
    });
}

} // namespace deze::switcher
