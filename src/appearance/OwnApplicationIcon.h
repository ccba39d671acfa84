#pragma once

#include <QFuture>
#include <QImage>
#include <QString>

#include <optional>

namespace deze::platform {
class Screens;
}

namespace deze::appearance {

class IconCacheFiles;
class ImageCache;

// The program's own icon (the picture it ships) drawn at 512 pixels and written as an icon cache
// file; in memory it is kept as the bar shows it (IconCaches::shownPixelSize). Main thread.
class OwnApplicationIcon {
public:
    static inline const QString cacheKey = QStringLiteral("deze-own-icon");
    static inline const QString resourcePath = QStringLiteral(":/deze/deze.svg");
    static inline const QString packageEditorResourcePath = QStringLiteral(":/deze/package-editor.svg");

    OwnApplicationIcon(ImageCache& cache, const IconCacheFiles& files, platform::Screens& screens);

    // Starts drawing the picture and the bar's copy of it on a thread of the pool when no file of
    // it was kept for the start to read: the bar asks for it before it shows, and then waits only
    // for what is left of the drawing. The same pixels as drawn when asked.
    void drawAhead();

    // At 512 pixels, for what shows it larger than the bar does: read back from its icon cache
    // file (drawn again until that is written) and not kept.
    QImage ownApplicationIcon();
    // As the bar and what draws it no larger show it; kept, and in the memory cache.
    QImage shownIcon();
    // The package editor's picture as the bar shows it: drawn once per shown size, not at every
    // plan of the bar while the editor's task shows.
    QImage shownPackageEditorPicture();
    // One of the program's own pictures drawn at 512 pixels; null when it is not there.
    static QImage drawnPicture(const QString& resource);

private:
    struct Drawn {
        QImage whole;
        QImage shown;
    };
    // The pictures `drawAhead` started, once (waiting for them); its file is written as a drawn
    // picture's is.
    std::optional<Drawn> takeDrawnAhead();

    ImageCache& cache_;
    const IconCacheFiles& files_;
    platform::Screens& screens_;
    QImage shown_;
    QImage packageEditorShown_;
    int packageEditorPixels_ = 0;
    QFuture<Drawn> ahead_;
};

} // namespace deze::appearance
