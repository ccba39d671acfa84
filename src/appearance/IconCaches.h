#pragma once

#include "appearance/IconCacheFiles.h"

#include <QImage>
#include <QObject>
#include <QString>

namespace deze::platform {
class Screens;
}

namespace deze::appearance {

// The icon caches' own files and sizes: the folder of the program's 512-pixel images on disk,
// the rasterising of an icon into one, and the icon size that suits the main screen. Whoever
// keeps icons drawn from them hears when they are cleared.
class IconCaches final : public QObject {
    Q_OBJECT
public:
    // The folder is "IconCache" under `applicationSupport`.
    IconCaches(const QString& applicationSupport, platform::Screens& screens);

    // The bitmap files of the icon cache folder.
    const IconCacheFiles& cacheFiles() const { return files_; }
    static QImage rasterizedIcon(const QImage& image, int pixelSize);
    int defaultIconSizeForMainScreen() const;
    // Tells `cleared`, then deletes the folder's files (what lies in folders below it stays).
    void clear();

signals:
    // The caches are being cleared: icons drawn from them are to be drawn again.
    void cleared();

private:
    platform::Screens& screens_;
    IconCacheFiles files_;
};

} // namespace deze::appearance
