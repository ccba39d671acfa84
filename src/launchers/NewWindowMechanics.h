#pragma once

#include "platform/Accessibility.h"
#include "platform/Workspace.h"
#include "tracking/utilities/DeferredCalls.h"

#include <QString>
#include <QStringList>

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

namespace deze::launchers {

// Where the new-window methods end: pressing an application's new-window menu item through
// Accessibility once it runs (or typing Command-N into it), the end of a custom command's start,
// and bringing the application forward. Every step is fire-and-forget; failures only log.
class NewWindowMechanics {
public:
    NewWindowMechanics(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking);

    // Waits 0.1 s at a time (attempts up to 11 schedule another look) for a running instance.
    void pressMenuItemWhenRunning(const QString& bundleIdentifier, const QStringList& titles, int attempt);
    void pressNewWindowMenuItem(const platform::RunningApplication& app, const QStringList& titles);
    // The first menu item titled one of `titles` (any case), else the first whose command key is N.
    std::optional<platform::AXElement> findNewWindowMenuItem(
        const platform::AXElement& application, const QStringList& titles);
    // The menu items at most four levels under `element`, in walk order (submenus' items are deeper).
    void collectMenuItems(const platform::AXElement& element, platform::AXElementList& items, int depth);

    // Unhides and activates it, un-minimizes and raises its first window when trusted, then
    // schedules the action refresh.
    void bringApplicationForward(const platform::RunningApplication& app);
    // The same for the first running instance of an application; nothing when none runs.
    void bringFirstWindowForward(const QString& bundleIdentifier);
    // The open call's answer for a custom command: the started process, or nothing on failure.
    void customCommandLaunchFinished(std::optional<qint32> pid, const QString& bundleIdentifier);

private:
    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    tracking::DeferredCalls later_;
};

} // namespace deze::launchers
