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

    // The program's own 512-pixel pictures are kept in memory at the halving step of 512 that
    // covers the largest the bar shows them at: an icon of 60 points (the largest its settings
    // allow), doubled by magnification, on the screen of the highest scale. What shrinks in
    // halving steps draws from it as from the whole picture, the rest as sharp; the 512 stays on
    // disk.
    static constexpr double largestShownPoints = 60.0 * 2.0;
    static int shownPixelSize(platform::Screens& screens);
    int shownPixelSize() const { return shownPixelSize(screens_); }
    // `picture` halved to cover `pixelSize`, shown at the same size in points.
    static QImage shownCopy(const QImage& picture, int pixelSize);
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
