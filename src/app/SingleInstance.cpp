/*
 * Decides at start-up whether this instance may go on, and closes a running one when the user asks
 * for that. The instance channel is the test: taking it means going on, finding it in use leads to
 * the alert, and other channel errors let the start continue. Closing runs as a chain of timed
 * waits on the event loop, with a stronger signal after each wait that fails. The start-up paths
 * end in finish(), which hands the answer to the stored callback. The waits share one timer, so
 * only one closing sequence can be under way at a time.
 */
#include "app/SingleInstance.h"

#include "app/AppLog.h"
#include "app/Restarter.h"
#include "app/VersionText.h"
#include "install/InstalledCopies.h"
#include "platform/InstanceChannel.h"
#include "platform/Platform.h"
#include "platform/PollingWait.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"

#include <algorithm>
#include <memory>

namespace deze::app {

SingleInstance::SingleInstance(Services services) : services_(std::move(services))
{ }

void SingleInstance::ensureSingleInstance(std::function<void(bool)> done)
{
    done_ = std::move(done);
    auto& platform = services_.platform;
    if (Restarter::isWithinRestartWindow(
            services_.restarter.consumeRestartRecord(), platform.clock.secondsSince1970())) {
        qCInfo(lcApp) << "started by the program's own restart";
        finish(true);
        return;
    }

    // Taking the channel is the look for another instance: of instances started together,
    // exactly one gets it.
    auto& channel = platform.instanceChannel;
    const auto primary = channel.becomePrimary();
    // Only AlreadyInUse points to another instance. Success and the other errors both let the
    // start go on.
    if (primary || primary.error() != platform::InstanceChannelError::AlreadyInUse) {
        // Without a channel nothing can be told about other instances; the delegate reports it.
        finish(true);
        return;
    }

    qCInfo(lcApp) << "another instance is running";
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = QStringLiteral("🏃 Deze is already running.");
    alert.informativeText = QStringLiteral("Deze ") + displayVersionText() + QStringLiteral("  •  Build ")
        + install::buildOfExecutable(platform.processes.ownExecutable())
        + QStringLiteral(
            "\n\nTo use this version instead, click OK to terminate existing process and restart Deze.");
    alert.buttons = { QStringLiteral("OK"), QStringLiteral("Cancel") };
    if (services_.alerts.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton) {
        qCInfo(lcApp) << "leaving the running instance be";
        finish(false);
        return;
    }

    QList<qint64> pids;
    // The process id may be unknown or our own. The list then stays empty, nobody is signalled,
    // and the waits watch the channel alone.
    if (const auto pid = channel.primaryProcessId();
        pid && *pid >= 1 && *pid != platform.processes.ownProcessId())
        pids.append(*pid);
    closeRunningInstances(std::move(pids));
}

void SingleInstance::closeRunningInstances(QList<qint64> pids)
{
    closeProcesses(std::move(pids), [this](bool gone) {
        if (gone)
            becomePrimary();
        else
            giveUp();
    });
}

void SingleInstance::quitOtherRunningCopies(std::function<void()> done)
{
    // Only copies of our identifier: the one that holds the channel between instances.
    QList<qint64> pids;
    if (const auto pid = services_.platform.instanceChannel.primaryProcessId();
        pid && *pid >= 1 && *pid != services_.platform.processes.ownProcessId())
        pids.append(*pid);
    // With no known process, `done` runs at once and no quit request is sent.
    if (pids.isEmpty()) {
        done();
        return;
    }
    // The outcome is dropped: `done` runs even when the other copy outlived the last wait.
    closeProcesses(std::move(pids), [done = std::move(done)](bool) { done(); });
}

void SingleInstance::closeProcesses(QList<qint64> pids, std::function<void(bool gone)> then)
{
    // Taken before anything is asked to quit, so that a process id reused during the waits can be
    // told apart later. A process whose start time cannot be read gets no entry.
    for (const qint64 pid : pids)
        if (const auto started = services_.platform.processes.processStartTime(pid))
            startTimes_.insert(pid, *started);
    auto& channel = services_.platform.instanceChannel;
    // A refused request is only logged. The wait and the signals after it still follow.
    if (auto asked = channel.requestQuit(); !asked)
        qCInfo(lcApp).noquote() << "the running instance did not take the quit request:"
                                << platform::message(asked.error());
    // The callbacks run after this function has returned, so they hold copies of `pids` and
    // `then`. If nothing exits, the three waits add up to about 1.5 + 1.0 + 0.75 = 3.25 s before
    // `then` gets false.
    waitForProcessesToExit(pids, politeWaitSeconds, [this, pids, then](bool quit) {
        if (quit) {
            then(true);
            return;
        }
        signalRemaining(pids, platform::ProcessSignal::Terminate);
        waitForProcessesToExit(pids, terminateWaitSeconds, [this, pids, then](bool terminated) {
            if (terminated) {
                then(true);
                return;
            }
            signalRemaining(pids, platform::ProcessSignal::Kill);
            waitForProcessesToExit(pids, killWaitSeconds, then);
        });
    });
}

void SingleInstance::signalRemaining(const QList<qint64>& pids, platform::ProcessSignal signal)
{
    auto& processes = services_.platform.processes;
    // Identity is checked again for each signal, because a process may have exited and its id been
    // reused since the last look.
    for (const qint64 pid : pids) {
        // Failures are not reported: the wait that follows decides.
        if (pid != processes.ownProcessId() && sameProcess(pid))
            (void)processes.sendSignal(pid, signal);
    }
}

void SingleInstance::becomePrimary()
{
    // Reached only after the wait found the channel free. If it is taken again by now, that is
    // logged and the start goes on.
    if (auto primary = services_.platform.instanceChannel.becomePrimary(); !primary)
        qCWarning(lcApp).noquote() << "the channel between instances is still taken:"
                                   << platform::message(primary.error());
    else
        qCInfo(lcApp) << "replaced the instance that ran";
    finish(true);
}

void SingleInstance::giveUp()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Critical;
    alert.messageText = QStringLiteral("Unable to close the existing Deze process.");
    alert.informativeText = QStringLiteral(
        "The new copy will quit so two Deze instances are not allowed to run at the same time.");
    alert.buttons = { QStringLiteral("Quit") };
    services_.alerts.presentTaskbarAlert(alert, 0.5);
    finish(false);
}

void SingleInstance::cancel()
{
    // Dropping the wait also drops its callback, so a continuation given to
    // quitOtherRunningCopies() does not run either.
    poll_.cancel();
    done_ = {};
}

void SingleInstance::finish(bool mayContinue)
{
    // Emptied before the call, so the callback runs at most once and may itself begin a new check.
    auto done = std::exchange(done_, {});
    // The quit is requested before the callback hears false.
    if (!mayContinue)
        services_.requests.quit();
    if (done)
        done(mayContinue);
}

bool SingleInstance::sameProcess(qint64 pid) const
{
    const auto& processes = services_.platform.processes;
    if (pid < 1 || !processes.processExists(pid))
        return false;
    const auto then = startTimes_.constFind(pid);
    // Without a recorded start time, existing is enough. Otherwise the times must match: if 500
    // was recorded for an id that now reports 900, it belongs to a new process and the old one
    // counts as gone. A time that can no longer be read does not match either.
    return then == startTimes_.cend() || processes.processStartTime(pid) == *then;
}

bool SingleInstance::allGone(const QList<qint64>& pids) const
{
    // True for an empty list, which leaves the decision to the channel.
    const bool processesGone = std::ranges::none_of(pids, [this](qint64 pid) { return sameProcess(pid); });
    return processesGone && !services_.platform.instanceChannel.isAnotherRunning();
}

void SingleInstance::waitForProcessesToExit(
    QList<qint64> pids, double timeoutSeconds, std::function<void(bool)> done)
{
    // The timer is a member, so the wait goes on after this returns. At 25 ms between looks, a 1.5
    // s wait makes about 60 of them.
    auto& platform = services_.platform;
    // After the deadline the last look decides.
    poll_ = platform::pollUntil(
        platform.clock, platform.scheduler, [this, pids] { return allGone(pids); },
        platform::seconds(std::max(timeoutSeconds, 0.1)), pollInterval, std::move(done));
}

} // namespace deze::app
