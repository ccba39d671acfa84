#pragma once

#include "appearance/IconCacheFiles.h"
#include "model/StateTypes.h"
#include "platform/Scheduler.h"

#include <QImage>
#include <QMetaObject>
#include <QString>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::tracking {

class Tracking;

// The icon caches: the memory cache of rendered icons, the folder of the program's own 512-pixel
// images on disk, and the re-rendering of the task icons after the icon settings change or an
// application shows another icon.
class IconCaches {
public:
    explicit IconCaches(Tracking& tracking);
    ~IconCaches();

    // The bitmap files of the icon cache folder.
    const appearance::IconCacheFiles& cacheFiles() const { return files_; }
    static QImage rasterizedIcon(const QImage& image, int pixelSize);

    // The start-up read of the bitmap files into the application icon cache.
    void preloadIconCache();
    void clearApplicationIconCache();
    void reloadApplicationIcons();
    TaskList refreshedTaskIcons(const TaskList& items, int pixelSize);
    // The reload for one application whose icon changed: what is kept of its icon is dropped,
    // its tasks get the new one at once and its windows are scanned again.
    void reloadApplicationIcon(qint32 pid);
    int defaultIconSizeForMainScreen() const;

private:
    void reloadChangedIcons();

    Tracking& tracking_;
    AppModel& model_;
    platform::Platform& platform_;
    appearance::IconCacheFiles files_;
    // Announced changes wait for one turn of the loop, so a burst redraws once.
    PidSet changedIcons_;
    platform::ScopedTimer changedIconsReload_;
    QMetaObject::Connection iconFollower_;
};

} // namespace deze::tracking
