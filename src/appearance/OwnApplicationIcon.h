#pragma once

#include <QImage>
#include <QString>

namespace deze::appearance {

class IconCacheFiles;
class ImageCache;

// The program's own icon (the picture it ships) drawn at 512 pixels, kept in the memory cache and
// as an icon cache file. Main thread.
class OwnApplicationIcon {
public:
    static inline const QString cacheKey = QStringLiteral("deze-own-icon");
    static inline const QString resourcePath = QStringLiteral(":/deze/deze.svg");
    static inline const QString packageEditorResourcePath = QStringLiteral(":/deze/package-editor.svg");

    OwnApplicationIcon(ImageCache& cache, const IconCacheFiles& files);

    QImage ownApplicationIcon();
    // One of the program's own pictures drawn at 512 pixels; null when it is not there.
    static QImage drawnPicture(const QString& resource);

private:
    ImageCache& cache_;
    const IconCacheFiles& files_;
};

} // namespace deze::appearance
