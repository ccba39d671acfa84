#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "workspaces/timers/Deferred.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class WindowOperations;
class ManagedSpacesReader;
class SpaceSwitcher;
class SpaceWindows;
class WorkspaceTaskList;

// An ordinary window recorded after its workspace left full screen, waiting to be closed.
struct WorkspaceResultWindow {
    qint32 pid = 0;
    platform::AXElement window;
    std::optional<quint32> postExitWindowID;
    QString name;
};

// What one run of the workspace close carries through its deferred steps.
struct WorkspaceCloseJournal {
    QString token;
    std::optional<StringSet> scope;
    std::optional<PidSet> processIdentifiers;
    StringSet attempted;
    QList<WorkspaceResultWindow> windows;
    QStringList errors;
    std::function<void()> completion;
    bool scanningFinished = false;
    bool strictPostExitTargeting = false;
    std::optional<QString> popupCloseOwner;
};
using JournalPtr = std::shared_ptr<WorkspaceCloseJournal>;

// Closing full-screen workspaces one after another: make each current, hand it to the full-screen
// exit, and at the end report what failed and run the caller's completion.
class WorkspaceCloseSequence {
public:
    // The window operations carry the steps of the guard, the full-screen exit, the journal closer
    // and the verification, which in turn move this sequence on.
    WorkspaceCloseSequence(WindowOperations& ops, AppModel& model, platform::Scheduler& scheduler,
        shell::Alerts& alerts, tracking::Tracking& tracking, ManagedSpacesReader& spaces,
        SpaceWindows& spaceWindows, SpaceSwitcher& switcher, WorkspaceTaskList& list)
        : ops_(ops),
          model_(model),
          alerts_(alerts),
          tracking_(tracking),
          spaces_(spaces),
          spaceWindows_(spaceWindows),
          switcher_(switcher),
          list_(list),
          deferred_(scheduler)
    { }

    void confirmCloseFullScreenWorkspace(const ManagedWorkspaceTask& workspace);
    void closeWorkspace(const ManagedWorkspaceTask& workspace);
    void startWorkspaceCloseSequence(const WorkspaceList& workspaces,
        const std::optional<PidSet>& processFilter, bool allWorkspaces, bool strictPostExitTargeting,
        const std::optional<QString>& popupCloseOwner, std::function<void()> completion);
    void continueWorkspaceCloseSequence(const JournalPtr& journal, bool deferred);
    void awaitWorkspaceCurrentForClose(
        const QString& id, const JournalPtr& journal, int checksLeft, std::function<void()> continuation);
    void finishWorkspaceCloseSequence(const JournalPtr& journal);

    const QString& workspaceCloseSequenceID() const { return sequenceID_; }
    // A new identity supersedes the running sequence; it ends at its next step.
    void renewWorkspaceCloseSequenceID();
    // A step of a run that a newer identity replaced; it stops there.
    bool isSuperseded(const JournalPtr& journal);

private:
    WindowOperations& ops_;
    AppModel& model_;
    shell::Alerts& alerts_;
    tracking::Tracking& tracking_;
    ManagedSpacesReader& spaces_;
    SpaceWindows& spaceWindows_;
    SpaceSwitcher& switcher_;
    WorkspaceTaskList& list_;
    Deferred deferred_;
    QString sequenceID_;
    std::weak_ptr<WorkspaceCloseJournal> active_;
};

} // namespace deze::workspaces
