/*
 * Lets code that knows only the ActionCalls interface reach a Tracking object, without depending
 * on the tracking headers.
 */
#pragma once

#include "workspaces/Neighbours.h"

namespace deze::tracking {
// The reference below needs no more than this declaration; the source file includes the full type
// to call it.
class Tracking;
}

namespace deze::workspaces {

// Window tracking's window and application operations for the actions and closing.
class TrackingActionCalls final : public ActionCalls {
public:
    explicit TrackingActionCalls(tracking::Tracking& tracking) : tracking_(tracking) { }

    void activateTask(const RunningAppItem& item, bool minimizeWhenActive) override;
    void hideTaskWindow(const RunningAppItem& item) override;
    void recordActiveWindow(const RunningAppItem& item) override;
    void openApplicationAtURL(const QString& bundlePath, const std::optional<QString>& bundleIdentifier) override;
    void raiseFocusedWindowOfApplication(const QString& bundleIdentifier) override;
    bool showDesktopWorkspace(std::function<void()> completion) override;
    void hideWorkspaceApplications(const std::optional<PidSet>& processIdentifiers) override;
    std::optional<ManagedWorkspaceTask> spaceOfTaskEntry(const RunningAppItem& item) override;

private:
    // Not owned: the Tracking object must outlive this adapter.
    tracking::Tracking& tracking_;
};

} // namespace deze::workspaces
