#include "tracking/Tracking.h"

#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "tracking/RefreshCycle.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "tracking/accessibility/WindowScanner.h"
#include "tracking/accessibility/WindowServerLists.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/refresh/RefreshRunner.h"
#include "tracking/spaces/CurrentWorkspace.h"
#include "tracking/utilities/Periphery.h"

namespace deze::tracking {

Tracking::Tracking(AppModel& model, platform::Platform& platform, IssueRecorder recordIssue, QObject* parent)
    : QObject(parent), model_(model), platform_(platform), recordIssue_(std::move(recordIssue))
{
    defaultStages_ = std::make_unique<DefaultRefreshStages>(
        model_, [this](const RuntimeIssue& issue) { this->recordIssue(issue); });
    alternate_ = std::make_unique<AlternateIdentifiers>(model_, platform_.workspace);
    access_ = std::make_unique<AccessibilityAccess>(model_, platform_.accessibility, platform_.windowServer,
        platform_.clock,
        [this](const std::optional<QString>& bundle) { return usesAlternateAXIdentifiers(bundle); });
    alternate_->setAccess(access_.get());
    icons_ = std::make_unique<AppIcons>(model_, platform_.paths.applicationSupport());
    windowServerLists_ = std::make_unique<WindowServerLists>(platform_.windowServer, *icons_);
    backgroundAsk_ = std::make_unique<BackgroundAsk>(
        platform_.accessibility, platform_.clock, platform_.scheduler, this,
        [&model](std::function<void()> job) {
            model.dispatchBackgroundWork(DezeWorkPriority::high, std::move(job));
        },
        [&platform](qint32 pid) {
            const auto app = platform.workspace.runningApplication(pid);
            return app && !app->isTerminated;
        });
    ApplicationObservers::Hooks hooks;
    hooks.refreshDirty = [this] { refreshRunningApps(false, true, true, false); };
    hooks.desktopScanDidRefresh = [this] { desktopScanDidRefresh(); };
    hooks.scheduleSwellUpdate = [this] {
        platform_.scheduler.post([this] {
            if (swellUpdateHandler)
                swellUpdateHandler();
        });
    };
    hooks.forgotten = [this](qint32 pid) { backgroundAsk_->forget(pid); };
    observers_ = std::make_unique<ApplicationObservers>(
        model_, platform_.accessibility, windowCache_, std::move(hooks));
    scanner_ = std::make_unique<WindowScanner>(
        model_, *access_, *alternate_, *observers_, *icons_, *backgroundAsk_, windowCache_);
    scanner_->answersArrivedHandler
        = [this](const PidSet& answered, const PidSet& stale) { markApplicationsDirty(answered, stale); };
    runner_ = std::make_unique<RefreshRunner>(*this);

    // The task row draws loading dots for stale processes; the first dots drawn are announced.
    connect(&model_, &AppModel::revealStalePIDsReplaced, this, [this](const PidSet& previous) {
        if (previous.isEmpty() && !model_.revealStalePIDs().isEmpty()
            && model_.heavyLoadSkipAnimationsEnabled())
            model_.notificationCenter().post(QStringLiteral("dezeHeavyLoadDotsDrawn"));
    });
}

Tracking::~Tracking() = default;

void Tracking::setRefreshCycle(RefreshCycle* cycle)
{
    refreshCycle_ = cycle;
}

void Tracking::setRefreshStages(RefreshStages* stages)
{
    stages_ = stages;
}

RefreshStages& Tracking::refreshStages()
{
    return stages_ ? *stages_ : *defaultStages_;
}

void Tracking::recordIssue(const RuntimeIssue& issue) const
{
    if (detailedIssueRecorder_)
        detailedIssueRecorder_(issue);
    else if (recordIssue_)
        recordIssue_(issue.title + QLatin1Char('\n') + issue.message);
}

void Tracking::setRuntimeIssueRecorder(std::function<void(const RuntimeIssue&)> recorder)
{
    detailedIssueRecorder_ = std::move(recorder);
}

void Tracking::refreshRunningApps(bool forceBadgeScan, bool allowSkipUnchanged, bool dirtyOnly, bool publish)
{
    runner_->refreshRunningApps(forceBadgeScan, allowSkipUnchanged, dirtyOnly, publish);
}

void Tracking::desktopScanDidRefresh()
{
    if (refreshCycle_) {
        refreshCycle_->desktopScanDidRefresh();
        return;
    }
    if (model_.taskbarDragInProgress() || isCurrentWorkspaceNonDesktop(model_))
        return;
    const auto& scanned = model_.scannedRunningApps();
    if (!scanned)
        return;
    if (model_.expertSkipUnchangedRefreshes() && *scanned == model_.runningApps())
        return;
    model_.set(state::runningApps, *scanned);
    refreshStages().refreshTabTimestamps();
}

void Tracking::pruneToLiveProcesses(const PidSet& livePIDs)
{
    auto& metadata = icons_->metadataCache();
    for (auto it = metadata.begin(); it != metadata.end();)
        it = livePIDs.contains(it.key()) ? std::next(it) : metadata.erase(it);
    for (auto it = windowCache_.begin(); it != windowCache_.end();)
        it = livePIDs.contains(it.key()) ? std::next(it) : windowCache_.erase(it);
    backgroundAsk_->retainOnly(livePIDs);
    if (!model_.closeArtifactSuppressionPIDs().isEmpty()) {
        PidSet kept = model_.closeArtifactSuppressionPIDs();
        kept.intersect(livePIDs);
        model_.set(state::closeArtifactSuppressionPIDs, kept);
    }
}

std::optional<platform::AXElementList> Tracking::copyAXWindows(qint32 pid)
{
    return access_->copyAXWindows(pid);
}

AXWindowsAnswer Tracking::copyAXWindowsWithinBusyLimit(qint32 pid)
{
    return access_->copyAXWindowsWithinBusyLimit(pid);
}

std::optional<platform::AXElement> Tracking::axWindowForItem(
    const RunningAppItem& item, const platform::AXElementList& windows)
{
    return access_->axWindowForItem(item, windows);
}

bool Tracking::isAXWindowMinimized(const platform::AXElement& window)
{
    return access_->isAXWindowMinimized(window);
}

std::optional<QString> Tracking::axWindowTitle(const platform::AXElement& element)
{
    return access_->axWindowTitle(element);
}

bool Tracking::isStandardSizedWindow(const platform::AXElement& element)
{
    return access_->isStandardSizedWindow(element);
}

bool Tracking::isGenuineWindow(const platform::AXElement& element, qint32 pid)
{
    return access_->isGenuineWindow(element, pid);
}

TaskList Tracking::scanApplicationWindows(
    const platform::RunningApplication& app, bool hasBadge, bool skipUnchanged)
{
    return scanner_->scanApplicationWindows(app, hasBadge, skipUnchanged);
}

std::optional<TaskList> Tracking::cachedApplicationTaskItems(qint32 pid, bool hasBadge)
{
    return scanner_->cachedApplicationTaskItems(pid, hasBadge);
}

const AXWindowCacheMap& Tracking::axApplicationWindowCache() const
{
    return windowCache_;
}

void Tracking::setCachedApplicationTaskItems(qint32 pid, const TaskList& items)
{
    if (auto it = windowCache_.find(pid); it != windowCache_.end())
        it->items = items;
}

std::optional<PidSet>& Tracking::showRefreshStalePIDs()
{
    return scanner_->showRefreshStalePIDs();
}

void Tracking::registerApplicationObservers(const QList<platform::RunningApplication>& apps)
{
    observers_->registerApplicationObservers(apps);
}

void Tracking::removeAllApplicationObservers()
{
    observers_->removeAllApplicationObservers();
}

void Tracking::setAXObserverDeliverySuspended(bool suspended)
{
    observers_->setAXObserverDeliverySuspended(suspended);
}

void Tracking::markApplicationsDirty(const PidSet& answered, const PidSet& stale)
{
    observers_->markApplicationsDirty(answered, stale);
}

platform::AXElementList Tracking::mergeObservedWindows(const platform::AXElementList& fresh, qint32 pid)
{
    return observers_->mergeObservedWindows(fresh, pid);
}

void Tracking::observeApplicationWindows(const platform::AXElementList& windows, qint32 pid)
{
    observers_->observeApplicationWindows(windows, pid);
}

PidSet Tracking::observedPIDs() const
{
    return observers_->observedPIDs();
}

void Tracking::setHeavyLoadRevealDeadline(platform::MonotonicTime deadline)
{
    backgroundAsk_->setHeavyLoadRevealDeadline(deadline);
}

TaskList Tracking::windowServerTaskItems(const platform::RunningApplication& app, bool hasBadge)
{
    return windowServerLists_->windowServerTaskItems(app, hasBadge);
}

TaskList Tracking::windowServerTaskItemsForApplications(
    const QList<platform::RunningApplication>& apps, const StringSet& badgedNames)
{
    return windowServerLists_->windowServerTaskItemsForApplications(apps, badgedNames);
}

std::optional<RunningAppItem> Tracking::windowListEntryTaskItem(const platform::WindowInfo& entry,
    QHash<qint32, int>& counters, const QHash<qint32, platform::RunningApplication>& apps,
    const StringSet& badgedNames)
{
    return windowServerLists_->windowListEntryTaskItem(entry, counters, apps, badgedNames);
}

std::optional<qint32> Tracking::windowOwnerPID(
    const platform::WindowInfo& entry, const QSet<quint32>& windowNumbers, const PidSet& pids)
{
    return WindowServerLists::windowOwnerPID(entry, windowNumbers, pids);
}

bool Tracking::usesAlternateAXIdentifiers(const std::optional<QString>& bundleIdentifier)
{
    return alternate_->usesAlternateAXIdentifiers(bundleIdentifier);
}

bool Tracking::isEmbeddedWebApplication(const QString& bundleIdentifier)
{
    return alternate_->isEmbeddedWebApplication(bundleIdentifier);
}

std::optional<QString> Tracking::otherFrameworkIdentifierReason(const QString& bundleIdentifier)
{
    return alternate_->otherFrameworkIdentifierReason(bundleIdentifier);
}

QList<AlternateAXIdentifierCandidate> Tracking::alternateAXIdentifierCandidates()
{
    return alternate_->alternateAXIdentifierCandidates();
}

AppMetadata Tracking::runningApplicationMetadata(const platform::RunningApplication& app)
{
    return icons_->runningApplicationMetadata(app);
}

QImage Tracking::applicationIconForURL(const QString& bundlePath,
    const std::optional<QString>& bundleIdentifier, const std::optional<QImage>& fallbackIcon)
{
    std::optional<QIcon> fallback;
    if (fallbackIcon && !fallbackIcon->isNull())
        fallback = QIcon(QPixmap::fromImage(*fallbackIcon));
    return icons_->applicationIconForURL(bundlePath, bundleIdentifier, fallback);
}

const AppMetadataMap& Tracking::appMetadataCache() const
{
    return icons_->metadataCache();
}

} // namespace deze::tracking
