#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/closing/CloseVerificationTarget.h"
#include "workspaces/timers/Deferred.h"

#include <functional>
#include <optional>

namespace deze::platform {
class WindowServer;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class CloseGuard;
class ManagedSpacesReader;

// After a close: look again 0.45 s later, press again what is still open (and close still-listed
// full-screen workspaces again), up to the retry limit; then say what stayed open.
class CloseVerification {
public:
    // Closes the still-listed full-screen workspaces again, then runs the completion.
    using CloseWorkspaces
        = std::function<void(const WorkspaceList& workspaces, std::function<void()> completion)>;

    CloseVerification(platform::Accessibility& accessibility, platform::WindowServer& windowServer,
        platform::Scheduler& scheduler, tracking::Tracking& tracking, ManagedSpacesReader& spaces,
        CloseGuard& guard, CloseWorkspaces closeWorkspaces)
        : accessibility_(accessibility),
          windowServer_(windowServer),
          tracking_(tracking),
          spaces_(spaces),
          guard_(guard),
          closeWorkspaces_(std::move(closeWorkspaces)),
          deferred_(scheduler)
    { }

    static constexpr double checkDelaySeconds = 0.45;

    QList<CloseVerificationTarget> makeCloseVerificationTargets(const TaskList& items);
    void scheduleCloseVerification(const QList<CloseVerificationTarget>& targets, int attempt);
    void verifyCloseTargets(const QList<CloseVerificationTarget>& targets, int attempt);
    QList<CloseVerificationTarget> stillOpenCloseTargets(const QList<CloseVerificationTarget>& targets);
    std::optional<platform::AXElement> axWindowMatchingTaskID(const RunningAppItem& item);
    void retryCloseTargets(const QList<CloseVerificationTarget>& stillOpen, int attempt);

    // A window known only from the window server's list is open while the list still holds its
    // number (or cannot be read).
    bool windowServerWindowStillListed(const RunningAppItem& item);

private:
    platform::Accessibility& accessibility_;
    platform::WindowServer& windowServer_;
    tracking::Tracking& tracking_;
    ManagedSpacesReader& spaces_;
    CloseGuard& guard_;
    CloseWorkspaces closeWorkspaces_;
    Deferred deferred_;
};

} // namespace deze::workspaces
