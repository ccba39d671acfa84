// The central refresh, in five stages that run in this order (a stage that finds nothing to do
// ends the refresh there). Each is a function below; the classes named carry out their parts.
//   guards      RefreshRunner: nothing while a drag or resize holds the list, before the first
//               window list, on a full-screen workspace; NotificationBadges runs its badge
//               phase; a dirty-only tick with nothing dirty ends here.
//   candidates  TaskOrder notes the previous positions and RefreshCycle (the workspaces) starts a
//               desktop scan cycle; RefreshRunner takes the base list (TaskListNormalisation
//               repairs a repeated id) and the regular applications to list, drops the state
//               of those gone, and ApplicationObservers observes the others.
//   scan        WindowScanner lists each candidate's windows or answers from its cache,
//               WindowServerLists where Accessibility cannot; default tab colours for new tasks;
//               NotificationBadges marks the badged tasks and builds the attention entries.
//   assemble    RefreshRunner: blacklisted tasks out (TaskListNormalisation), known tasks in
//               their base places, new ones after them in scan order.
//   publish     RecentWindows updates the window strips, NotificationBadges publishes the
//               attention list; unless the list is unchanged, TaskOrder takes new windows and
//               sorts, RefreshCycle restores a pending workspace state, the list is kept aside or
//               published (WorkspaceTaskItems follows with the tab times), TaskOrder trims its
//               tables; RefreshCycle finishes the desktop scan cycle.

#include "tracking/refresh/RefreshRunner.h"

#include "appearance/DefaultAppColors.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "tracking/RefreshCycle.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/accessibility/WindowServerLists.h"
#include "tracking/actions/RecentWindows.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/TaskOrder.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/refresh/TaskListNormalisation.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include <algorithm>

namespace deze::tracking {

namespace {
constexpr double rememberedKindSeconds = 10.0;
constexpr qsizetype rememberedKindLimit = 4001;

// The first place of each id of the list; false, leaving the index unfinished, at a repeated id.
bool indexPositions(const TaskList& list, QHash<QString, qsizetype>& positions)
{
    positions.clear();
    positions.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto before = positions.size();
        positions.insert(list.at(i).id, i);
        if (positions.size() == before)
            return false;
    }
    return true;
}
} // namespace

struct RegularQuery {
    const platform::RunningApplication& app;
    bool remember;
    platform::MonotonicTime now;
};

RefreshRunner::RefreshRunner(RefreshRunnerParts parts)
    : parts_(std::move(parts)), heapRelease_(parts_.model, parts_.scheduler, parts_.processScheduling)
{ }

void RefreshRunner::record(
    const QString& title, const QString& message, bool requestsRestart, bool keepForUser)
{
    if (parts_.recordIssue)
        parts_.recordIssue({ title, message, requestsRestart, keepForUser });
}

bool RefreshRunner::isRegular(const RegularQuery& query)
{
    if (query.remember) {
        const auto it = rememberedAppKinds_.constFind(query.app.pid);
        if (it != rememberedAppKinds_.cend()
            && query.now - it->second < platform::seconds(rememberedKindSeconds))
            return it->first;
    }
    const bool regular = query.app.activationPolicy == platform::ActivationPolicy::Regular;
    if (query.remember) {
        if (rememberedAppKinds_.size() >= rememberedKindLimit)
            rememberedAppKinds_.clear();
        rememberedAppKinds_.insert(query.app.pid, { regular, query.now });
    }
    return regular;
}

void RefreshRunner::settleDirtyMarks(const PidSet& runningPIDs, const PidSet& listedPIDs)
{
    auto& observers = parts_.observers;
    PidSet stray;
    parkedMarks_.clear();
    for (const qint32 pid : observers.dirtyPIDs()) {
        if (!runningPIDs.contains(pid))
            stray.insert(pid);
        else if (!listedPIDs.contains(pid))
            parkedMarks_.insert(pid);
    }
    if (!stray.isEmpty())
        observers.clearDirty(stray);
    parkedRevision_ = parts_.workspace.applicationsRevision();
}

bool RefreshRunner::onlyParkedMarks() const
{
    const auto revision = parts_.workspace.applicationsRevision();
    if (!revision || revision != parkedRevision_)
        return false;
    const PidSet& dirty = parts_.observers.dirtyPIDs();
    return std::ranges::all_of(dirty, [this](qint32 pid) { return parkedMarks_.contains(pid); });
}

void RefreshRunner::pruneToLiveProcesses(const PidSet& livePIDs)
{
    auto& metadata = parts_.icons.metadataCache();
    for (auto it = metadata.begin(); it != metadata.end();)
        it = livePIDs.contains(it.key()) ? std::next(it) : metadata.erase(it);
    auto& windows = parts_.windowCache;
    for (auto it = windows.begin(); it != windows.end();)
        it = livePIDs.contains(it.key()) ? std::next(it) : windows.erase(it);
    parts_.backgroundAsk.retainOnly(livePIDs);
    auto& model = parts_.model;
    if (!model.closeArtifactSuppressionPIDs().isEmpty()) {
        PidSet kept = model.closeArtifactSuppressionPIDs();
        kept.intersect(livePIDs);
        model.set(state::closeArtifactSuppressionPIDs, kept);
    }
}

void RefreshRunner::refreshRunningApps(RefreshRequest request)
{
    Run run { .request = request };
    if (!passesGuards(run))
        return;
    startCycle(run);
    takeBaseList(run);
    listCandidates(run);
    scan(run);
    assemble(run);
    publish(run);
}

// --- guards --------------------------------------------------------------------------------

bool RefreshRunner::passesGuards(Run& run)
{
    AppModel& model = parts_.model;
    if (model.taskResizeSuspended() || model.taskbarDragInProgress())
        return false;
    if (!model.initialWindowListReady()) {
        if (!model.runningApps().isEmpty()) {
            model.set(state::runningApps, TaskList {});
            parts_.workspaceItems.refreshTabTimestamps();
        }
        model.set(state::scannedRunningApps, std::nullopt);
        return false;
    }
    if (isCurrentWorkspaceNonDesktop(model))
        return false;

    run.badges = parts_.badges.runBadgePhase(run.request.forceBadgeScan);
    // A badge scan that found what the last one did changes nothing a walk would show.
    return !(run.request.dirtyOnly && (parts_.observers.dirtyPIDs().isEmpty() || onlyParkedMarks())
        && model.fallbackAXPollingPIDs().isEmpty() && !run.badges.changed && model.accessibilityTrusted());
}

// --- candidates ----------------------------------------------------------------------------

void RefreshRunner::startCycle(Run& run)
{
    const bool publish = run.request.publish;
    parts_.order.notePreviousPositions(publish);
    const auto current = currentManagedWorkspace(parts_.model);
    run.cycleStarted
        = parts_.model.expertAttemptCompleteScansWhenSwitchingToWS() && current && current->isDesktopSpace;
    if (run.cycleStarted)
        emit parts_.cycle.startDesktopScanCycle(publish);
}

void RefreshRunner::takeBaseList(Run& run)
{
    AppModel& model = parts_.model;
    const bool publish = run.request.publish;
    const TaskList rawBase
        = publish || !model.scannedRunningApps() ? model.runningApps() : *model.scannedRunningApps();
    if (!indexedBase_.isSharedWith(rawBase) || indexedBase_.size() != rawBase.size()) {
        // The index is the duplicate check too: only a list with a repeated id is normalised.
        indexedBase_ = rawBase;
        if (!indexPositions(indexedBase_, basePositions_)) {
            indexedBase_ = normaliseBaseList(
                model, rawBase, publish,
                [this](const QString& title, const QString& message, bool restart, bool keep) {
                    record(title, message, restart, keep);
                },
                [this] { parts_.workspaceItems.refreshTabTimestamps(); });
            indexPositions(indexedBase_, basePositions_);
        }
    }
    run.lists.base = indexedBase_;
    run.lists.basePositions = basePositions_;
}

void RefreshRunner::listCandidates(Run& run)
{
    const AppModel& model = parts_.model;
    const qint32 ownPid = parts_.workspace.ownPid();
    const bool remember = model.rememberAppKindsEnabled();
    const auto monotonicNow = parts_.clock.monotonicNow();
    PidSet runningPIDs;
    for (const auto& app : parts_.workspace.runningApplications()) {
        if (app.pid == ownPid || app.isTerminated || run.livePIDs.contains(app.pid))
            continue;
        runningPIDs.insert(app.pid);
        if (!isRegular({ app, remember, monotonicNow }))
            continue;
        run.candidates.append(app);
        run.livePIDs.insert(app.pid);
    }
    pruneToLiveProcesses(run.livePIDs);
    run.lists.livePIDs = run.livePIDs;
    // A mark on a process that is never scanned would keep every later dirty-only tick from its
    // early return: the program's own (its first window announces it as launched) and one that
    // has ended go. A running process that is not listed yet keeps its mark until its windows
    // come, parked: it holds back no tick until the applications change.
    settleDirtyMarks(runningPIDs, run.livePIDs);
    parts_.observers.registerApplicationObservers(run.candidates);
}

// --- scan ----------------------------------------------------------------------------------

void RefreshRunner::scan(Run& run)
{
    AppModel& model = parts_.model;
    run.items.reserve(run.lists.base.size());
    run.badged = parts_.badges.badgedNames();
    if (run.badges.scanned && parts_.badges.attentionListShown())
        run.attention = AttentionList {};
    run.trusted = model.accessibilityTrusted();
    if (run.trusted) {
        StringMap colours = model.liveTabColors();
        const auto coloursBefore = colours.size();
        auto windowNumbers = parts_.scanner.batchWindowNumbers();
        for (const auto& app : std::as_const(run.candidates))
            scanApplication(run, app, colours);
        // The window numbers are known from here on: a window's own request finds its task by them.
        windowNumbers.finish();
        if (colours.size() != coloursBefore)
            model.set(state::liveTabColors, colours);
        dropRevealMarksOfEndedProcesses(run);
    } else {
        run.items = parts_.windowServerLists.windowServerTaskItemsForApplications(run.candidates, run.badged);
    }
    parts_.badges.markBadgedTasks(run.items, run.candidates);
    if (run.trusted && run.attention) {
        parts_.badges.addRunningAppAttentionEntries(
            *run.attention, run.candidates, run.items, run.withoutTasks);
        parts_.badges.addDockOnlyAttentionEntries(*run.attention, run.candidates);
    }
}

void RefreshRunner::scanApplication(Run& run, const platform::RunningApplication& app, StringMap& colours)
{
    AppModel& model = parts_.model;
    auto& observers = parts_.observers;
    const bool dirtyOnly = run.request.dirtyOnly;
    const QString name = app.localizedName.isEmpty() ? QStringLiteral("Application") : app.localizedName;
    const bool hasBadge = run.badged.contains(name);
    const qint32 pid = app.pid;
    TaskList appItems;
    const bool dirty = observers.dirtyPIDs().contains(pid);
    const bool polled = model.fallbackAXPollingPIDs().contains(pid);
    if (dirtyOnly && !dirty && !polled && parts_.windowCache.contains(pid)) {
        appItems = parts_.scanner.cachedApplicationTaskItems(pid, hasBadge).value_or(TaskList {});
    } else {
        const bool skip
            = dirtyOnly && !dirty && run.request.allowSkipUnchanged && model.expertSkipUnchangedRefreshes();
        appItems = parts_.scanner.scanApplicationWindows(app, hasBadge, skip,
            run.request.readNow ? WindowScanner::WindowRead::now : WindowScanner::WindowRead::background);
        // A process still shown as loading is asked again by every refresh.
        if (model.revealStalePIDs().contains(pid))
            observers.markDirty({ pid });
        else
            observers.clearDirty({ pid });
    }
    if (!app.bundleIdentifier.isEmpty())
        if (const auto colour = appearance::defaultAppColor(model, app.bundleIdentifier))
            for (const auto& item : std::as_const(appItems))
                if (!basePositions_.contains(item.id) && !colours.contains(item.id))
                    colours.insert(item.id, *colour);
    run.items.append(appItems);

    const bool wasPending = model.backgroundPendingPIDs().contains(pid);
    if (wasPending)
        model.modify(state::backgroundPendingPIDs, [pid](PidSet& s) { s.remove(pid); });
    const std::optional<QString> bundle
        = app.bundleIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(app.bundleIdentifier);
    if (appItems.isEmpty()) {
        run.withoutTasks.insert(pid);
        if (!wasPending && parts_.alternate.usesAlternateAXIdentifiers(bundle))
            addWindowServerFallback(run, app, hasBadge);
    }
}

void RefreshRunner::addWindowServerFallback(Run& run, const platform::RunningApplication& app, bool hasBadge)
{
    AppModel& model = parts_.model;
    const qint32 pid = app.pid;
    const bool methodTwo = model.heavyLoadMethodTwoEnabled();
    if (!methodTwo && parts_.access.copyAXWindowsWithinBusyLimit(pid).windows)
        return;
    run.items.append(parts_.windowServerLists.windowServerTaskItems(app, hasBadge));
    if (!methodTwo)
        return;
    TaskList own;
    for (const auto& item : std::as_const(run.items))
        if (item.processIdentifier == pid)
            own.append(item);
    model.modify(state::backgroundFallbackItems, [&](PidTaskMap& m) { m.insert(pid, own); });
    if (model.revealStalePIDs().contains(pid)) {
        PidSet without = model.revealStalePIDs();
        without.remove(pid);
        model.set(state::revealStalePIDs, without);
    }
}

void RefreshRunner::dropRevealMarksOfEndedProcesses(const Run& run)
{
    AppModel& model = parts_.model;
    if (!model.heavyLoadMethodTwoEnabled() || model.revealStalePIDs().isEmpty())
        return;
    PidSet kept = model.revealStalePIDs();
    const auto before = kept.size();
    kept.removeIf([&run](qint32 pid) { return !run.livePIDs.contains(pid); });
    if (kept.size() != before)
        model.set(state::revealStalePIDs, kept);
}

// --- assemble ------------------------------------------------------------------------------

bool RefreshRunner::placeItems(const TaskList& items, qsizetype baseSize, Placement& placement) const
{
    placement.slotOf.assign(static_cast<std::size_t>(baseSize), -1);
    placement.known.assign(static_cast<std::size_t>(items.size()), false);
    QSet<QString> newIDs;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto& id = items.at(i).id;
        if (const auto it = basePositions_.constFind(id); it != basePositions_.cend()) {
            auto& slot = placement.slotOf[static_cast<std::size_t>(*it)];
            if (slot >= 0)
                return false;
            slot = i;
            placement.known[static_cast<std::size_t>(i)] = true;
        } else {
            const auto before = newIDs.size();
            newIDs.insert(id);
            if (newIDs.size() == before)
                return false;
        }
    }
    return true;
}

void RefreshRunner::assemble(Run& run)
{
    // Known tasks keep their places, new ones follow in scan order.
    TaskList items = removingBlacklistedTasks(parts_.model, run.items);
    // A known task finds its place in the base's index; only new ones need a set of their own.
    // A repeated id sends the items through the duplicate check, which keeps the first.
    Placement placement;
    if (!placeItems(items, run.lists.base.size(), placement)) {
        items = normaliseScannedItems(
            reportedDuplicateWindowIDs_, items,
            [this](const QString& title, const QString& message, bool restart, bool keep) {
                record(title, message, restart, keep);
            },
            parts_.model.desktopOffers(platform::DesktopFeature::MacOSServices)
                ? QStringLiteral("the macOS window list")
                : QStringLiteral("the window manager's client list"));
        placeItems(items, run.lists.base.size(), placement);
    }
    // Each task is moved into place once: copying a thousand of them is a share of a refresh.
    auto& ordered = run.lists.ordered;
    ordered.reserve(items.size());
    for (const qsizetype slot : placement.slotOf)
        if (slot >= 0)
            ordered.append(std::move(items[slot]));
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!placement.known[static_cast<std::size_t>(i)])
            ordered.append(std::move(items[i]));
}

// --- publish -------------------------------------------------------------------------------

void RefreshRunner::publish(Run& run)
{
    AppModel& model = parts_.model;
    const bool publish = run.request.publish;
    const auto& lists = run.lists;
    if (isCurrentWorkspaceNonDesktop(model)) {
        if (parts_.badges.refreshPublishedBadgeFlags(run.badged, run.candidates))
            parts_.workspaceItems.refreshTabTimestamps();
        parts_.badges.publishAttentionList(run.attention);
        model.set(state::scannedRunningApps, lists.ordered);
        finishCycle(run);
        return;
    }
    parts_.recent.updateWindowStrips(lists.ordered);
    parts_.badges.publishAttentionList(run.attention);

    // A workspace come back to waits for its saved arrangement: a switch between workspaces
    // that show the same windows changes no list, and is no reason to skip the restore.
    const auto current = currentManagedWorkspace(model);
    const bool restoreWaiting = publish && current
        && (model.pendingWorkspaceTaskbarRestoreID() == current->id
            || model.pendingWorkspaceColorRestoreID() == current->id);
    if (run.request.allowSkipUnchanged && model.expertSkipUnchangedRefreshes() && !restoreWaiting
        && model.hasCompletedInitialRefresh() && isListUnchanged(lists.ordered, lists.base)) {
        finishCycle(run);
        return;
    }
    if (model.hasCompletedInitialRefresh())
        parts_.order.updateRecentWindowsAndTaskOrder(lists);
    if (publish)
        emit parts_.cycle.restorePendingWorkspaceTaskbarState(lists.ordered);
    const TaskList sorted = parts_.order.sortedForRefresh(lists.ordered);
    model.set(state::scannedRunningApps, sorted);
    if (publish && !(model.expertSkipUnchangedRefreshes() && sorted == model.runningApps())) {
        model.set(state::runningApps, sorted);
        parts_.workspaceItems.refreshTabTimestamps();
    }
    parts_.order.updatePerTaskBookkeeping(sorted);
    emit parts_.cycle.restorePendingWorkspaceColors(sorted);
    model.set(state::hasCompletedInitialRefresh, true);
    finishCycle(run);
}

void RefreshRunner::finishCycle(const Run& run)
{
    if (run.cycleStarted && run.request.publish)
        emit parts_.cycle.finishDesktopScanCycle();
}

} // namespace deze::tracking
