/*
 * Declares the fallback task source: two list builders, the per-entry filters they call, and a
 * lookup from window number to owning process. It keeps no window state between calls; the
 * counters belong to the caller.
 */
#pragma once

#include "model/StateTypes.h"
#include "platform/WindowServer.h"
#include "platform/Workspace.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace deze::tracking {

class AppIcons;

// Tasks built from the window server's list of on-screen windows, for applications that
// Accessibility cannot describe (no permission, or no answer).
class WindowServerLists {
public:
    WindowServerLists(platform::WindowServer& windowServer, AppIcons& icons);

    TaskList windowServerTaskItems(const platform::RunningApplication& app, bool hasBadge);
    // The caller starts the counter at 0 and passes the same one for each entry of a list.
    std::optional<RunningAppItem> windowServerTaskItem(const platform::WindowInfo& entry, qint32 pid,
        int& counter, const platform::RunningApplication& app, bool hasBadge);
    TaskList windowServerTaskItemsForApplications(
        const QList<platform::RunningApplication>& apps, const StringSet& badgedNames);
    std::optional<RunningAppItem> windowListEntryTaskItem(const platform::WindowInfo& entry,
        QHash<qint32, int>& counters, const QHash<qint32, platform::RunningApplication>& apps,
        const StringSet& badgedNames);
    // Uses no member, so it can be called without an instance.
    static std::optional<qint32> windowOwnerPID(
        const platform::WindowInfo& entry, const QSet<quint32>& windowNumbers, const PidSet& pids);

private:
    std::optional<QList<platform::WindowInfo>> onScreenList();
    RunningAppItem itemFor(const platform::WindowInfo& entry, const platform::RunningApplication& app,
        int windowIndex, bool hasBadge);

    // Held by reference: both must outlive this object.
    platform::WindowServer& windowServer_;
    AppIcons& icons_;
};

} // namespace deze::tracking
