#include "workspaces/bulk/FinderRestart.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "tracking/Tracking.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"

#include <QPointer>

namespace deze::workspaces {

FinderRestart::~FinderRestart()
{
    cancel();
}

void FinderRestart::restartFinder()
{
    if (running_)
        return;
    auto& workspace = ops_.workspaces().platform().workspace;
    old_.clear();
    for (const auto& app : workspace.runningApplications())
        if (app.bundleIdentifier == finderID && !app.isTerminated)
            old_.append(app.pid);
    // A polite quit lets copies and moves in progress finish; force comes only after the time-out.
    for (const auto pid : old_)
        workspace.terminate(pid);
    running_ = true;
    awaitFinderRestart(Phase::Polite, 0);
}

bool FinderRestart::oldProcessesEnded() const
{
    auto& workspace = ops_.workspaces().platform().workspace;
    for (const auto pid : old_)
        if (const auto app = workspace.runningApplication(pid); app && !app->isTerminated)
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
    auto& ws = ops_.workspaces();
    if (phase == Phase::Polite && waited >= politeQuitSeconds) {
        for (const auto pid : old_)
            ws.platform().workspace.forceTerminate(pid);
        phase = Phase::Forced;
        waited = 0;
    } else if (phase == Phase::Forced && waited >= exitWaitSeconds) {
        ops_.recordRuntimeIssue(QStringLiteral("Finder could not be restarted."),
            QStringLiteral("Its previous process did not exit within five seconds."));
        end();
        return;
    }
    poll_ = ws.after(pollSeconds, [this, phase, waited] { awaitFinderRestart(phase, waited + pollSeconds); });
}

void FinderRestart::cleanUpAndRelaunch()
{
    auto& ws = ops_.workspaces();
    auto& model = ws.model();
    for (const auto pid : old_) {
        ws.removeTasksOfProcess(pid);
        const auto ofProcess = [pid](const RunningAppItem& item) { return item.processIdentifier == pid; };
        if (model.scannedRunningApps())
            model.modify(
                state::scannedRunningApps, [&](OptionalTaskList& list) { list->removeIf(ofProcess); });
        model.modify(state::lastGoodDesktopRunningApps, [&](TaskList& list) { list.removeIf(ofProcess); });
    }
    PidSet live;
    for (const auto& app : ws.platform().workspace.runningApplications())
        if (!app.isTerminated)
            live.insert(app.pid);
    ws.tracking().pruneToLiveProcesses(live);
    auto& workspace = ws.platform().workspace;
    for (const auto& app : workspace.runningApplications())
        if (app.bundleIdentifier == finderID && !app.isTerminated) {
            ws.tracking().scheduleActionRefresh();
            end();
            return;
        }
    // Where there is no such file manager to open (Linux), there is nothing to relaunch.
    const auto path = workspace.urlForApplication(finderID);
    if (!path) {
        end();
        return;
    }
    platform::OpenConfiguration configuration;
    configuration.activates = false;
    QPointer<Workspaces> guard(&ws);
    workspace.openApplication(*path, configuration, [this, guard](std::optional<std::int32_t> pid) {
        if (!guard || !running_)
            return;
        if (pid)
            ops_.workspaces().tracking().scheduleActionRefresh();
        else
            ops_.recordRuntimeIssue(QStringLiteral("Finder could not be relaunched."),
                QStringLiteral("The application could not be opened."));
        end();
    });
}

void FinderRestart::end()
{
    running_ = false;
    old_.clear();
}

void FinderRestart::cancel()
{
    poll_.cancel();
    end();
}

} // namespace deze::workspaces
