/*
 * Holds the active custom icons, as records and as images to look up, and keeps them in step with
 * the manifest file. A load reads the manifest, decodes the files it names and rebuilds the tables
 * in showManifest; the background load decodes on the thread pool and shows the result through
 * context_. Setting an icon makes the manual pack active, writes a PNG, changes the records and
 * saves, and saving loads the file again. loads_ numbers the loads, so a late background result
 * can be told and dropped.
 */
#include "appearance/CustomIcons.h"

#include "appearance/AppearanceLog.h"
#include "appearance/ColorValues.h"
#include "appearance/DefaultAppColors.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconImages.h"
#include "model/AppModel.h"
#include "model/SettingNormalisers.h"
#include "shell/Alerts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {
// Applies to the application records and the theme icons separately; a longer list is passed over
// whole, not cut down to fit.
constexpr qsizetype mostManifestEntries = 512;

bool isVerticalLocation(const QString& location)
{
    return location == "leftSide"_L1 || location == "rightSide"_L1 || location == "leftAlt"_L1;
}

// The canonical path of a pack's folder, empty when the folder does not exist or its name is not
// already in the form validatedPackName gives. A name that would need changing is refused, since
// the changed one would lead to another folder than the manifest names.
QString referenceFolderIn(const QString& iconCacheFolder, const QString& folder)
{
    const auto valid = validatedPackName(folder);
    if (!valid || *valid != folder)
        return {};
    return QFileInfo(iconCacheFolder + u'/' + folder).canonicalFilePath();
}

// The file of that name itself directly in the folder; none for a name or a link that leads out.
std::optional<QString> fileDirectlyIn(const QString& reference, const QString& name)
{
    if (reference.isEmpty() || !isPortableIconFileName(name))
        return std::nullopt;
    // Symbolic links resolved: the file itself must lie in the folder, not just its link.
    const QFileInfo info(reference + u'/' + name);
    QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty() || QFileInfo(resolved).absolutePath() != reference)
        return std::nullopt;
    return resolved;
}

// The files a load of the manifest reads, each with the side it is read at, within the
// loaders' own bounds: nothing is decoded that a load would not read.
QList<std::pair<QString, int>> filesOf(
    const CustomAppIconManifest& manifest, const QString& iconCacheFolder, int iconSide)
{
    QList<std::pair<QString, int>> files;
    const QString reference = referenceFolderIn(iconCacheFolder, manifest.folder);
    if (reference.isEmpty())
        return files;
    const auto add = [&](const QString& name, int side) {
        const auto resolved = fileDirectlyIn(reference, name);
        if (!resolved)
            return;
        std::pair<QString, int> file { *resolved, side };
        if (!files.contains(file))
            files.append(std::move(file));
    };
    // These conditions match those in loadIconPackImages, as does the limit; a difference would
    // leave images undecoded here that a load then asks for.
    if (manifest.applications.size() <= mostManifestEntries)
        for (auto it = manifest.applications.cbegin(); it != manifest.applications.cend(); ++it)
            if (!it.key().isEmpty() && it.key() == it->appName)
                add(it->iconName, iconSide);
    const auto themes = manifest.themeIcons.value_or(QMap<QString, QString>());
    if (themes.size() <= mostManifestEntries)
        for (auto it = themes.cbegin(); it != themes.cend(); ++it)
            add(it.value(), isBackgroundThemeSlot(it.key()) ? largestBackgroundSide : largestThemeIconSide);
    return files;
}
} // namespace

// file_ takes the folder from services_, the parameter having been moved from by then, so
// services_ has to be declared before file_.
CustomIcons::CustomIcons(Services services) : services_(std::move(services)), file_(services_.supportFolder)
{ }

CustomIcons::~CustomIcons()
{
    // A load still on the pool stops at its next image, and its result finds no one.
    cancelled_->store(true);
}

QString CustomIcons::iconCacheFolderURL() const
{
    return services_.supportFolder + u"/IconCache"_s;
}

// Gathers just what this class keeps: applicationColors and colorAppearance stay without a value,
// so the file written from it has neither. An empty theme table is left out, not written as an
// empty object.
CustomAppIconManifest CustomIcons::currentManifest() const
{
    CustomAppIconManifest manifest;
    manifest.folder = customAppIconFolder_;
    manifest.applications = customAppIcons_;
    manifest.sourcePack = customAppIconSourcePack_;
    if (!customThemeIcons_.isEmpty())
        manifest.themeIcons = customThemeIcons_;
    return manifest;
}

// Writes the records without loading them again: the images and lookup tables stay as they are, so
// this fits changes that leave icon names and identifiers alone, such as a colour.
void CustomIcons::replaceRecordsAndWriteSilently(QMap<QString, CustomAppIconRecord> records)
{
    customAppIcons_ = std::move(records);
    // The colour stays in the application colour table when the file is read-only.
    (void)file_.write(currentManifest());
}

// Drops the images and what is looked up by them, but leaves the application records, folder and
// source pack to the caller. The theme images go through their setter, so that badgeImage_ is
// emptied with them.
void CustomIcons::clearTables()
{
    customAppIconImages_.clear();
    byName_.clear();
    byBundleID_.clear();
    wildcardPrefixes_.clear();
    customThemeIcons_.clear();
    setCustomThemeIconImages({});
}

int CustomIcons::iconSide() const
{
    return std::max(iconPixelSizeForQuality(services_.model.effectiveIconQuality()), 64);
}

void CustomIcons::loadCustomAppIcons()
{
    ++loads_;
    showManifest(file_.readWithReason(), iconSide());
}

// Works from its arguments alone, so it can run on the pool while the object is edited or gone.
// total is set before the first image, and done counts each one finished, failures included. When
// cancelled it returns the images read so far.
CustomIcons::ReadIcons CustomIcons::decodeIcons(CustomAppIconManifest manifest,
    const QString& iconCacheFolder, int appIconSide, const std::atomic<bool>& cancelled,
    std::atomic<int>* done, std::atomic<int>* total)
{
    ReadIcons read;
    const auto files = filesOf(manifest, iconCacheFolder, appIconSide);
    read.manifest = std::move(manifest);
    if (total)
        total->store(int(files.size()));
    read.images.reserve(files.size());
    qint64 bytes = 0;
    for (const auto& [path, side] : files) {
        if (cancelled.load())
            break;
        auto image = IconImageFiles::decode(path, side, platform::FileLinks::refuse);
        // An image that would take the sum over the limit is turned into an error and not counted,
        // so smaller ones after it can still fit: with a limit of 100, sizes 60, 50 and 30 keep
        // the first and the last, 90 in all.
        if (image.image && bytes + image.image->sizeInBytes() > IconImageFiles::mostKeptBytes)
            image.image = std::unexpected(ImageDecodeError::overMemoryBudget);
        else if (image.image)
            bytes += image.image->sizeInBytes();
        read.images.push_back(std::move(image));
        if (done)
            ++*done;
    }
    return read;
}

void CustomIcons::takeReadIcons(ReadIcons read, int side)
{
    ++loads_;
    // The images go into imageFiles_ before showManifest reads through it; the other way round it
    // would look for them too early.
    for (auto& image : read.images)
        (void)imageFiles_.take(std::move(image));
    showManifest(read.manifest, side);
}

void CustomIcons::loadCustomAppIconsInBackground()
{
    const quint64 load = ++loads_;
    const int side = iconSide();
    auto manifest = file_.readWithReason();
    if (!manifest) {
        showManifest(manifest, side);
        return;
    }
    // The records at once, so an edit meanwhile keeps what is stored; the images drawn until the
    // new ones come in are those loaded before (none at start: the plain icons).
    customAppIconFolder_ = manifest->folder;
    customAppIconSourcePack_ = manifest->sourcePack;
    customAppIcons_ = manifest->applications;
    customThemeIcons_ = manifest->themeIcons.value_or(QMap<QString, QString>());
    // Counted as loaded at this side already: a draw that wants it sharper asks for no second read.
    loadedIconSide_ = side;
    // The work on the pool holds copies and the shared flag, never this, since the object may be
    // gone before it ends. The continuation does use this; it runs in context_, a member, and is
    // dropped once that is destroyed.
    QtConcurrent::run([manifest = std::move(*manifest), folder = iconCacheFolderURL(), side,
                          cancelled = cancelled_] {
        return decodeIcons(manifest, folder, side, *cancelled);
    }).then(&context_, [this, load, side](ReadIcons read) {
        // A later load (an edit, a pack made active) has shown newer icons.
        if (load != loads_)
            return;
        takeReadIcons(std::move(read), side);
        if (services_.iconsSaved)
            services_.iconsSaved();
    });
}

// Replaces everything shown. A manifest that is unreadable, or refused as a whole, leaves no icons
// and the manual pack as the active folder; a single image that does not read is just missing,
// since loading here is not strict.
void CustomIcons::showManifest(
    const std::expected<CustomAppIconManifest, std::optional<QString>>& manifest, int side)
{
    clearTables();
    loadedIconSide_ = side;
    if (!manifest && manifest.error())
        qCWarning(lcAppearance).noquote() << file_.path() << "not read:" << *manifest.error();
    const auto images = manifest ? loadIconPackImages(*manifest, false, side) : std::nullopt;
    if (!manifest || !images) {
        customAppIcons_.clear();
        customAppIconFolder_ = manualPackFolder;
        customAppIconSourcePack_.reset();
        return;
    }
    customAppIconFolder_ = manifest->folder;
    customAppIconSourcePack_ = manifest->sourcePack;
    customAppIcons_ = manifest->applications;
    customAppIconImages_ = *images;
    // Keys in ascending code-point order (the map's order): on a clash the later key wins.
    struct Wildcard {
        QString prefix;
        QString key;
        QImage image;
    };
    QList<Wildcard> wildcards;
    for (auto it = customAppIcons_.cbegin(); it != customAppIcons_.cend(); ++it) {
        // A record without an image stays in customAppIcons_, so the next save keeps it, but it
        // gets no entry in the lookup tables.
        const auto image = images->constFind(it.key());
        if (image == images->cend())
            continue;
        byName_.insert(it.key().toLower(), *image);
        if (!it->bundleIdentifier)
            continue;
        const QString id = it->bundleIdentifier->toLower();
        // A star counts at the end alone: "org.example.*" gives the prefix "org.example.". A lone
        // star, which would match every identifier, and a star elsewhere give no entry by
        // identifier; the name still finds the image.
        if (id.endsWith(u'*')) {
            const QString prefix = id.chopped(1);
            if (id.size() >= 2 && !prefix.contains(u'*'))
                wildcards.append({ prefix, it.key(), *image });
        } else if (!id.contains(u'*')) {
            byBundleID_.insert(id, *image);
        }
    }
    // Longest prefix first, so the first hit in customAppIconImage is the closest:
    // "org.example.mail*" comes before "org.*". The sort is stable, so of two equal prefixes the
    // one with the earlier key is found.
    std::stable_sort(wildcards.begin(), wildcards.end(),
        [](const Wildcard& a, const Wildcard& b) { return a.prefix.size() > b.prefix.size(); });
    for (auto& w : wildcards)
        wildcardPrefixes_.append({ std::move(w.prefix), std::move(w.image) });
    customThemeIcons_ = manifest->themeIcons.value_or(QMap<QString, QString>());
    setCustomThemeIconImages(loadThemeIconImages(*manifest, false).value_or(ImageTable()));
}

QString CustomIcons::referenceFolder(const QString& folder) const
{
    return referenceFolderIn(iconCacheFolderURL(), folder);
}

std::optional<QImage> CustomIcons::imageDirectlyIn(
    const QString& reference, const QString& name, int side) const
{
    const auto resolved = fileDirectlyIn(reference, name);
    if (!resolved)
        return std::nullopt;
    // Resolved already: a link found when it is opened means the folder changed in between.
    auto image = imageFiles_.read(*resolved, side, platform::FileLinks::refuse);
    if (!image) {
        qCInfo(lcAppearance).noquote() << "icon" << *resolved << "not read:" << message(image.error());
        return std::nullopt;
    }
    return std::move(*image);
}

std::optional<CustomIcons::ImageTable> CustomIcons::loadIconPackImages(
    const CustomAppIconManifest& manifest, bool strict) const
{
    return loadIconPackImages(manifest, strict, iconSide());
}

// One image per record key; nothing when the folder name or the number of records is refused. A
// record counts when its key is not empty and equals appName. With strict, the first record
// without an image ends the load with nothing; otherwise it is left out.
std::optional<CustomIcons::ImageTable> CustomIcons::loadIconPackImages(
    const CustomAppIconManifest& manifest, bool strict, int side) const
{
    const auto valid = validatedPackName(manifest.folder);
    if (!valid || *valid != manifest.folder || manifest.applications.size() > mostManifestEntries)
        return std::nullopt;
    const QString reference = referenceFolder(manifest.folder);
    ImageTable images;
    // Records that name one file share its image, looked for once.
    QHash<QString, std::optional<QImage>> byFile;
    for (auto it = manifest.applications.cbegin(); it != manifest.applications.cend(); ++it) {
        std::optional<QImage> image;
        if (!it.key().isEmpty() && it.key() == it->appName) {
            // Failures are remembered too, so a missing file named by twenty records is tried
            // once.
            auto known = byFile.find(it->iconName);
            if (known == byFile.end())
                known = byFile.insert(it->iconName, imageDirectlyIn(reference, it->iconName, side));
            image = *known;
        }
        if (!image) {
            if (strict)
                return std::nullopt;
            continue;
        }
        images.insert(it.key(), *image);
    }
    return images;
}

std::optional<CustomIcons::ImageTable> CustomIcons::loadThemeIconImages(
    const CustomAppIconManifest& manifest, bool strict) const
{
    const auto valid = validatedPackName(manifest.folder);
    const auto themes = manifest.themeIcons.value_or(QMap<QString, QString>());
    if (!valid || *valid != manifest.folder || themes.size() > mostManifestEntries)
        return std::nullopt;
    const QString reference = referenceFolder(manifest.folder);
    ImageTable images;
    for (auto it = themes.cbegin(); it != themes.cend(); ++it) {
        const bool background = isBackgroundThemeSlot(it.key());
        const auto image = imageDirectlyIn(
            reference, it.value(), background ? largestBackgroundSide : largestThemeIconSide);
        if (!image) {
            if (strict)
                return std::nullopt;
            continue;
        }
        images.insert(it.key(), background ? *image : normalizedPackIconImage(*image));
    }
    return images;
}

// badgeImage_ is a copy of one entry, so the table has to be replaced through here; set directly,
// the two would disagree. A table without that slot clears the badge.
void CustomIcons::setCustomThemeIconImages(ImageTable images)
{
    customThemeIconImages_ = std::move(images);
    badgeImage_ = customThemeIconImages_.value(u"notificationBadgeIcon"_s);
}

// Looks from the most exact match to the loosest: whole identifier, longest wildcard prefix, name
// as spelt, name in any case. The identifier tables hold lower case, so the argument is lowered
// first. A caller without an identifier gets the name lookups alone.
std::optional<QImage> CustomIcons::customAppIconImage(
    const QString& appName, const std::optional<QString>& bundleIdentifier) const
{
    if (bundleIdentifier) {
        const QString lower = bundleIdentifier->toLower();
        if (const auto it = byBundleID_.constFind(lower); it != byBundleID_.cend())
            return *it;
        for (const auto& [prefix, image] : wildcardPrefixes_)
            if (lower.startsWith(prefix))
                return image;
    }
    if (const auto it = customAppIconImages_.constFind(appName); it != customAppIconImages_.cend())
        return *it;
    if (const auto it = byName_.constFind(appName.toLower()); it != byName_.cend())
        return *it;
    return std::nullopt;
}

std::optional<QImage> CustomIcons::themeIconImage(const QString& slot)
{
    const auto it = customThemeIconImages_.constFind(slot);
    if (it == customThemeIconImages_.cend())
        return std::nullopt;
    if (isUntintedThemeSlot(slot))
        return *it;
    return tintedForLightColorMode(*it);
}

// Names a tint by its colour and opacity, "#FFFFFF" at 0.5 as "#FFFFFF/0.5". Normalising first
// lets different spellings of one colour share a key; the number keeps six significant digits.
QString CustomIcons::glyphTintColorKey(const QString& lightModeTextColor, double textItemOpacity)
{
    return normalizedTextColorHex(lightModeTextColor) + u'/' + QString::number(textItemOpacity);
}

QImage CustomIcons::tintedForLightColorMode(const QImage& image)
{
    const AppModel& model = services_.model;
    if (image.isNull() || !model.useLightColorMode())
        return image;
    const QColor color = textItemNSColor(model.lightModeTextColor(), model.textItemOpacity());
    const QString key = glyphTintColorKey(model.lightModeTextColor(), model.textItemOpacity());
    auto& entry = tint_.entry(image);
    if (!entry.mask)
        return image;
    // A tint that failed has stored its key but no image, so both are tested and it is tried again
    // on the next call.
    if (entry.colorKey == key && entry.tinted)
        return *entry.tinted;
    const auto made = GlyphTint::tinted(entry, color, image.deviceIndependentSize());
    entry.tinted = made;
    entry.colorKey = key;
    return made.value_or(image);
}

bool CustomIcons::hasTaskbarBackgroundImage()
{
    if (isVerticalLocation(services_.model.taskbarLocation()))
        return false;
    return themeIconImage(u"taskbarBackgroundImage"_s).has_value();
}

void CustomIcons::showError(const QString& message) const
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Custom Icons"_s;
    alert.informativeText = message;
    (void)services_.alerts.presentTaskbarAlert(alert);
}

// Makes the manual pack the active one, copying the current icons into it, so that an edit does
// not change the pack they came from. Saving is left to the callers. Files may get new names on
// the way, which is why the records are rewritten as well.
std::expected<void, QString> CustomIcons::prepareManualIconPack()
{
    if (customAppIconFolder_ == manualPackFolder) {
        customAppIconSourcePack_.reset();
        return {};
    }
    const QString target = iconCacheFolderURL() + u'/' + manualPackFolder;
    if (!QDir().mkpath(target))
        return std::unexpected(u"The folder %1 could not be created."_s.arg(target));
    const QString source = referenceFolder(customAppIconFolder_);
    const auto copyIn = [&](const QString& name) -> std::expected<std::optional<QString>, QString> {
        if (source.isEmpty() || !isPortableIconFileName(name) || !QFileInfo::exists(source + u'/' + name))
            return std::optional<QString>();
        const QString destination = uniqueIconFilePath(name, target);
        if (!QFile::copy(source + u'/' + name, destination))
            return std::unexpected(u"The icon %1 could not be copied."_s.arg(name));
        return std::optional<QString>(QFileInfo(destination).fileName());
    };
    auto records = customAppIcons_;
    for (auto& record : records) {
        const auto copied = copyIn(record.iconName);
        if (!copied)
            return std::unexpected(copied.error());
        // A record without a file keeps its old name, while a theme slot without one is dropped
        // below.
        if (*copied)
            record.iconName = **copied;
    }
    QMap<QString, QString> themes;
    for (auto it = customThemeIcons_.cbegin(); it != customThemeIcons_.cend(); ++it) {
        const auto copied = copyIn(it.value());
        if (!copied)
            return std::unexpected(copied.error());
        if (*copied)
            themes.insert(it.key(), **copied);
    }
    // Members change from here on, after every copy has worked; an error before this leaves the
    // active pack as it was.
    customThemeIcons_ = std::move(themes);
    customAppIcons_ = std::move(records);
    customAppIconFolder_ = manualPackFolder;
    customAppIconSourcePack_.reset();
    return {};
}

std::expected<QString, QString> CustomIcons::writePng(const QImage& image, const QString& fileName)
{
    const QString folder = iconCacheFolderURL() + u'/' + manualPackFolder;
    if (!QDir().mkpath(folder))
        return std::unexpected(u"The folder %1 could not be created."_s.arg(folder));
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QString(); // no PNG data: stop without a message
    const QString path = uniqueIconFilePath(fileName, folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return std::unexpected(file.errorString());
    return QFileInfo(path).fileName();
}

void CustomIcons::setCustomAppIcon(
    const QImage& image, const QString& appName, const std::optional<QString>& bundleIdentifier)
{
    // Has to come first: writePng stores into the manual pack's folder, and the records must name
    // that folder too.
    if (const auto prepared = prepareManualIconPack(); !prepared) {
        showError(prepared.error());
        return;
    }
    const auto written = writePng(image, iconFileNameForApplication(appName));
    if (!written) {
        showError(written.error());
        return;
    }
    if (written->isEmpty())
        return;
    const auto color = bundleIdentifier ? defaultAppColor(services_.model, *bundleIdentifier) : std::nullopt;
    // Older records of the same application, by identifier or by name in any case, get the new
    // icon too; otherwise a lookup could still find the old one through them.
    for (auto it = customAppIcons_.begin(); it != customAppIcons_.end(); ++it) {
        const bool sameBundle = bundleIdentifier && it->bundleIdentifier
            && it->bundleIdentifier->compare(*bundleIdentifier, Qt::CaseInsensitive) == 0;
        if (sameBundle || it.key().compare(appName, Qt::CaseInsensitive) == 0) {
            it->iconName = *written;
            it->colorHex = color;
        }
    }
    customAppIcons_.insert(appName, { appName, *written, color, bundleIdentifier });
    saveCustomAppIcons();
}

void CustomIcons::removeCustomAppIcon(const QString& key)
{
    if (const auto prepared = prepareManualIconPack(); !prepared) {
        showError(prepared.error());
        return;
    }
    // Read before the removal, as the record that holds it goes too. Every record with the same
    // identifier is removed, whatever its name.
    std::optional<QString> bundle;
    if (const auto it = customAppIcons_.constFind(key); it != customAppIcons_.cend() && it->bundleIdentifier)
        bundle = it->bundleIdentifier->toLower();
    customAppIcons_.removeIf([&](const auto& entry) {
        if (entry.key().compare(key, Qt::CaseInsensitive) == 0)
            return true;
        return bundle && entry.value().bundleIdentifier
            && entry.value().bundleIdentifier->toLower() == *bundle;
    });
    saveCustomAppIcons();
}

void CustomIcons::removeCustomThemeIcon(const QString& slot)
{
    if (customThemeIcons_.remove(slot) > 0)
        saveCustomAppIcons();
}

void CustomIcons::setCustomThemeIcon(const QImage& image, const QString& slot)
{
    if (!isSettableThemeSlot(slot))
        return;
    if (const auto prepared = prepareManualIconPack(); !prepared) {
        showError(prepared.error());
        return;
    }
    const auto written = writePng(image, slot + u".png"_s);
    if (!written) {
        showError(written.error());
        return;
    }
    if (written->isEmpty())
        return;
    customThemeIcons_.insert(slot, *written);
    saveCustomAppIcons();
}

void CustomIcons::saveCustomAppIcons()
{
    const auto written = file_.write(currentManifest());
    if (!written) {
        // The edit cannot be kept: say so, then show what the file holds.
        showError(written.error());
        loadCustomAppIcons();
        return;
    }
    // Loading again builds the tables for the edit, and its new number keeps an older background
    // load from putting the former icons back.
    loadCustomAppIcons();
    if (services_.iconsSaved)
        services_.iconsSaved();
}

void CustomIcons::resetCustomAppIcons()
{
    // The file is written with no icons, not deleted, and the images go when the save loads it
    // again. The picture files in the cache folder stay.
    customAppIcons_.clear();
    customAppIconFolder_ = manualPackFolder;
    customAppIconSourcePack_.reset();
    customThemeIcons_.clear();
    saveCustomAppIcons();
}

} // namespace deze::appearance
