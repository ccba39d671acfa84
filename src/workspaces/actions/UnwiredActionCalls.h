#pragma once

#include "workspaces/Neighbours.h"

#include <QSet>

namespace deze::workspaces {

// Stands in until window tracking provides these: each call does nothing (the Space hand-over
// answers "no move", a task has no full-screen workspace) and says so in one debug line.
class UnwiredActionCalls final : public ActionCalls {
public:
    void activateTask(const RunningAppItem&, bool) override;
    void hideTaskWindow(const RunningAppItem&) override;
    void recordActiveWindow(const RunningAppItem&) override;
    void openApplicationAtURL(const QString&, const std::optional<QString>&) override;
    void raiseFocusedWindowOfApplication(const QString&) override;
    bool showDesktopWorkspace(std::function<void()>) override;
    void hideWorkspaceApplications(const std::optional<PidSet>&) override;
    std::optional<ManagedWorkspaceTask> spaceOfTaskEntry(const RunningAppItem&) override;

private:
    void unwired(const char* operation);
    QSet<const char*> said_;
};

} // namespace deze::workspaces
