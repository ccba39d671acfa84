#pragma once

#include "model/StateTypes.h"
#include "platform/Clock.h"
#include "platform/Workspace.h"
#include "tracking/RefreshRequest.h"
#include "tracking/RuntimeIssue.h"
#include "tracking/accessibility/WindowCache.h"
#include "tracking/refresh/HeapRelease.h"
#include "tracking/refresh/NotificationBadges.h"
#include "tracking/refresh/RefreshLists.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Scheduler;
class ProcessScheduling;
} // namespace deze::platform

namespace deze::tracking {

class RefreshCycle;
class AccessibilityAccess;
class AlternateIdentifiers;
class AppIcons;
class BackgroundAsk;
class ApplicationObservers;
class WindowScanner;
class WindowServerLists;
class WorkspaceTaskItems;
class TaskOrder;
class RecentWindows;
struct RegularQuery;

// What the central refresh works with: the model, the system's clock and applications, and the
// areas of window tracking it asks, in the order of its stages.
struct RefreshRunnerParts {
    AppModel& model;
    platform::Clock& clock;
    platform::Workspace& workspace;
    platform::Scheduler& scheduler;
    platform::ProcessScheduling& processScheduling;
    AXWindowCacheMap& windowCache;
    AppIcons& icons;
    BackgroundAsk& backgroundAsk;
    ApplicationObservers& observers;
    NotificationBadges& badges;
    WindowScanner& scanner;
    AccessibilityAccess& access;
    AlternateIdentifiers& alternate;
    WindowServerLists& windowServerLists;
    WorkspaceTaskItems& workspaceItems;
    TaskOrder& order;
    RecentWindows& recent;
    RefreshCycle& cycle;
    std::function<void(const RuntimeIssue&)> recordIssue;
};

// The central refresh: which applications to ask, which to answer from their caches, and the
// assembly of one ordered task list that is kept aside or published. Its stages are named in
// RefreshRunner.cpp.
class RefreshRunner {
public:
    explicit RefreshRunner(RefreshRunnerParts parts);

    void refreshRunningApps(RefreshRequest request);
    // Drops the per-process state of processes that no longer run (or are no longer listed).
    void pruneToLiveProcesses(const PidSet& livePIDs);

    // A process told launched is of a kind not seen yet: new, or come forward from the background.
    void forgetAppKind(qint32 pid) { rememberedAppKinds_.remove(pid); }
    // Remembered application kinds (heavy-load setting), by process.
    std::size_t rememberedAppKindCount() const
    {
        return static_cast<std::size_t>(rememberedAppKinds_.size());
    }

private:
    // What one run carries from stage to stage.
    struct Run {
        RefreshRequest request;
        BadgePhase badges;
        bool cycleStarted = false;
        RefreshLists lists;
        QList<platform::RunningApplication> candidates;
        PidSet livePIDs;
        StringSet badged;
        std::optional<AttentionList> attention;
        PidSet withoutTasks; // candidates whose scan gave no task
        bool trusted = false;
        TaskList items;
    };
    // Where each scanned item goes: the base slot it fills, and whether it was in the base.
    struct Placement {
        std::vector<qsizetype> slotOf;
        std::vector<bool> known;
    };

    bool passesGuards(Run& run);
    void startCycle(Run& run);
    void takeBaseList(Run& run);
    void listCandidates(Run& run);
    void scan(Run& run);
    void scanApplication(Run& run, const platform::RunningApplication& app, StringMap& colours);
    void addWindowServerFallback(Run& run, const platform::RunningApplication& app, bool hasBadge);
    void dropRevealMarksOfEndedProcesses(const Run& run);
    void assemble(Run& run);
    // False, leaving the placement unfinished, at a repeated id.
    bool placeItems(const TaskList& items, qsizetype baseSize, Placement& placement) const;
    void publish(Run& run);
    void finishCycle(const Run& run);

    bool isRegular(const RegularQuery& query);
    // Drops the marks of processes that are gone and parks those of running ones that list nothing.
    void settleDirtyMarks(const PidSet& runningPIDs, const PidSet& listedPIDs);
    bool onlyParkedMarks() const;
    void record(const QString& title, const QString& message, bool requestsRestart, bool keepForUser);

    RefreshRunnerParts parts_;
    // The base list's identifiers with their places, and the list they were taken from: a
    // refresh that starts from the list the last one kept (as nearly always) finds them made.
    QHash<QString, qsizetype> basePositions_;
    TaskList indexedBase_;
    QHash<qint32, std::pair<bool, platform::MonotonicTime>> rememberedAppKinds_;
    HeapRelease heapRelease_;
    // Marks of running processes that list nothing yet, and the workspace's applications revision
    // when they were left: until it moves (a window comes, the process changes kind), a walk would
    // scan none of them, so they keep no tick from its early return.
    PidSet parkedMarks_;
    std::optional<std::uint64_t> parkedRevision_;
    // The duplicate window identifiers already reported.
    StringSet reportedDuplicateWindowIDs_;
};

} // namespace deze::tracking
