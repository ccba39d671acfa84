#pragma once

#include "platform/Clock.h"
#include "platform/Workspace.h"
#include "workspaces/closing/WorkspaceCloseSequence.h"

#include <optional>

namespace deze::workspaces {

// One full-screen workspace in the close sequence: find its window, close it with the close
// shortcut when its owner is in front, otherwise take it out of full screen, find the ordinary
// window that results and record it for closing.
class FullScreenExit {
public:
    explicit FullScreenExit(WindowOperations& ops) : ops_(ops) { }

    struct Candidate {
        RunningAppItem item;
        platform::AXElement window;
        QDateTime stamp;
    };

    void closeFullScreenWorkspace(const ManagedWorkspaceTask& workspace, const JournalPtr& journal);
    std::optional<Candidate> postExitWindowCandidate(const RunningAppItem& item, const QDateTime& exitTime);
    TaskList rescanApplicationForClose(const platform::RunningApplication& app);

private:
    struct InHand {
        ManagedWorkspaceTask workspace;
        JournalPtr journal;
        qint32 pid = 0;
        platform::AXElement window;
        std::optional<quint32> number;
    };

    void awaitShortcutCloseResult(const InHand& hand, int checksLeft);
    void exitFullScreenForClose(const InHand& hand);
    void resolvePostExitWindow(
        const InHand& hand, const QDateTime& exitTime, const platform::AXElement& target);
    bool sameWindow(const platform::AXElement& element, const platform::AXElement& window,
        const std::optional<quint32>& number);
    bool windowPresent(const InHand& hand);
    bool workspacePresent(const QString& id);
    void fail(const InHand& hand, const QString& text);
    void next(const JournalPtr& journal);

    WindowOperations& ops_;
};

} // namespace deze::workspaces
