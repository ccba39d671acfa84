#pragma once

#include "workspaces/closing/WorkspaceCloseSequence.h"

namespace deze::workspaces {

// Presses the close button of each window that a workspace left behind when it left full screen,
// watches it go, and moves the workspace close on.
class JournalWindowCloser {
public:
    explicit JournalWindowCloser(WindowOperations& ops) : ops_(ops) { }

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
};

} // namespace deze::workspaces
