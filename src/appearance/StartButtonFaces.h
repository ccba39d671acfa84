#pragma once

#include "model/ModelReads.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class IconFiles;
}

namespace deze::appearance {

class CustomIcons;
class IconCacheFiles;
class ImageCache;
class OwnApplicationIcon;
class StartMenuCustomImage;

// What the Start button shows: the chosen glyph, or an image (the "dezeIcon" theme image, the
// user's image file, or the program's icon), grey when asked; and the way back to the program's
// icon. A file image is read and drawn once per path and then kept, in memory and as an icon cache
// file under "start-custom:" and the resolved path. Main thread.
class StartButtonFaces final : public QObject {
    Q_OBJECT
public:
    static inline const QString cacheKeyPrefix = QStringLiteral("start-custom:");
    static inline const QString defaultGlyph = QStringLiteral("ⓞ");

    struct Services {
        AppModel& model;
        CustomIcons& customIcons;
        ImageCache& memory;
        const IconCacheFiles& files;
        StartMenuCustomImage& startMenuImage;
        OwnApplicationIcon& ownIcon;
        // The theme icon of a file's type, where the file holds no image.
        platform::IconFiles& iconFiles;
    };

    explicit StartButtonFaces(Services services, QObject* parent = nullptr);

    // What the faces are made from (the custom images also, which are announced without an id).
    static ModelReads reads();

    QString startButtonGlyph() const;
    // The glyph for a stored choice and custom text (the first character the user sees of it).
    static QString startButtonGlyph(const QString& startIconChoice, const QString& customStartIcon);
    bool startButtonShowsImage();
    QImage startButtonImage();
    QImage startButtonDisplayImage();
    // Tells the "dezeIcon" image apart from any other, 0 without one: an icon pack applied or
    // taken off changes it while no setting changes.
    qint64 themeImageKey();
    void resetStartButtonIcon();
    // The grey copy is not tied to the image it was made from: whatever changes the image drops
    // it (the choice, the path and the grayscale flag do so themselves).
    void dropPreparedImages() { grayscale_.reset(); }
    bool holdsGrayscaleCopy() const { return grayscale_.has_value(); }

private:
    QImage fileIcon(const QString& path);

    Services services_;
    std::optional<QImage> grayscale_;
};

} // namespace deze::appearance
