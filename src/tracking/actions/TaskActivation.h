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

// Whether a raise is the user's choice, noted as the recent window and followed by the action
// refresh, or a preview (the switcher's window under the selection), which is neither.
enum class RaiseKind { Chosen, Preview };

// Which comes first when a window is brought forward.
enum class RaiseOrder { ActivateThenRaise, RaiseThenActivate };

// Where the callers of raiseWindow differ.
struct RaiseSteps {
    // The window's minimized state when the caller has read it already (the read may be slow).
    std::optional<bool> knownMinimized;
    // A window that stays minimized is left so and its application untouched (a resize needs
    // the window shown).
    bool stopIfStillMinimized = false;
    RaiseOrder order = RaiseOrder::ActivateThenRaise;
};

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
    // The one way a found window comes forward: un-minimized when it is, its application
    // unhidden and activated alone, the window raised (raiseAXWindow). False when the window
    // stayed minimized and the steps stop there.
    bool raiseWindow(const platform::AXElement& window, qint32 pid, const RaiseSteps& steps = {});
    // A task's window by raiseWindow, or its whole application activated when the window is not
    // found (the element, when found, lands in `found`). False when the application does not run.
    bool raiseTaskWindow(const RunningAppItem& task, RaiseKind kind = RaiseKind::Chosen,
        std::optional<platform::AXElement>* found = nullptr);
    // Performs the raise action and, unless switched off, makes the application frontmost.
    void raiseAXWindow(const platform::AXElement& window, qint32 pid);
    // The application's "Open": every window un-minimized, the first raised, the application
    // unhidden and activated with all its windows. False, with nothing done, when it no longer
    // runs; the caller schedules the refresh.
    bool openApplication(qint32 pid);
    // openApplication, then the action refresh.
    void openApplicationOfTask(const RunningAppItem& task);
    std::optional<platform::AXElement> axWindowForTask(const RunningAppItem& task);
    // fn down, F down, F up, fn up to the HID tap (the first three with the secondary-fn flag).
    void postFullScreenToggleKeys();

private:
    void unhideAndActivate(qint32 pid, bool allWindows);
    void afterAction(const RunningAppItem& task, bool markActive);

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
