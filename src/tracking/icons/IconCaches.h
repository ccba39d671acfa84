#pragma once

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

    static constexpr int iconCacheBytesPerPixel = 4;
    static bool isSupportedIconCachePixelSize(int size) { return size == 512; }

    QString iconCacheFolder() const;
    static QString iconCacheFileName(const QString& key, int pixelSize);
    // The key a file name stands for; nothing when it is not one of ours or does not decode.
    static std::optional<std::pair<QString, int>> iconCacheKey(const QString& fileName);
    static QImage rasterizedIcon(const QImage& image, int pixelSize);
    // Exactly n by n premultiplied RGBA pixels with every colour channel within its alpha.
    static bool isPremultipliedBitmap(const QByteArray& bytes, int pixelSize);

    void preloadIconCache();
    // Written whole through a temporary file, or not at all.
    bool writeIconCacheBitmap(const QString& key, const QImage& image, int pixelSize);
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
    // Announced changes wait for one turn of the loop, so a burst redraws once.
    PidSet changedIcons_;
    platform::ScopedTimer changedIconsReload_;
    QMetaObject::Connection iconFollower_;
};

} // namespace deze::tracking
