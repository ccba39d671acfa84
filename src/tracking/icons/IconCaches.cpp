/*
 * Keeps the icons shown in the task lists in step with the applications' current ones, for one
 * process or for all. A reload first drops what the caches hold, then draws the tasks' icons
 * again, replaces the model's lists and announces a single change. The order matters, because a
 * redraw before the drop could be served the old bitmap. The rest fills the icon cache from its
 * files, empties it, and works out bitmaps and sizes.
 */
#include "tracking/icons/IconCaches.h"

#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/WorkspaceTaskItems.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace deze::tracking {

IconCaches::IconCaches(Tracking& tracking)
    : tracking_(tracking),
      model_(tracking.model()),
      platform_(tracking.platform()),
      files_(platform_.paths.applicationSupport() + QStringLiteral("/IconCache"))
{
    // Changes are gathered by process and handled in one scheduled run, so several signals for one
    // process cost one reload.
    iconFollower_ = QObject::connect(&platform_.workspace, &platform::Workspace::applicationIconChanged,
        &tracking_, [this](const platform::RunningApplication& app) {
            if (app.pid <= 0)
                return;
            changedIcons_.insert(app.pid);
            if (!changedIconsReload_.isActive())
                changedIconsReload_ = platform_.scheduler.singleShot({}, [this] { reloadChangedIcons(); });
        });
}

IconCaches::~IconCaches()
{
    // The connection's context is the tracking object, not this one, so it would outlive this
    // object and call into a destroyed `this`.
    QObject::disconnect(iconFollower_);
}

void IconCaches::reloadChangedIcons()
{
    // The set is emptied before the work starts, so a change reported during the loop goes into a
    // fresh set and does not disturb the one being walked.
    const auto changed = std::exchange(changedIcons_, {});
    for (const auto pid : changed)
        reloadApplicationIcon(pid);
}

void IconCaches::reloadApplicationIcon(qint32 pid)
{
    const auto app = platform_.workspace.runningApplication(pid);
    if (!app)
        return;
    tracking_.appIcons().forgetApplication(*app);
    tracking_.windowCache().remove(pid);
    tracking_.applicationObservers().markDirty({ pid });
    const int n = tracking_.appIcons().iconPixelSize();
    // Only the application's own tasks are drawn again; the others keep theirs.
    const auto redrawn = [&](const TaskList& items) {
        TaskList own;
        for (const auto& item : items)
            if (item.processIdentifier == pid)
                own.append(item);
        if (own.isEmpty())
            return std::optional<TaskList>();
        // Yields one item for each given one, in the same order, and the merge below relies on
        // that. With processes 7, 9, 7 and pid 7, the two redrawn items go back to places 0 and 2.
        own = refreshedTaskIcons(own, n);
        TaskList result = items;
        qsizetype next = 0;
        for (auto& item : result)
            if (item.processIdentifier == pid)
                item = own.at(next++);
        return std::optional<TaskList>(std::move(result));
    };
    // Lists without a task of this process are not replaced, and if none has one, no change is
    // announced.
    bool changed = false;
    if (auto list = redrawn(model_.runningApps())) {
        model_.replace(state::runningApps, std::move(*list));
        tracking_.workspaceTaskItems().refreshTabTimestamps();
        changed = true;
    }
    if (const auto scanned = model_.scannedRunningApps())
        if (auto list = redrawn(*scanned)) {
            model_.replace(state::scannedRunningApps, std::move(*list));
            changed = true;
        }
    if (auto list = redrawn(model_.lastGoodDesktopRunningApps())) {
        model_.replace(state::lastGoodDesktopRunningApps, std::move(*list));
        changed = true;
    }
    if (changed)
        model_.announceChange();
}

QImage IconCaches::rasterizedIcon(const QImage& image, int pixelSize)
{
    QImage bitmap(pixelSize, pixelSize, QImage::Format_RGBA8888_Premultiplied);
    // A size of zero or below gives a null bitmap; the caller then gets its image back unscaled.
    if (bitmap.isNull())
        return image;
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        if (!painter.isActive())
            return image;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode copies the pixels with their alpha instead of blending them. The target
        // rectangle is square, so an image that is not square is stretched.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(0, 0, pixelSize, pixelSize), image);
    }
    // Shown at 512 by 512 points whatever its pixel size.
    bitmap.setDevicePixelRatio(pixelSize / 512.0);
    return bitmap;
}

void IconCaches::preloadIconCache()
{
    files_.loadIconCacheFiles(
        [this](const QString& key, const QImage& image) { tracking_.appIcons().store(key, image); });
}

void IconCaches::clearApplicationIconCache()
{
    tracking_.appIcons().clear();
    tracking_.windowCache().clear();
    // Observers are marked only after both memory caches are empty, so that their next pass cannot
    // pick up old entries.
    tracking_.applicationObservers().markDirty(tracking_.applicationObservers().observedPIDs());
    if (tracking_.quicklyLaunchCachesClearHandler)
        tracking_.quicklyLaunchCachesClearHandler();
    QDir folder(files_.folder());
    if (!folder.exists())
        return;
    for (const auto& info :
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!info.isDir())
            QFile::remove(info.filePath());
}

void IconCaches::reloadApplicationIcons()
{
    // Has to come first, or the redraw below would find the old icons still in the cache.
    clearApplicationIconCache();
    const int n = tracking_.appIcons().iconPixelSize();
    model_.replace(state::runningApps, refreshedTaskIcons(model_.runningApps(), n));
    tracking_.workspaceTaskItems().refreshTabTimestamps();
    if (const auto scanned = model_.scannedRunningApps())
        model_.replace(state::scannedRunningApps, refreshedTaskIcons(*scanned, n));
    if (!model_.lastGoodDesktopRunningApps().isEmpty())
        model_.replace(
            state::lastGoodDesktopRunningApps, refreshedTaskIcons(model_.lastGoodDesktopRunningApps(), n));
    model_.announceChange();
}

// The icon pack comes first, then the running application's icon. A task with neither, such as one
// whose process has ended, keeps the icon it had. The given list is not altered, as each item is
// copied.
TaskList IconCaches::refreshedTaskIcons(const TaskList& items, int pixelSize)
{
    TaskList result;
    result.reserve(items.size());
    auto& icons = tracking_.appIcons();
    for (auto item : items) {
        if (const auto pack = icons.customIcons().customAppIconImage(item.appName, item.bundleIdentifier)) {
            item.icon = AppIcons::renderImageBitmap(*pack, pixelSize);
        } else if (const auto app = platform_.workspace.runningApplication(item.processIdentifier)) {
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

int IconCaches::defaultIconSizeForMainScreen() const
{
    const auto screen = platform_.screens.mainScreen();
    if (!screen)
        return 128;
    // Either side may be the 1080 one, so a rotated screen counts too: 1920 by 1080 and 1080 by
    // 1920 give 64, 2560 by 1440 gives 128.
    return screen->pixelSize.width() == 1080 || screen->pixelSize.height() == 1080 ? 64 : 128;
}

} // namespace deze::tracking
