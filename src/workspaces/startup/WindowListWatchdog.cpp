#include "workspaces/startup/WindowListWatchdog.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "workspaces/WorkspacesLog.h"

#include <algorithm>

namespace deze::workspaces {

WindowListWatchdog::WindowListWatchdog(
    AppModel& model, platform::Platform& platform, tracking::Tracking& tracking)
    : model_(model), platform_(platform), tracking_(tracking)
{ }

WindowListWatchdog::~WindowListWatchdog()
{
    stop();
}

void WindowListWatchdog::start()
{
    stop();
    waitSeconds_ = watchSeconds;
    changes_ = QObject::connect(&model_, &AppModel::changed, &model_, [this] { update(); });
    update();
}

void WindowListWatchdog::stop()
{
    QObject::disconnect(changes_);
    timer_.cancel();
}

bool WindowListWatchdog::watching() const
{
    return model_.runningApps().isEmpty() && !model_.taskbarIsHidden() && model_.accessibilityTrusted()
        && !(model_.expertPauseWhenDisplaySleeps() && model_.systemIsInactive())
        && !model_.taskbarDragInProgress() && !model_.taskResizeSuspended()
        && !tracking::isCurrentWorkspaceNonDesktop(model_);
}

void WindowListWatchdog::update()
{
    if (!watching()) {
        timer_.cancel();
        suspects_.clear();
        // A list that filled again is watched from the short wait once it empties.
        if (!model_.runningApps().isEmpty())
            waitSeconds_ = watchSeconds;
        return;
    }
    if (!timer_.isActive())
        lookIn(waitSeconds_);
}

void WindowListWatchdog::lookIn(double seconds)
{
    timer_ = platform_.scheduler.singleShot(platform::seconds(seconds), [this] { look(); });
}

QSet<std::uint32_t> WindowListWatchdog::openNormalWindows() const
{
    QSet<std::uint32_t> open;
    const auto windows = platform_.windowServer.copyWindowList(platform::WindowListAll);
    if (!windows)
        return open;
    const qint32 own = platform_.workspace.ownPid();
    for (const auto& window : *windows) {
        if (window.layer.value_or(0) != 0 || !window.ownerPid || *window.ownerPid == own || !window.number)
            continue;
        const auto app = platform_.workspace.runningApplication(*window.ownerPid);
        if (app && !app->isTerminated && app->activationPolicy == platform::ActivationPolicy::Regular)
            open.insert(*window.number);
    }
    return open;
}

void WindowListWatchdog::look()
{
    if (!watching())
        return;
    const QSet<std::uint32_t> open = openNormalWindows();
    // Only a window that was open at the last look too has gone unlisted for a whole wait: one
    // that came since may be on its way.
    const QSet<std::uint32_t> unlisted = QSet<std::uint32_t>(open).intersect(suspects_);
    suspects_ = open;
    if (unlisted.isEmpty()) {
        // No window, or only new ones: looked at again, the next time after a longer wait (a
        // window may come without any change the model publishes).
        const double wait = waitSeconds_;
        if (open.isEmpty())
            waitSeconds_ = std::min(waitSeconds_ * 2, longestWaitSeconds);
        lookIn(open.isEmpty() ? wait : watchSeconds);
        return;
    }
    qCDebug(lcWorkspaces) << "window-list watchdog: the list stayed empty while" << unlisted.size()
                          << "windows were open; a full refresh runs";
    // The list may never have been made ready: the start-up refresh may be the step that was lost.
    model_.set(state::initialWindowListReady, true);
    tracking_.refreshRunningApps({ .forceBadgeScan = true, .publish = true, .readNow = true });
    suspects_.clear();
    if (model_.runningApps().isEmpty()) {
        // Nothing the bar lists (the windows are blacklisted, say): no fault, looked at less often.
        waitSeconds_ = std::min(waitSeconds_ * 2, longestWaitSeconds);
        lookIn(waitSeconds_);
        return;
    }
    ++warnings_;
    qCWarning(lcWorkspaces).noquote()
        << QStringLiteral("the taskbar listed no window for %1 s while the window manager listed %2; a full "
                          "refresh found them. Start-up steps: %3")
               .arg(watchSeconds)
               .arg(unlisted.size())
               .arg(tracking_.startupSteps().describe());
}

} // namespace deze::workspaces
