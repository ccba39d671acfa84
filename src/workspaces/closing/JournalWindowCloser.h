#pragma once

#include "workspaces/closing/WorkspaceCloseSequence.h"
#include "workspaces/timers/Deferred.h"

namespace deze::platform {
class Workspace;
}

namespace deze::workspaces {

// Presses the close button of each window that a workspace left behind when it left full screen,
// watches it go, and moves the workspace close on.
class JournalWindowCloser {
public:
    // The window operations carry the close sequence's steps and the shared window lookups.
    JournalWindowCloser(WindowOperations& ops, platform::Accessibility& accessibility,
        platform::Workspace& workspace, platform::Scheduler& scheduler)
        : ops_(ops), accessibility_(accessibility), workspace_(workspace), deferred_(scheduler)
    { }

    static constexpr double checkSeconds = 0.15;
    static constexpr int checks = 10;

    void closeJournalWindow(const JournalPtr& journal, qsizetype index);
    void checkJournalWindowClosed(const JournalPtr& journal, qsizetype index,
        const platform::AXElement& pressed, int checksLeft, platform::AXError pressResult);

private:
    bool isRecorded(const platform::AXElement& element, const platform::AXElement& recorded,
        const std::optional<quint32>& number);
    bool applicationGone(qint32 pid);

    WindowOperations& ops_;
    platform::Accessibility& accessibility_;
    platform::Workspace& workspace_;
    Deferred deferred_;
};

} // namespace deze::workspaces
