#include "tracking/icons/IconReloads.h"

#include "appearance/IconCaches.h"
#include "model/AppModel.h"
#include "platform/IconFiles.h"
#include "platform/Workspace.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/WorkspaceTaskItems.h"

#include <algorithm>
#include <utility>

namespace deze::tracking {

IconReloads::IconReloads(AppModel& model, platform::Workspace& workspace, platform::IconFiles& iconFiles,
    platform::Scheduler& scheduler, appearance::IconCaches& caches, AppIcons& icons,
    AXWindowCacheMap& windowCache, ApplicationObservers& observers, WorkspaceTaskItems& workspaceItems)
    : model_(model),
      workspace_(workspace),
      scheduler_(scheduler),
      caches_(caches),
      icons_(icons),
      windowCache_(windowCache),
      observers_(observers),
      workspaceItems_(workspaceItems)
{
    iconFollower_ = QObject::connect(&workspace_, &platform::Workspace::applicationIconChanged, &caches_,
        [this](const platform::RunningApplication& app) {
            if (app.pid == 0)
                return;
            if (drawnInBatch_.contains(app.pid)) {
                heldForBatch_.insert(app.pid);
                return;
            }
            changedIcons_.insert(app.pid);
            if (!changedIconsReload_.isActive())
                changedIconsReload_ = scheduler_.singleShot({}, [this] { reloadChangedIcons(); });
        });
    // Any drawn icon may come from the files that changed (a task's, a launcher's, a search
    // result's): every kept icon goes, once for a burst of changes.
    filesFollower_ = QObject::connect(&iconFiles, &platform::IconFiles::filesChanged, &caches_, [this] {
        if (!changedFilesReload_.isActive())
            changedFilesReload_ = scheduler_.singleShot({}, [this] { reloadApplicationIcons(); });
    });
}

IconReloads::~IconReloads()
{
    QObject::disconnect(iconFollower_);
    QObject::disconnect(filesFollower_);
}

namespace {
// As long as the tasks' refresh waits to gather its changes.
constexpr auto iconBatchLength = std::chrono::milliseconds(50);
} // namespace

void IconReloads::reloadChangedIcons()
{
    reloadInBatch(std::exchange(changedIcons_, {}));
}

void IconReloads::endIconBatch()
{
    drawnInBatch_.clear();
    reloadInBatch(std::exchange(heldForBatch_, {}));
}

void IconReloads::reloadInBatch(const PidSet& pids)
{
    for (const auto pid : pids) {
        reloadApplicationIcon(pid);
        drawnInBatch_.insert(pid);
    }
    if (!drawnInBatch_.isEmpty() && !iconBatch_.isActive())
        iconBatch_ = scheduler_.singleShot(iconBatchLength, [this] { endIconBatch(); });
}

void IconReloads::reloadApplicationIcon(qint32 pid)
{
    const auto app = workspace_.runningApplication(pid);
    if (!app)
        return;
    icons_.forgetApplication(*app);
    windowCache_.remove(pid);
    observers_.markDirty({ pid });
    const int n = icons_.iconPixelSize();
    // The process may be told as another application too (its desktop entry found late): a
    // refresh never publishes a task again for its name or bundle alone, so they are taken here.
    const AppMetadata metadata = icons_.runningApplicationMetadata(*app);
    // Only the application's own tasks are drawn again; the others keep theirs.
    const auto redrawn = [&](const TaskList& items) {
        TaskList own;
        for (const auto& item : items)
            if (item.processIdentifier == pid) {
                own.append(item);
                own.back().appName = metadata.name;
                own.back().bundleIdentifier = metadata.bundleIdentifier;
            }
        if (own.isEmpty())
            return std::optional<TaskList>();
        own = refreshedTaskIcons(own, n);
        TaskList result = items;
        qsizetype next = 0;
        for (auto& item : result)
            if (item.processIdentifier == pid)
                item = own.at(next++);
        return std::optional<TaskList>(std::move(result));
    };
    // Announced as the published task list alone: everything that draws a task's icon reads it,
    // and a change without an id would draw every view of the program again.
    if (auto list = redrawn(model_.runningApps())) {
        model_.replace(state::runningApps, std::move(*list));
        workspaceItems_.refreshTabTimestamps();
    }
    if (const auto scanned = model_.scannedRunningApps())
        if (auto list = redrawn(*scanned))
            model_.replace(state::scannedRunningApps, std::move(*list));
    if (auto list = redrawn(model_.lastGoodDesktopRunningApps()))
        model_.replace(state::lastGoodDesktopRunningApps, std::move(*list));
}

void IconReloads::preloadIconCache()
{
    // A megabyte a file: read beside the rest of the start, by a copy of the folder's name only.
    icons_.preload([files = caches_.cacheFiles()] {
        AppIcons::KeptIcons kept;
        files.loadIconCacheFiles(
            [&kept](const QString& key, const QImage& image) { kept.emplace_back(key, image); });
        return kept;
    });
}

void IconReloads::clearApplicationIconCache()
{
    icons_.clear();
    windowCache_.clear();
    observers_.markDirty(observers_.observedPIDs());
    caches_.clear();
}

void IconReloads::reloadApplicationIcons()
{
    clearApplicationIconCache();
    const int n = icons_.iconPixelSize();
    model_.replace(state::runningApps, refreshedTaskIcons(model_.runningApps(), n));
    workspaceItems_.refreshTabTimestamps();
    if (const auto scanned = model_.scannedRunningApps())
        model_.replace(state::scannedRunningApps, refreshedTaskIcons(*scanned, n));
    if (!model_.lastGoodDesktopRunningApps().isEmpty())
        model_.replace(
            state::lastGoodDesktopRunningApps, refreshedTaskIcons(model_.lastGoodDesktopRunningApps(), n));
    model_.announceChange();
}

TaskList IconReloads::refreshedTaskIcons(const TaskList& items, int pixelSize)
{
    TaskList result;
    result.reserve(items.size());
    auto& icons = icons_;
    for (auto item : items) {
        if (const auto pack = icons.customIcons().customAppIconImage(item.appName, item.bundleIdentifier)) {
            item.icon
                = AppIcons::renderImageBitmap(icons.customIcons().tintedForLightColorMode(*pack), pixelSize);
        } else if (const auto app = workspace_.runningApplication(item.processIdentifier)) {
            // The backend's icon of the application is its bundle's here (a desktop entry's named
            // icon, or the window's own where the entry names none); an application without a
            // bundle is drawn from it as a running application is.
            if (!app->bundlePath.isEmpty())
                item.icon = icons.applicationIconForURL(app->bundlePath, item.bundleIdentifier, app->icon);
            else
                item.icon = icons.runningApplicationMetadata(*app).icon;
        }
        result.append(std::move(item));
    }
    return result;
}

} // namespace deze::tracking
