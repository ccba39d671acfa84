#pragma once

#include "platform/Clock.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace deze::switcher {

// Ends the process when the main thread stops answering while the switcher holds the keyboard:
// once a second a thread of its own checks that a heartbeat arrived in the last 8 s, and queues
// the next one on the main thread. A tick more than 3 s after the previous one (the process was
// suspended) judges nothing and starts the heartbeat clock again.
class PivoSafetyWatchdog {
public:
    struct Hooks {
        // Monotonic time; read on the watchdog's thread too.
        const platform::Clock& clock;
        // Runs a call on the main thread later; called from the watchdog's thread.
        std::function<void(std::function<void()>)> postToMain;
        // Ends the process at once (no clean-up handlers run): _exit by default.
        std::function<void(int status)> exitProcess;
        // Without a thread the ticks come only from tick() (tests).
        bool ownThread = true;
    };

    static constexpr double tickInterval = 1.0;
    static constexpr double suspensionGap = 3.0;
    static constexpr double heartbeatLimit = 8.0;

    explicit PivoSafetyWatchdog(Hooks hooks);
    ~PivoSafetyWatchdog();
    PivoSafetyWatchdog(const PivoSafetyWatchdog&) = delete;
    PivoSafetyWatchdog& operator=(const PivoSafetyWatchdog&) = delete;

    // Main thread. start() first stops a running watch; the first tick comes 1 s later.
    void start();
    void stop();
    void recordHeartbeat();
    bool isActive() const;

    // One check, as the thread makes it every second.
    void tick();

private:
    struct Shared {
        mutable std::mutex lock;
        bool active = false;
        platform::MonotonicTime lastMainHeartbeat;
        platform::MonotonicTime lastWatchdogTick;
    };
    static void heartbeat(const std::shared_ptr<Shared>& shared, const platform::Clock& clock);

    Hooks hooks_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
    std::mutex wakeLock_;
    std::condition_variable wake_;
    bool stopThread_ = false;
};

} // namespace deze::switcher
