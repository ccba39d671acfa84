#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/closing/CloseVerificationTarget.h"

#include <optional>

namespace deze::workspaces {

class WindowOperations;

// After a close: look again 0.45 s later, press again what is still open (and close still-listed
// full-screen workspaces again), up to the retry limit; then say what stayed open.
class CloseVerification {
public:
    explicit CloseVerification(WindowOperations& ops) : ops_(ops) { }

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
    WindowOperations& ops_;
};

} // namespace deze::workspaces
