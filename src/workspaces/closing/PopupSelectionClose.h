/*
 * Holds the state and the steps of a run that closes a pop-up selection.
 * closeSelectedPopupWindows() fills a PopupCloseSession and returns the start function; from there
 * the steps lead to one another, partly through timers, passing the session along with an index or
 * an attempt count. current_ marks the session that may go on and is empty between runs.
 */
#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/timers/Deferred.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class WindowOperations;
class ManagedSpacesReader;
class SpaceWindows;
class SpaceSwitcher;

// An empty window means no element was found during preparation; an empty windowID leaves matching
// to the element or the identity key.
struct PopupWindowCloseTarget {
    RunningAppItem item;
    std::optional<platform::AXElement> window;
    std::optional<quint32> windowID;
};

// Shared by the pending callbacks, so it lives until the last of them has let go.
struct PopupCloseSession {
    QString token;
    QList<PopupWindowCloseTarget> windows;
    WorkspaceList workspaces;
    QStringList errors;
    // Task ids, not window numbers; these tasks leave the row when the run ends.
    StringSet closedWindowIDs;
};
using SessionPtr = std::shared_ptr<PopupCloseSession>;

// Closing the windows and workspaces ticked in a taskbar pop-up: one window after another (press,
// watch, press again), then the full-screen workspaces, then one report of what stayed open.
class PopupSelectionClose {
public:
    // `ops` carries the close guard, the close sequence and the window reads shared with the
    // other close operations.
    PopupSelectionClose(WindowOperations& ops, AppModel& model, platform::Platform& platform,
        tracking::Tracking& tracking, ManagedSpacesReader& spaces, SpaceWindows& spaceWindows,
        SpaceSwitcher& switcher);

    static constexpr double desktopPollSeconds = 0.05;
    static constexpr int desktopPolls = 40;
    static constexpr double windowCheckSeconds = 0.15;
    static constexpr int windowChecks = 10;
    static constexpr double workspaceCheckSeconds = 0.45;

    std::function<void()> closeSelectedPopupWindows(const TaskList& items);
    void startPopupCloseSession(const SessionPtr& session);
    void awaitDesktopForPopupSession(
        const SessionPtr& session, const std::optional<QString>& desktopID, int pollsLeft);
    void closeNextPopupWindow(const SessionPtr& session, qsizetype index, int attempt);
    void checkPopupWindowClosed(const SessionPtr& session, qsizetype index,
        const platform::AXElement& pressed, int checksLeft, int attempt, platform::AXError pressResult);
    void closePopupSessionWorkspaces(const SessionPtr& session, int attempt);
    void checkPopupWorkspacesClosed(const SessionPtr& session, int attempt, const StringSet& selected);
    void finishPopupCloseSession(const SessionPtr& session);

    const SessionPtr& current() const { return current_; }

private:
    // An empty current_ matches nothing, not even an empty session pointer.
    bool isCurrent(const SessionPtr& session) const { return current_ && current_ == session; }
    bool matches(const platform::AXElement& element, const PopupWindowCloseTarget& target);
    void nextWindow(const SessionPtr& session, qsizetype index)
    {
        // Attempts start at 0 again, so each window gets its full number of tries.
        closeNextPopupWindow(session, index + 1, 0);
    }
    bool processGone(qint32 pid);

    WindowOperations& ops_;
    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    ManagedSpacesReader& spaces_;
    SpaceWindows& spaceWindows_;
    SpaceSwitcher& switcher_;
    Deferred deferred_;
    // Lets the start function, which a caller may keep, notice that this object has been
    // destroyed.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    SessionPtr current_;
};

} // namespace deze::workspaces
