#pragma once

#include "platform/Clock.h"
#include "platform/Processes.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QMap>

#include <functional>

namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class Requests;
}

namespace deze::app {

class Restarter;

// One instance at a time: a later instance finds the one that runs through the channel between
// instances and asks whether to replace it. "OK" closes the running one (its quit request first,
// then SIGTERM, then SIGKILL, each followed by a wait); "Cancel" quits this one. The program's
// own restart, at most 15 s old, passes unchecked. Main thread only.
class SingleInstance {
public:
    struct Services {
        platform::Platform& platform;
        shell::Alerts& alerts;
        Restarter& restarter;
        // The ordinary quit of this instance.
        shell::Requests& requests;
    };

    static constexpr double politeWaitSeconds = 1.5;
    static constexpr double terminateWaitSeconds = 1.0;
    static constexpr double killWaitSeconds = 0.75;
    static constexpr platform::Duration pollInterval = std::chrono::milliseconds(25);

    explicit SingleInstance(Services services);

    // `done` gets true when the start-up may go on (this instance is then the primary one, unless
    // the channel is not available), false when this instance is quitting. It runs at once unless
    // running instances must be waited for; never after this object is gone.
    void ensureSingleInstance(std::function<void(bool mayContinue)> done);

    // Waits, on the event loop, until every process is gone and nobody listens on the channel, or
    // the time-out (at least 0.1 s) passed; `done` gets whether they went.
    void waitForProcessesToExit(
        QList<qint64> pids, double timeoutSeconds, std::function<void(bool gone)> done);

    // Before the installer replaces the installed copy: asks the copy that holds the channel
    // between instances (our identifier's) to quit, then signals it as above; `done` follows.
    void quitOtherRunningCopies(std::function<void()> done);

    // Stops a wait; its start-up continuation never runs.
    void cancel();

private:
    bool allGone(const QList<qint64>& pids) const;
    // Still the process that was asked to go: a pid given to a new process is not.
    bool sameProcess(qint64 pid) const;
    void closeRunningInstances(QList<qint64> pids);
    // The quit request, then SIGTERM, then SIGKILL, each followed by a wait.
    void closeProcesses(QList<qint64> pids, std::function<void(bool gone)> then);
    void finish(bool mayContinue);
    void becomePrimary();
    void signalRemaining(const QList<qint64>& pids, platform::ProcessSignal signal);
    void giveUp();

    Services services_;
    std::function<void(bool)> done_;
    QMap<qint64, qint64> startTimes_; // of the processes asked to go
    platform::ScopedTimer poll_;
};

} // namespace deze::app
