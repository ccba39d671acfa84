/*
 * Works out what the start button shows: a glyph text, or an image taken from the theme, the
 * program's own icon or a file the user picked. A picked file is decoded once, then served from
 * the memory cache under its resolved path, with a copy written to the icon cache folder. Changes
 * of the choice, the path or the grayscale switch drop the prepared images. Resetting clears the
 * cached copies first and the settings after them.
 */
#include "appearance/StartButtonFaces.h"

#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/IconCaches.h"
#include "appearance/IconImages.h"
#include "appearance/ImageCache.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/StartMenuCustomImage.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/IconFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {
constexpr int side = 512;

// The canonical path is empty for a file that does not exist, so the cleaned absolute path takes
// its place: a missing "/a/../b.png" gives "/b.png". Two spellings of one path therefore compare
// equal.
QString resolvedPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}
} // namespace

ModelReads StartButtonFaces::reads()
{
    return { setting::startIconChoice, setting::customStartIcon, setting::customStartImagePath,
        setting::startImageGrayscale };
}

StartButtonFaces::StartButtonFaces(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
    AppModel& model = services_.model;
    // The custom glyph text has no subscription here although `reads` lists it: it changes only
    // the glyph, never an image.
    model.onChange(setting::startIconChoice, this, [this] { dropPreparedImages(); });
    model.onChange(setting::customStartImagePath, this, [this] { dropPreparedImages(); });
    model.onChange(setting::startImageGrayscale, this, [this] { dropPreparedImages(); });
}

QString StartButtonFaces::startButtonGlyph() const
{
    return startButtonGlyph(services_.model.startIconChoice(), services_.model.customStartIcon());
}

QString StartButtonFaces::startButtonGlyph(const QString& choice, const QString& custom)
{
    // The image choices still have a glyph, the default one.
    if (choice == u"App Icon"_s || choice == u"Custom Image"_s)
        return defaultGlyph;
    if (choice == u"Custom"_s) {
        if (custom.isEmpty())
            return defaultGlyph;
        // The first character as the user sees it: a surrogate pair, a combining mark or an
        // emoji sequence stays whole.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, custom);
        // The boundary counts UTF-16 units: a thumbs-up with a skin tone followed by "x" ends at
        // 4, so both surrogate pairs are kept and "x" is cut. With no boundary found, the whole
        // text is used.
        const qsizetype end = graphemes.toNextBoundary();
        return custom.left(end > 0 ? end : custom.size());
    }
    // Any other choice is itself the glyph.
    return choice;
}

bool StartButtonFaces::startButtonShowsImage()
{
    const QString& choice = services_.model.startIconChoice();
    // A theme icon makes the button show an image even when the choice is a glyph.
    return services_.customIcons.themeIconImage(u"dezeIcon"_s).has_value() || choice == u"App Icon"_s
        || choice == u"Custom Image"_s;
}

QImage StartButtonFaces::fileIcon(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // From the exact type's icon to the broader one: for a PNG, "image-png" and then
    // "image-x-generic". A name without a readable file moves on to the next.
    for (const QString& name : { type.iconName(), type.genericIconName() }) {
        if (name.isEmpty())
            continue;
        if (const auto file = services_.iconFiles.iconFile(name, side))
            if (auto image = readIconImageFile(*file, side))
                return std::move(*image);
    }
    return services_.ownIcon.ownApplicationIcon();
}

QImage StartButtonFaces::startButtonImage()
{
    if (auto theme = services_.customIcons.themeIconImage(u"dezeIcon"_s))
        return *theme;
    const AppModel& model = services_.model;
    if (model.startIconChoice() != u"Custom Image"_s || model.customStartImagePath().isEmpty())
        return services_.ownIcon.shownIcon();
    const QString resolved = resolvedPath(model.customStartImagePath());
    StartMenuCustomImage& startMenu = services_.startMenuImage;
    // When the start menu already holds the same file, its decoded image is reused and nothing is
    // stored under this key.
    if (resolved == resolvedPath(startMenu.imageURL()) && startMenu.cachedImage())
        return *startMenu.cachedImage();
    const QString key = cacheKeyPrefix + resolved;
    if (auto kept = services_.memory.cached(key))
        return *kept;
    // A file that cannot be read as an image is shown by its type's icon, and that icon is cached
    // under the file's key in the same way.
    auto loaded = readIconImageFile(resolved, side);
    const QImage source = loaded ? std::move(*loaded) : fileIcon(resolved);
    const QImage icon = IconCaches::rasterizedIcon(source, side);
    services_.memory.store(key, icon);
    services_.files.writeIconCacheBitmap(key, icon, side);
    return icon;
}

QImage StartButtonFaces::startButtonDisplayImage()
{
    QImage image = startButtonImage();
    if (!services_.model.startImageGrayscale())
        return image;
    // Converted on the first request and reused after that, so later calls do no pixel work.
    if (!grayscale_)
        grayscale_ = grayscaleImage(image);
    return *grayscale_;
}

qint64 StartButtonFaces::themeImageKey()
{
    const auto theme = services_.customIcons.themeIconImage(u"dezeIcon"_s);
    // 0 stands for no theme icon; otherwise the key tells one theme image from another.
    return theme ? theme->cacheKey() : 0;
}

void StartButtonFaces::resetStartButtonIcon()
{
    AppModel& model = services_.model;
    const IconCacheFiles& files = services_.files;
    // The path has to be read before the settings below are cleared, since the cache key is made
    // from it.
    if (const QString path = model.customStartImagePath(); !path.isEmpty()) {
        // The key as stored, not resolved: what an older run may have kept.
        services_.memory.remove(cacheKeyPrefix + path);
        QFile::remove(files.folder() + u'/' + IconCacheFiles::iconCacheFileName(cacheKeyPrefix + path, side));
    }
    const QDir folder(files.folder());
    // Removes the files of every custom start image, not just the current one. Names that do not
    // parse and keys with another prefix are left alone.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        const auto parsed = IconCacheFiles::parseIconCacheFileName(name);
        if (parsed && parsed->first.startsWith(cacheKeyPrefix))
            QFile::remove(folder.filePath(name));
    }
    // Missing already is as good as removed.
    (void)services_.startMenuImage.removeImage();
    model.set(setting::customStartImagePath, QString());
    dropPreparedImages();
    model.set(setting::customStartIcon, defaultGlyph);
    model.set(setting::startIconChoice, u"App Icon"_s);
    dropPreparedImages();
    // Written now rather than on the loop's next turn, so the two keys removed below stay gone.
    model.saveAllSettings();
    // Only these two keys are removed; the choice stays stored as "App Icon".
    model.removeStoredValue(SettingId::customStartImagePath);
    model.removeStoredValue(SettingId::customStartIcon);
}

} // namespace deze::appearance
