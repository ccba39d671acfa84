#include "tracking/refresh/RefreshRunner.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/accessibility/WindowServerLists.h"
#include "tracking/refresh/NotificationBadges.h"
#include "tracking/refresh/RefreshStages.h"
#include "tracking/spaces/CurrentWorkspace.h"

#include <algorithm>
#include <vector>

namespace deze::tracking {

namespace {
constexpr double rememberedKindSeconds = 10.0;
constexpr qsizetype rememberedKindLimit = 4001;
} // namespace

namespace {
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

RefreshRunner::RefreshRunner(Tracking& tracking)
    : tracking_(tracking),
      heapRelease_(tracking.model(), tracking.platform().scheduler, tracking.platform().processScheduling)
{ }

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
    auto& observers = tracking_.applicationObservers();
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
    parkedRevision_ = tracking_.platform().workspace.applicationsRevision();
}

bool RefreshRunner::onlyParkedMarks() const
{
    const auto revision = tracking_.platform().workspace.applicationsRevision();
    if (!revision || revision != parkedRevision_)
        return false;
    const PidSet& dirty = tracking_.applicationObservers().dirtyPIDs();
    return std::ranges::all_of(dirty, [this](qint32 pid) { return parkedMarks_.contains(pid); });
}

void RefreshRunner::refreshRunningApps(RefreshRequest request)
{
    const bool forceBadgeScan = request.forceBadgeScan;
    const bool allowSkipUnchanged = request.allowSkipUnchanged;
    const bool dirtyOnly = request.dirtyOnly;
    const bool publish = request.publish;
    AppModel& model = tracking_.model();
    platform::Platform& platform = tracking_.platform();
    RefreshStages& stages = tracking_.refreshStages();

    if (model.taskResizeSuspended() || model.taskbarDragInProgress())
        return;
    if (!model.initialWindowListReady()) {
        if (!model.runningApps().isEmpty()) {
            model.set(state::runningApps, TaskList {});
            stages.refreshTabTimestamps();
        }
        model.set(state::scannedRunningApps, std::nullopt);
        return;
    }
    if (isCurrentWorkspaceNonDesktop(model))
        return;

    const QDateTime now = platform.clock.wallNow();
    const BadgePhase badges = stages.runBadgePhase(forceBadgeScan, now);
    const bool badgeScanned = badges.scanned;

    // A badge scan that found what the last one did changes nothing a walk would show.
    if (dirtyOnly && (tracking_.applicationObservers().dirtyPIDs().isEmpty() || onlyParkedMarks())
        && model.fallbackAXPollingPIDs().isEmpty() && !badges.changed && model.accessibilityTrusted())
        return;

    const bool cycleStarted = stages.startDesktopScanCycle(publish);

    RefreshLists lists;
    const TaskList rawBase
        = publish || !model.scannedRunningApps() ? model.runningApps() : *model.scannedRunningApps();
    if (!indexedBase_.isSharedWith(rawBase) || indexedBase_.size() != rawBase.size()) {
        // The index is the duplicate check too: only a list with a repeated id is normalised.
        indexedBase_ = rawBase;
        if (!indexPositions(indexedBase_, basePositions_)) {
            indexedBase_ = stages.normaliseBaseList(rawBase, publish);
            indexPositions(indexedBase_, basePositions_);
        }
    }
    lists.base = indexedBase_;
    lists.basePositions = basePositions_;

    // The applications to list.
    const qint32 ownPid = platform.workspace.ownPid();
    const bool remember = model.rememberAppKindsEnabled();
    const auto monotonicNow = platform.clock.monotonicNow();
    QList<platform::RunningApplication> candidates;
    PidSet livePIDs;
    PidSet runningPIDs;
    for (const auto& app : platform.workspace.runningApplications()) {
        if (app.pid == ownPid || app.isTerminated || livePIDs.contains(app.pid))
            continue;
        runningPIDs.insert(app.pid);
        if (!isRegular({ app, remember, monotonicNow }))
            continue;
        candidates.append(app);
        livePIDs.insert(app.pid);
    }
    tracking_.pruneToLiveProcesses(livePIDs);
    // A mark on a process that is never scanned would keep every later dirty-only tick from its
    // early return: the program's own (its first window announces it as launched) and one that
    // has ended go. A running process that is not listed yet keeps its mark until its windows
    // come, parked: it holds back no tick until the applications change.
    settleDirtyMarks(runningPIDs, livePIDs);
    tracking_.applicationObservers().registerApplicationObservers(candidates);

    // The tasks of every candidate.
    TaskList items;
    items.reserve(lists.base.size());
    const StringSet badged = tracking_.notificationBadges().badgedNames();
    std::optional<AttentionList> attention;
    if (badgeScanned && stages.attentionListShown())
        attention = AttentionList {};
    const bool trusted = model.accessibilityTrusted();
    if (trusted) {
        StringMap colours = model.liveTabColors();
        bool coloursChanged = false;
        auto windowNumbers = tracking_.windowScanner().batchWindowNumbers();
        for (const auto& app : candidates) {
            const QString name
                = app.localizedName.isEmpty() ? QStringLiteral("Application") : app.localizedName;
            const bool hasBadge = badged.contains(name);
            const qint32 pid = app.pid;
            TaskList appItems;
            const bool dirty = tracking_.applicationObservers().dirtyPIDs().contains(pid);
            const bool polled = model.fallbackAXPollingPIDs().contains(pid);
            if (dirtyOnly && !dirty && !polled && tracking_.windowCache().contains(pid)) {
                appItems = tracking_.windowScanner()
                               .cachedApplicationTaskItems(pid, hasBadge)
                               .value_or(TaskList {});
            } else {
                const bool skip
                    = dirtyOnly && !dirty && allowSkipUnchanged && model.expertSkipUnchangedRefreshes();
                appItems = tracking_.windowScanner().scanApplicationWindows(app, hasBadge, skip);
                // A process still shown as loading is asked again by every refresh.
                const bool stillStale = model.revealStalePIDs().contains(pid);
                if (stillStale)
                    tracking_.applicationObservers().markDirty({ pid });
                else
                    tracking_.applicationObservers().clearDirty({ pid });
            }
            if (!app.bundleIdentifier.isEmpty()) {
                if (const auto colour = stages.defaultAppColor(app.bundleIdentifier)) {
                    for (const auto& item : std::as_const(appItems))
                        if (!basePositions_.contains(item.id) && !colours.contains(item.id)) {
                            colours.insert(item.id, *colour);
                            coloursChanged = true;
                        }
                }
            }
            items.append(appItems);

            const bool wasPending = model.backgroundPendingPIDs().contains(pid);
            if (wasPending)
                model.modify(state::backgroundPendingPIDs, [pid](PidSet& s) { s.remove(pid); });
            const std::optional<QString> bundle = app.bundleIdentifier.isEmpty()
                ? std::nullopt
                : std::optional<QString>(app.bundleIdentifier);
            if (appItems.isEmpty() && !wasPending
                && tracking_.alternateIdentifiers().usesAlternateAXIdentifiers(bundle)) {
                const bool methodTwo = model.heavyLoadMethodTwoEnabled();
                if (methodTwo || !tracking_.accessibilityAccess().copyAXWindowsWithinBusyLimit(pid).windows) {
                    items.append(tracking_.windowServerLists().windowServerTaskItems(app, hasBadge));
                    if (methodTwo) {
                        TaskList own;
                        for (const auto& item : std::as_const(items))
                            if (item.processIdentifier == pid)
                                own.append(item);
                        model.modify(
                            state::backgroundFallbackItems, [&](PidTaskMap& m) { m.insert(pid, own); });
                        if (model.revealStalePIDs().contains(pid)) {
                            PidSet without = model.revealStalePIDs();
                            without.remove(pid);
                            model.set(state::revealStalePIDs, without);
                        }
                    }
                }
            }
            if (attention && hasBadge)
                stages.addRunningAppAttentionEntry(*attention, app, hasBadge, appItems.isEmpty());
        }
        windowNumbers.finish();
        if (coloursChanged)
            model.set(state::liveTabColors, colours);
    } else {
        items = tracking_.windowServerLists().windowServerTaskItemsForApplications(candidates, badged);
    }

    if (trusted && model.heavyLoadMethodTwoEnabled() && !model.revealStalePIDs().isEmpty()) {
        PidSet kept = model.revealStalePIDs();
        bool changed = false;
        for (auto it = kept.begin(); it != kept.end();) {
            if (!livePIDs.contains(*it)) {
                it = kept.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        if (changed)
            model.set(state::revealStalePIDs, kept);
    }
    if (trusted && attention)
        stages.addDockOnlyAttentionEntries(*attention, candidates);

    tracking_.notificationBadges().labelBadgedTasks(items, candidates);

    // Assembly: known tasks keep their places, new ones follow in scan order.
    items = stages.removingBlacklistedTasks(items);
    // A known task finds its place in the base's index; only new ones need a set of their own.
    // A repeated id sends the items through the duplicate check, which keeps the first.
    std::vector<qsizetype> slotOf;
    std::vector<bool> known;
    const auto placeItems = [&] {
        slotOf.assign(static_cast<std::size_t>(lists.base.size()), -1);
        known.assign(static_cast<std::size_t>(items.size()), false);
        QSet<QString> newIDs;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const auto& id = items.at(i).id;
            if (const auto it = basePositions_.constFind(id); it != basePositions_.cend()) {
                auto& slot = slotOf[static_cast<std::size_t>(*it)];
                if (slot >= 0)
                    return false;
                slot = i;
                known[static_cast<std::size_t>(i)] = true;
            } else {
                const auto before = newIDs.size();
                newIDs.insert(id);
                if (newIDs.size() == before)
                    return false;
            }
        }
        return true;
    };
    if (!placeItems()) {
        items = stages.normaliseScannedItems(items);
        placeItems();
    }
    // Each task is moved into place once: copying a thousand of them is a share of a refresh.
    lists.ordered.reserve(items.size());
    for (const qsizetype slot : slotOf)
        if (slot >= 0)
            lists.ordered.append(std::move(items[slot]));
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!known[static_cast<std::size_t>(i)])
            lists.ordered.append(std::move(items[i]));

    if (isCurrentWorkspaceNonDesktop(model)) {
        stages.refreshPublishedBadgeFlags(badged);
        stages.publishAttentionList(attention);
        model.set(state::scannedRunningApps, lists.ordered);
        stages.finishDesktopScanCycle(cycleStarted, publish);
        return;
    }
    stages.updateWindowStrips(lists.ordered);
    stages.publishAttentionList(attention);

    if (allowSkipUnchanged && model.expertSkipUnchangedRefreshes() && model.hasCompletedInitialRefresh()
        && stages.isListUnchanged(lists.ordered, lists.base)) {
        stages.finishDesktopScanCycle(cycleStarted, publish);
        return;
    }
    if (model.hasCompletedInitialRefresh())
        stages.updateRecentWindowsAndTaskOrder(lists);
    if (publish)
        stages.restorePendingWorkspaceTaskbarState(lists.ordered);
    const TaskList sorted = stages.sortedByTaskOrder(lists.ordered);
    model.set(state::scannedRunningApps, sorted);
    if (publish && !(model.expertSkipUnchangedRefreshes() && sorted == model.runningApps())) {
        model.set(state::runningApps, sorted);
        stages.refreshTabTimestamps();
    }
    stages.updatePerTaskBookkeeping(sorted);
    model.set(state::hasCompletedInitialRefresh, true);
    stages.finishDesktopScanCycle(cycleStarted, publish);
}

} // namespace deze::tracking
