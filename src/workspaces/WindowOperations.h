#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"
#include "workspaces/bulk/BulkCloseScope.h"
#include "workspaces/closing/CloseVerificationTarget.h"
#include "workspaces/closing/WorkspaceCloseSequence.h"
#include "workspaces/timers/Deferred.h"

#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
}
namespace deze::tracking {
class AccessibilityAccess;
class Tracking;
} // namespace deze::tracking

namespace deze::workspaces {

class CloseResultsPresenter;
class SpaceSwitcher;
class ManagedSpacesReader;
class WorkspaceWindowActions;
class SpaceWindows;
class WorkspaceTaskList;
class ModelStartup;
class WindowAppActions;
class DesktopFirst;
class HideActions;
class CloseGuard;
class CloseVerification;
class TaskCloser;
class FullScreenExit;
class JournalWindowCloser;
class TaskbarBlacklist;
class PopupSelectionClose;
class BulkClose;
class FinderRestart;

// What the window operations work with: the workspaces' inner objects they share.
struct WindowOperationsContext {
    AppModel& model;
    platform::Platform& platform;
    tracking::Tracking& tracking;
    shell::Alerts& alerts;
    CloseResultsPresenter& closeResults;
    SpaceSwitcher& switcher;
    ManagedSpacesReader& spaces;
    WorkspaceWindowActions& windowActions;
    SpaceWindows& spaceWindows;
    WorkspaceTaskList& taskList;
    ModelStartup& startup;
    // "--deze-legacy-permission-reset" was on the command line.
    bool legacyPermissionReset = false;
};

// The actions on other applications' windows and the close operations: minimizing, hiding, Show
// Desktop, the detour to the desktop workspace, the one-close-at-a-time guard, the check that
// closed windows are gone, and closing tasks and groups. Each area lives in its own class; this
// holds them and carries their operations under their names. Main thread only.
class WindowOperations {
public:
    explicit WindowOperations(const WindowOperationsContext& context);
    ~WindowOperations();

    // --- window and application actions ---------------------------------------------------------
    bool requireAccessibilityTrust();
    void minimizeGroupWindows(const RunningAppGroup& group);
    void minimizeGroup(const RunningAppGroup& group);
    void setGroupedListOpen(bool open, const QString& id);
    void unfullscreenWorkspace(const ManagedWorkspaceTask& workspace);
    void activateApplicationForTask(const AttentionAppItem& item);
    void pressShowDesktopKey();
    void runLauncherActionThenRaise(const std::function<void()>& action, const QString& bundleIdentifier);

    // --- desktop-first wrappers -----------------------------------------------------------------
    void activateRunningAppItem(const RunningAppItem& item, bool keepActive);
    void closeWindowItemOnDesktopSpace(
        const RunningAppItem& item, const QList<CloseVerificationTarget>& targets);
    void closeCustomGroupOnDesktopSpace(const RunningAppGroup& group);
    void closeGroupWindowsOnDesktopSpace(const RunningAppGroup& group, bool strictPostExitTargeting);
    void activateWorkspaceApplicationItem(const RunningAppItem& item);
    void hideOrMinimizeApplicationItem(const RunningAppItem& item);
    void minimizeGroupOnDesktopSpace(const RunningAppGroup& group);
    void performOnDesktopSpace();
    void performLauncherOnDesktopSpace(
        double delay, std::function<void()> action, const QString& bundleIdentifier);
    void performAfterDelay(double delay, std::function<void()> action, const QString& bundleIdentifier);

    // --- hiding and Show Desktop ----------------------------------------------------------------
    void hideApplications(const PidSet& processIdentifiers);
    void hideAllApplications();
    void hideAllWindows();

    // --- the close guard and its report ---------------------------------------------------------
    void presentCloseResults(const QString& message);
    bool isCloseOperationRunning() const;
    bool popupCloseSessionRunning() const;
    // The shared Accessibility request of the close entries: true when trusted; otherwise the
    // permission flow starts and the answer is false.
    bool requestAccessibilityForClose();
    CloseGuard& closeGuard() { return *guard_; }
    TaskCloser& taskCloser() { return *closer_; }

    // --- pop-up selection close -------------------------------------------------------------------
    // The start action for the ticked items, or nothing when the close is refused.
    std::function<void()> closeSelectedPopupWindows(const TaskList& items);
    PopupSelectionClose& popupSelectionClose() { return *popup_; }

    // --- close verification ---------------------------------------------------------------------
    QList<CloseVerificationTarget> makeCloseVerificationTargets(const TaskList& items);
    void scheduleCloseVerification(const QList<CloseVerificationTarget>& targets, int attempt);
    QList<CloseVerificationTarget> stillOpenCloseTargets(const QList<CloseVerificationTarget>& targets);
    std::optional<platform::AXElement> axWindowMatchingTaskID(const RunningAppItem& item);

    // --- task and group close operations --------------------------------------------------------
    void closeWindowItem(const RunningAppItem& item);
    void performCloseWindowItem(const RunningAppItem& item);
    bool confirmCloseTaskGroup(const RunningAppItem& item);
    void terminateTaskGroup(const RunningAppItem& item);
    void closeCustomGroup(const RunningAppGroup& group);
    void performCloseCustomGroup(const RunningAppGroup& group);
    void closeGroupWindows(const RunningAppGroup& group, bool strictPostExitTargeting);
    void performCloseGroupWindows(const RunningAppGroup& group, bool strictPostExitTargeting);

    // --- the workspace close sequence -----------------------------------------------------------
    void confirmCloseFullScreenWorkspace(const ManagedWorkspaceTask& workspace);
    void closeWorkspace(const ManagedWorkspaceTask& workspace);
    void startWorkspaceCloseSequence(const WorkspaceList& workspaces,
        const std::optional<PidSet>& processFilter, bool allWorkspaces, bool strictPostExitTargeting,
        const std::optional<QString>& popupCloseOwner, std::function<void()> completion);
    void continueWorkspaceCloseSequence(const JournalPtr& journal, bool deferred);
    void finishWorkspaceCloseSequence(const JournalPtr& journal);
    void closeFullScreenWorkspace(const ManagedWorkspaceTask& workspace, const JournalPtr& journal);
    void closeJournalWindow(const JournalPtr& journal, qsizetype index);
    bool isSuperseded(const JournalPtr& journal);
    void renewWorkspaceCloseSequenceID();
    WorkspaceCloseSequence& closeSequence() { return *sequence_; }
    FullScreenExit& fullScreenExit() { return *exit_; }

    // The pop-up selection close's report lines and its finish step.
    void appendPopupCloseError(const QString& line);
    void finishPopupCloseSession();

    // --- bulk close and the file manager restart --------------------------------------------------
    // Scopes: 0 ordinary windows, 1 full-screen workspaces, 2 everything, 3 quit the applications.
    void confirmBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter);
    void performBulkCloseOperation(BulkCloseScope scope, const std::optional<PidSet>& filter);
    void closeTabsOfProcesses(const PidSet& processes);
    void closeAllTabs();
    void restartFinder();
    BulkClose& bulkClose() { return *bulk_; }
    FinderRestart& finderRestart() { return *finder_; }
    // A failure the user should hear of, as a runtime issue.
    void recordRuntimeIssue(const QString& title, const QString& detail);

    // --- taskbar blacklist ------------------------------------------------------------------------
    void addToTaskbarBlacklist(const QString& name);
    void removeFromTaskbarBlacklist(const QString& name);
    // For the Settings rows that edit the list.
    TaskbarBlacklist& taskbarBlacklist() { return *blacklist_; }

    // For the helpers these operations are split into.
    tracking::Tracking& tracking() { return tracking_; }
    tracking::AccessibilityAccess& accessibilityAccess();
    // The application's windows through Accessibility; nothing when they cannot be read.
    std::optional<platform::AXElementList> copyAXWindows(qint32 pid);
    std::optional<platform::AXElement> axWindowForItem(const RunningAppItem& item);
    bool usesAlternateAXIdentifiers(const std::optional<QString>& bundleIdentifier);
    // A sheet (on X11 a transient modal window) is attached to the window.
    bool axWindowHasSheet(const platform::AXElement& window);
    TaskList scanApplicationWindows(const platform::RunningApplication& app);
    void showCloseResults(const QString& message);

private:
    tracking::Tracking& tracking_;
    platform::Platform& platform_;
    CloseResultsPresenter& closeResults_;
    Deferred deferred_;

    std::unique_ptr<WindowAppActions> appActions_;
    std::unique_ptr<DesktopFirst> desktopFirst_;
    std::unique_ptr<HideActions> hide_;
    std::unique_ptr<CloseGuard> guard_;
    std::unique_ptr<CloseVerification> verification_;
    std::unique_ptr<TaskCloser> closer_;
    std::unique_ptr<WorkspaceCloseSequence> sequence_;
    std::unique_ptr<FullScreenExit> exit_;
    std::unique_ptr<JournalWindowCloser> journalCloser_;
    std::unique_ptr<TaskbarBlacklist> blacklist_;
    std::unique_ptr<FinderRestart> finder_;
    std::unique_ptr<BulkClose> bulk_;
    std::unique_ptr<PopupSelectionClose> popup_;
};

} // namespace deze::workspaces
