#pragma once

#include "platform/Clock.h"
#include "platform/Workspace.h"
#include "workspaces/closing/WorkspaceCloseSequence.h"
#include "workspaces/timers/Deferred.h"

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

namespace deze::workspaces {

class ManagedSpacesReader;
class WorkspaceWindowActions;

// One full-screen workspace in the close sequence: find its window, close it with the close
// shortcut when its owner is in front, otherwise take it out of full screen, find the ordinary
// window that results and record it for closing.
class FullScreenExit {
public:
    // The window operations carry the close sequence's steps and the shared window lookups.
    FullScreenExit(WindowOperations& ops, const AppModel& model, platform::Platform& platform,
        tracking::Tracking& tracking, ManagedSpacesReader& spaces, WorkspaceWindowActions& windowActions);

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
    const AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    ManagedSpacesReader& spaces_;
    WorkspaceWindowActions& windowActions_;
    Deferred deferred_;
};

} // namespace deze::workspaces
