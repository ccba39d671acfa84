#pragma once

#include "model/StateTypes.h"
#include "platform/Scheduler.h"
#include "tracking/accessibility/WindowCache.h"

#include <QMetaObject>

namespace deze {
class AppModel;
}
namespace deze::platform {
class IconFiles;
class Workspace;
} // namespace deze::platform
namespace deze::appearance {
class IconCaches;
}

namespace deze::tracking {

class AppIcons;
class ApplicationObservers;
class WorkspaceTaskItems;

// What the icon caches mean to the task list: their start-up read into the application icons,
// clearing every cache, and drawing the task icons again after the icon settings change, an
// application shows another icon, or the icon files that names stand for change.
class IconReloads {
public:
    IconReloads(AppModel& model, platform::Workspace& workspace, platform::IconFiles& iconFiles,
        platform::Scheduler& scheduler, appearance::IconCaches& caches, AppIcons& icons,
        AXWindowCacheMap& windowCache, ApplicationObservers& observers, WorkspaceTaskItems& workspaceItems);
    ~IconReloads();

    // The start-up read of the bitmap files into the application icon cache.
    void preloadIconCache();
    void clearApplicationIconCache();
    void reloadApplicationIcons();
    TaskList refreshedTaskIcons(const TaskList& items, int pixelSize);
    // The reload for one application whose icon changed: what is kept of its icon is dropped,
    // its tasks get the new one at once and its windows are scanned again.
    void reloadApplicationIcon(qint32 pid);

private:
    void reloadChangedIcons();
    void endIconBatch();
    void reloadInBatch(const PidSet& pids);

    AppModel& model_;
    platform::Workspace& workspace_;
    platform::Scheduler& scheduler_;
    appearance::IconCaches& caches_;
    AppIcons& icons_;
    AXWindowCacheMap& windowCache_;
    ApplicationObservers& observers_;
    WorkspaceTaskItems& workspaceItems_;
    // Announced changes wait for one turn of the loop, so a burst redraws once. An application
    // drawn anew in the current batch waits for the batch's end with its next changes: one that
    // changes its icon many times a second is drawn once a batch, and its first change at once.
    PidSet changedIcons_;
    PidSet drawnInBatch_;
    PidSet heldForBatch_;
    platform::ScopedTimer changedIconsReload_;
    platform::ScopedTimer iconBatch_;
    platform::ScopedTimer changedFilesReload_;
    QMetaObject::Connection iconFollower_;
    QMetaObject::Connection filesFollower_;
};

} // namespace deze::tracking
