#pragma once

#include "model/StateTypes.h"

#include <QImage>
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
// images on disk, and the re-rendering of the task icons after the icon settings change.
class IconCaches {
public:
    explicit IconCaches(Tracking& tracking);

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
    int defaultIconSizeForMainScreen() const;

private:
    Tracking& tracking_;
    AppModel& model_;
    platform::Platform& platform_;
};

} // namespace deze::tracking
