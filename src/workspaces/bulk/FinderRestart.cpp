/*
 * Quits the running Finder processes, waits for them to end, removes their tasks from the model
 * and opens Finder again unless it is already back. One timer chain drives the wait: a polite
 * phase, then a forced one, each with its own limit. The running flag and the list of old process
 * ids are shared by all steps and are cleared together on each way out, so a second request during
 * a restart is ignored.
 */
#include "workspaces/bulk/FinderRestart.h"

#include "model/AppModel.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "workspaces/startup/ModelStartup.h"

namespace deze::workspaces {

FinderRestart::~FinderRestart()
{
    cancel();
}

void FinderRestart::restartFinder()
{
    if (running_)
        return;
    old_.clear();
    for (const auto& app : workspace_.runningApplications())
        if (app.bundleIdentifier == finderID && !app.isTerminated)
            old_.append(app.pid);
    // A polite quit lets copies and moves in progress finish; force comes only after the time-out.
    for (const auto pid : old_)
        workspace_.terminate(pid);
    // Must be set before the first check, which returns at once when no restart is running.
    running_ = true;
    awaitFinderRestart(Phase::Polite, 0);
}

bool FinderRestart::oldProcessesEnded() const
{
    // A process that can no longer be found counts as ended, and so an empty list is true at once.
    for (const auto pid : old_)
        if (const auto app = workspace_.runningApplication(pid); app && !app->isTerminated)
            return false;
    return true;
}

void FinderRestart::awaitFinderRestart(Phase phase, double waited)
{
    if (!running_)
        return;
    if (oldProcessesEnded()) {
        cleanUpAndRelaunch();
        return;
    }
    if (phase == Phase::Polite && waited >= politeQuitSeconds) {
        for (const auto pid : old_)
            workspace_.forceTerminate(pid);
        phase = Phase::Forced;
        // The forced phase gets its full waiting time, counted from zero.
        waited = 0;
    } else if (phase == Phase::Forced && waited >= exitWaitSeconds) {
        recordRuntimeIssue(QStringLiteral("Finder could not be restarted."),
            QStringLiteral("Its previous process did not exit within five seconds."));
        end();
        return;
    }
    // The wait is the sum of the poll intervals, not a clock reading. The phase and sum travel in
    // the callback, so no field holds them.
    poll_ = deferred_.after(
        pollSeconds, [this, phase, waited] { awaitFinderRestart(phase, waited + pollSeconds); });
}

void FinderRestart::cleanUpAndRelaunch()
{
    for (const auto pid : old_) {
        startup_.removeTasksOfProcess(pid);
        const auto ofProcess = [pid](const RunningAppItem& item) { return item.processIdentifier == pid; };
        // The scanned list is optional and the lambda dereferences it, so it is tested first.
        if (model_.scannedRunningApps())
            model_.modify(
                state::scannedRunningApps, [&](OptionalTaskList& list) { list->removeIf(ofProcess); });
        model_.modify(state::lastGoodDesktopRunningApps, [&](TaskList& list) { list.removeIf(ofProcess); });
    }
    PidSet live;
    for (const auto& app : workspace_.runningApplications())
        if (!app.isTerminated)
            live.insert(app.pid);
    tracking_.pruneToLiveProcesses(live);
    // If Finder is already running again, opening it is left out and only a refresh is requested.
    for (const auto& app : workspace_.runningApplications())
        if (app.bundleIdentifier == finderID && !app.isTerminated) {
            tracking_.scheduleActionRefresh();
            end();
            return;
        }
    // Only a Finder that was quit comes back: where none ran (on Linux the file manager that
    // plays its role is never taken for the running Finder), nothing is opened.
    const auto path = old_.isEmpty() ? std::nullopt : workspace_.urlForApplication(finderID);
    if (!path) {
        end();
        return;
    }
    platform::OpenConfiguration configuration;
    // Finder comes back without taking the focus from the application in use.
    configuration.activates = false;
    workspace_.openApplication(
        *path, configuration, [this, alive = std::weak_ptr<int>(alive_)](std::optional<std::int32_t> pid) {
            // The lifetime test comes first, because reading the flag would touch a destroyed
            // object.
            if (alive.expired() || !running_)
                return;
            if (pid)
                tracking_.scheduleActionRefresh();
            else
                recordRuntimeIssue(QStringLiteral("Finder could not be relaunched."),
                    QStringLiteral("The application could not be opened."));
            end();
        });
}

void FinderRestart::recordRuntimeIssue(const QString& title, const QString& detail)
{
    tracking_.recordIssue({ title, detail, false, true });
}

void FinderRestart::end()
{
    running_ = false;
    old_.clear();
}

void FinderRestart::cancel()
{
    // The pending poll holds a plain pointer to this object, so it is cancelled before the state
    // is cleared; the destructor depends on that.
    poll_.cancel();
    end();
}

} // namespace deze::workspaces
