#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Scheduler.h"

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class AccessibilityAccess;
class ApplicationObservers;
class RecentWindows;
class ActionRefresh;

// Bringing one window forward: un-minimize, raise, activate its application, record it as
// recent, then mark it active at once or schedule the refresh that shows it.
class TaskActivation {
public:
    TaskActivation(AppModel& model, platform::Platform& platform, AccessibilityAccess& access,
        ApplicationObservers& observers, RecentWindows& recent, ActionRefresh& actionRefresh);

    void activateTask(const RunningAppItem& task, bool minimizeIfActive);
    // The deferred forms: the first passes the negation of its creator's flag, the second false.
    std::function<void()> deferredActivation(const RunningAppItem& task, bool creatorFlag);
    std::function<void()> deferredPlainActivation(const RunningAppItem& task);
    void activateGroupWindow(const RunningAppGroup& group);
    void toggleTaskFullScreen(const RunningAppItem& task);
    void raiseAXWindow(const platform::AXElement& window, qint32 pid);
    // The application's "Open": every window un-minimized, the first raised, the application
    // unhidden and activated with all its windows. Nothing when it no longer runs.
    void openApplicationOfTask(const RunningAppItem& task);
    std::optional<platform::AXElement> axWindowForTask(const RunningAppItem& task);
    // fn down, F down, F up, fn up to the HID tap (the first three with the secondary-fn flag).
    void postFullScreenToggleKeys();

private:
    void unhideAndActivate(qint32 pid, bool allWindows);
    void afterAction(const RunningAppItem& task, bool markActive);
    // Brings the window forward; the element when it was found, nothing when only the whole
    // application could be activated. False when the application does not run.
    bool bringForward(const RunningAppItem& task, std::optional<platform::AXElement>& element);

    AccessibilityAccess& access_;
    ApplicationObservers& observers_;
    AppModel& model_;
    platform::Platform& platform_;
    RecentWindows& recent_;
    ActionRefresh& actionRefresh_;
    platform::ScopedTimer fullScreenTimer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::tracking
