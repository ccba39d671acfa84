/*
 * Exports, installs, applies and removes icon packs, each kept as a folder in the icon cache that
 * holds its images and a manifest named after the folder. Installing unpacks into a work folder,
 * checks the manifest and image headers there, and renames the folder into place. Applying copies
 * the pack's images into the one active folder, writes the active manifest and then takes over the
 * pack's colours or appearance switches. Work folders share a name prefix, so whatever a crash or
 * a quit leaves behind can be restored or deleted at the next start. Copying, unpacking and
 * decoding run on a pool while the caller waits with progress shown; renames of the active icons
 * belong to that same step.
 */
#include "appearance/IconPacks.h"

#include "appearance/AppColorsHost.h"
#include "appearance/AppearanceLog.h"
#include "appearance/CustomAppIconsFile.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconImages.h"
#include "appearance/IconPackArchive.h"
#include "appearance/TaskbarHighlights.h"
#include "model/AppModel.h"
#include "model/SettingNormalisers.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/OutsideFiles.h"
#include "shell/Alerts.h"
#include "shell/PoolWait.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <vector>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {

const QString packNameMessage
    = u"Use a pack name of up to 64 letters, digits, spaces, underscores, or hyphens."_s;
// The folder that holds the active icons, whichever pack they came from. It sits among the
// installed packs, so listing, applying and removing each have to leave this name out.
const QString manualPack = u"custom_icons"_s;
// cleanUpWorkFolders finds leftovers by this start alone: a new kind of work folder has to begin
// with it too, or it would stay in the cache.
const QString workPrefix = u".qpak-"_s;
const QString importPrefix = u".qpak-import-"_s;
const QString replacedPrefix = u".qpak-replaced-"_s;
const QString activePrefix = u".qpak-active-"_s;
const QString backupPrefix = u".qpak-backup-"_s;

std::unexpected<IconPackError> fail(QString message)
{
    return std::unexpected(IconPackError::invalid(std::move(message)));
}

// QString's own `<` compares UTF-16 units, which puts U+1F600 (stored as D83D DE00) before U+FF21.
// Comparing as UTF-32 puts FF21 first, by code point.
bool codePointLess(const QString& a, const QString& b)
{
    return a.toStdU32String() < b.toStdU32String();
}

// QFileInfo::exists follows links and answers false for a dangling one. The second test makes such
// a link count as taking up the name.
bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Best effort: the result is dropped, so a caller that must know whether the folder went calls
// removeRecursively itself.
void removeFolder(const QString& path)
{
    // A link is removed itself; removeRecursively never follows one.
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    else
        QDir(path).removeRecursively();
}

bool renameFolder(const QString& from, const QString& to)
{
    return QDir().rename(from, to);
}

// QSaveFile writes to a temporary file and puts it in place at commit, so a failure at any of the
// three steps leaves a file already at `path` as it was.
std::expected<void, IconPackError> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(u"%1 could not be written: %2"_s.arg(QFileInfo(path).fileName(), file.errorString()));
    return {};
}

// Only a regular file lying directly in the folder is copied: a link could pull in a file from
// anywhere.
std::expected<void, IconPackError> copyPackImage(
    const QString& sourceFolder, const QString& name, const QString& destinationFolder)
{
    // isFile follows links and would accept one that points at a regular file, so the link test is
    // needed beside it.
    const QFileInfo source(sourceFolder + u'/' + name);
    if (!isPortableIconFileName(name) || source.isSymLink() || !source.isFile())
        return fail(u"The image %1 is not a file of its icon pack."_s.arg(name));
    // QFile::copy refuses to overwrite. Callers therefore copy each name once, into a folder of
    // their own.
    if (!QFile::copy(source.filePath(), destinationFolder + u'/' + name))
        return fail(u"The image %1 could not be copied."_s.arg(name));
    return {};
}

// Empty both for a file that cannot be read and for bytes that do not decode; `why` is filled in
// the first case only.
std::optional<CustomAppIconManifest> readManifestFile(const QString& path, QString* why = nullptr)
{
    const auto contents = platform::readOutsideFile(path, platform::OutsideFileKind::iconManifest);
    if (!contents) {
        if (why)
            *why = platform::message(contents.error());
        return std::nullopt;
    }
    return decodeCustomAppIconManifest(contents->bytes);
}

// A pack's image as the header tells it: no pixel is decoded until the pack is used.
bool looksUsable(const QString& path)
{
    return checkIconImageFile(path, platform::FileLinks::refuse).has_value();
}

// The manifest with the name it had inside the package, which need not match the name the pack is
// installed under.
struct UnpackedPack {
    QString manifestName;
    CustomAppIconManifest manifest;
};

// Unpacks and checks a pack in `staging`, off the main thread: every image it names is looked at
// by its header only. `checked` counts the images for the progress.
std::expected<UnpackedPack, IconPackError> unpackPack(IconPackArchive& archive, const QString& package,
    const QString& staging, const std::atomic<bool>& cancelled, std::atomic<int>& checked,
    std::atomic<int>& toCheck)
{
    // The version question is left out here because this runs on the pool; installIconPack puts it
    // through confirmVersion once the files are unpacked.
    const auto contents = archive.extractPackage(package, staging, false);
    if (!contents)
        return fail(contents.error());
    if (!contents->iconManifest)
        return fail(u"This package contains a preset only. Use Import Preset to import it."_s);
    const QString manifestName = *contents->iconManifest;
    const auto bytes
        = platform::readOutsideFile(staging + u'/' + manifestName, platform::OutsideFileKind::iconManifest);
    if (!bytes)
        return fail(platform::message(bytes.error()));
    const auto decoded = decodeCustomAppIconManifest(bytes->bytes);
    // A manifest with colours alone is still worth installing: it is empty only when applications,
    // theme icons and the colour table are all missing.
    const bool empty = decoded && decoded->applications.isEmpty()
        && decoded->themeIcons.value_or(QMap<QString, QString>()).isEmpty() && !decoded->applicationColors;
    if (!decoded || empty)
        return fail(u"The icon-pack JSON is invalid or empty."_s);
    // A set, so that the total agrees with `checked`, which counts files and not mentions: ten
    // applications sharing two images give a total of 2.
    QSet<QString> named;
    for (const auto& record : decoded->applications)
        named.insert(record.iconName);
    for (const QString& file : decoded->themeIcons.value_or(QMap<QString, QString>()))
        named.insert(file);
    toCheck.store(int(named.size()));
    // Names are compared with the folder's real listing, case included. On a file system that
    // ignores case, "Mail.png" would otherwise be found for "mail.png" here and be missing where
    // case counts.
    const QStringList listed
        = QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Remembers the verdict per file, so an image shared by several entries is opened and counted
    // once.
    QHash<QString, bool> looked;
    const auto usable = [&](const QString& file) {
        if (!isPortableIconFileName(file) || !listed.contains(file))
            return false;
        auto it = looked.constFind(file);
        if (it == looked.cend()) {
            it = looked.insert(file, looksUsable(staging + u'/' + file));
            ++checked;
        }
        return *it;
    };
    for (auto it = decoded->applications.cbegin(); it != decoded->applications.cend(); ++it) {
        // Asked before each entry, so a cancel takes effect after at most one more image. The
        // empty text with the flag set marks a stop rather than a failure with something to tell.
        if (cancelled.load())
            return std::unexpected(IconPackError { {}, true });
        // The map key and the name inside the record have to agree; applyIconPack makes the same
        // demand of an installed pack.
        if (it.key() != it->appName || !usable(it->iconName))
            return fail(u"Missing or invalid icon for "_s + it.key() + u'.');
    }
    for (const QString& file : decoded->themeIcons.value_or(QMap<QString, QString>())) {
        if (cancelled.load())
            return std::unexpected(IconPackError { {}, true });
        if (!usable(file))
            return fail(u"Missing or invalid theme icon: "_s + file + u'.');
    }
    return UnpackedPack { manifestName, *decoded };
}

} // namespace

const QString& IconPacks::packNameRule()
{
    return packNameMessage;
}

IconPacks::IconPacks(Services services) : services_(std::move(services))
{ }

QString IconPacks::iconCacheFolder() const
{
    return services_.customIcons.iconCacheFolderURL();
}

// Makes up a path only; the caller creates the folder or renames something to it. It lies in the
// icon cache itself, beside the packs, so that moving a folder into place is a rename within one
// directory and not a copy.
QString IconPacks::workFolder(const QString& prefix) const
{
    return iconCacheFolder() + u'/' + prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString IconPacks::ownBundleOrEmpty() const
{
    return services_.ownBundleIdentifier.value_or(QString());
}

// The keys are sorted on a copy, so the text does not depend on the order they are handed over in.
// The time is written in UTC.
QByteArray IconPacks::packText(const QString& version, const QDateTime& exported,
    const QString& packageFileName, int imageCount, const QStringList& applicationKeys)
{
    QStringList keys = applicationKeys;
    std::sort(keys.begin(), keys.end(), codePointLess);
    QString text = u"Deze Icon Pack\n"_s;
    text += u"Deze version: "_s + (version.isEmpty() ? u"Unknown"_s : version) + u'\n';
    text += u"Exported: "_s + exported.toUTC().toString(Qt::ISODate) + u'\n';
    text += u"Package: "_s + packageFileName + u'\n';
    text += u"Images included: "_s + QString::number(imageCount) + u'\n';
    text += u"Applications:\n"_s;
    text += keys.join(u'\n') + u'\n';
    text += u"Website: "_s + website + u'\n';
    return text.toUtf8();
}

// Builds the pack as a folder in the icon cache first and packs that folder into `destination`.
// After a success the folder stays, so the exported pack is also an installed one.
std::expected<void, IconPackError> IconPacks::exportIconPack(
    const QString& requested, const QString& destination, bool allowEmpty)
{
    const auto valid = validatedPackName(requested);
    if (!valid)
        return fail(packNameMessage);
    const QString name = *valid;
    const CustomIcons& icons = services_.customIcons;
    if (!allowEmpty && icons.customAppIcons().isEmpty() && icons.customThemeIcons().isEmpty())
        return fail(u"Assign at least one custom icon before exporting a pack."_s);
    const QString packFolder = iconCacheFolder() + u'/' + name;
    // Has to come before mkpath, which also succeeds on a folder that is already there: the
    // clean-up at the end deletes this folder on failure and would take an earlier pack with it.
    if (exists(packFolder))
        return fail(u"An icon pack named "_s + name + u" already exists. Choose a different name."_s);
    if (!services_.archive)
        return fail(u"Packages cannot be written in this build."_s);
    if (!QDir().mkpath(packFolder))
        return fail(u"The folder %1 could not be created."_s.arg(packFolder));

    // Run on the spot, so that every early return inside passes through the one clean-up below it.
    const auto written = [&]() -> std::expected<void, IconPackError> {
        const QString source = iconCacheFolder() + u'/' + icons.customAppIconFolder();
        const AppModel& model = services_.model;
        QMap<QString, CustomAppIconRecord> applications;
        QStringList images;
        // Copies a file the first time it is named and notes it in `images`. An image used by an
        // application and by the theme is thus copied, counted and packed once.
        const auto copyIn = [&](const QString& file) -> std::expected<void, IconPackError> {
            if (!images.contains(file)) {
                if (!exists(packFolder + u'/' + file))
                    if (auto copied = copyPackImage(source, file, packFolder); !copied)
                        return copied;
                images.append(file);
            }
            return {};
        };
        for (auto it = icons.customAppIcons().cbegin(); it != icons.customAppIcons().cend(); ++it) {
            CustomAppIconRecord record = *it;
            if (!isPortableIconFileName(record.iconName))
                return fail(u"Invalid image filename for "_s + it.key() + u'.');
            if (auto copied = copyIn(record.iconName); !copied)
                return copied;
            // A record without an identifier borrows it from the first running application of the
            // same name; with none running it stays without.
            std::optional<QString> bundle = record.bundleIdentifier;
            if (!bundle)
                for (const RunningAppItem& task : model.runningApps())
                    if (task.appName == it.key()) {
                        bundle = task.bundleIdentifier;
                        break;
                    }
            // With an identifier known, the colour comes from the current default colours, and a
            // stored one is cleared where the table has none. Without an identifier the record
            // keeps the colour it had.
            if (bundle) {
                record.bundleIdentifier = bundle;
                const auto colour = model.defaultAppColors().constFind(*bundle);
                record.colorHex
                    = colour != model.defaultAppColors().cend() ? std::optional(*colour) : std::nullopt;
            }
            applications.insert(it.key(), record);
        }
        for (const QString& file : icons.customThemeIcons()) {
            if (!isPortableIconFileName(file))
                return fail(u"Invalid theme image filename."_s);
            if (auto copied = copyIn(file); !copied)
                return copied;
        }
        CustomAppIconManifest manifest;
        manifest.folder = name;
        manifest.applications = applications;
        // The whole colour table goes along, not just the colours of applications with an icon.
        // applyPackColors prefers this table to the colours in the records.
        manifest.applicationColors = model.defaultAppColors();
        if (!icons.customThemeIcons().isEmpty())
            manifest.themeIcons = icons.customThemeIcons();
        manifest.colorAppearance = currentColorAppearance(model);
        // Folder name plus suffix is where installedIconPackNames and applyIconPack look for the
        // manifest; under another name the pack would not be listed.
        const QString manifestName = name + manifestSuffix;
        if (auto ok = writeWhole(packFolder + u'/' + manifestName, encodeCustomAppIconManifest(manifest));
            !ok)
            return ok;
        const QByteArray text = packText(services_.version, services_.clock.wallNow(),
            QFileInfo(destination).fileName(), int(images.size()), applications.keys());
        if (auto ok = writeWhole(packFolder + u'/' + packTextFileName, text); !ok)
            return ok;
        std::sort(images.begin(), images.end(), codePointLess);
        QStringList members = images;
        // These two count towards the 512 names writePortablePackage takes, which leaves room for
        // 510 images.
        members << manifestName << packTextFileName;
        if (auto packed = services_.archive->writePortablePackage(members, packFolder, destination); !packed)
            return fail(packed.error());
        return {};
    }();
    if (!written)
        removeFolder(packFolder);
    return written;
}

// A pack is installed when a real folder holds a manifest of its own name: "Blue" needs the file
// "Blue" plus the suffix inside it. Links are passed over.
QStringList IconPacks::installedIconPackNames() const
{
    QStringList names;
    const QDir cache(iconCacheFolder());
    for (const QFileInfo& info :
        cache.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = info.fileName();
        // The comparison drops both a name the rule refuses (an empty optional equals no string)
        // and one it would change, since looking the changed name up again would miss this folder.
        if (name == manualPack || validatedPackName(name) != name)
            continue;
        if (info.isSymLink() || !info.isDir())
            continue;
        if (QFileInfo(info.filePath() + u'/' + name + manifestSuffix).isFile())
            names.append(name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(),
        [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

// The pack is named after the package file, not after anything inside it: "Blue.qpak" installs as
// "Blue" even if its manifest has another name. The installed pack is touched only after the new
// one is unpacked, checked and rewritten in a work folder.
std::expected<QString, IconPackError> IconPacks::installIconPack(
    const QString& package, bool checkVersion, const IconPackConflictHandler& conflictHandler)
{
    const auto valid = validatedPackName(QFileInfo(package).completeBaseName());
    if (!valid)
        return fail(packNameMessage);
    const QString name = *valid;
    if (!services_.archive)
        return fail(u"Packages cannot be read in this build."_s);
    const QString staging = workFolder(importPrefix);
    if (!QDir().mkpath(staging))
        return fail(u"The folder %1 could not be created."_s.arg(staging));

    // Tells a quit from the other failures, so that the clean-up at the end can be left out for
    // it.
    bool interrupted = false;
    const auto installed = [&]() -> std::expected<QString, IconPackError> {
        // Unpacked and checked on the pool: a pack of hundreds of large images holds nothing up.
        IconPackArchive& archive = *services_.archive;
        // Shared between the pool's work and the progress callback, hence atomic.
        std::atomic<bool> cancelled = false;
        std::atomic<int> checked = 0;
        std::atomic<int> toCheck = 0;
        qCInfo(lcAppearance).noquote() << "icon pack" << name << "installing";
        const auto progress = showProgress(u"Importing Icon Pack"_s);
        const auto unpacked = shell::waitTurning<std::expected<UnpackedPack, IconPackError>>(
            [&] { return unpackPack(archive, package, staging, cancelled, checked, toCheck); }, cancelled,
            [&] {
                if (!progress)
                    return;
                const int total = toCheck.load();
                // The total stays 0 until the manifest has been read, so zero stands for
                // unpacking; a pack with colours alone never leaves it.
                if (total == 0)
                    progress->setProgress(0, 0, u"Unpacking %1…"_s.arg(name));
                else
                    progress->setProgress(
                        checked.load(), total, u"Checking images: %1 of %2"_s.arg(checked.load()).arg(total));
            });
        // Two layers of result: an empty outer one means the wait ended because the program quits,
        // while an error in the inner one means the pack was refused or the work was cancelled.
        if (!unpacked) {
            qCInfo(lcAppearance).noquote() << "icon pack" << name << "not installed: the program quits";
            interrupted = true;
            return std::unexpected(IconPackError { {}, true });
        }
        if (!*unpacked)
            return std::unexpected(unpacked->error());
        qCInfo(lcAppearance).noquote()
            << "icon pack" << name << "unpacked," << checked.load() << "images checked";
        // Asked after the unpacking and back on the calling thread, before anything installed is
        // touched.
        if (checkVersion)
            if (auto confirmed = archive.confirmVersion(staging); !confirmed)
                return fail(confirmed.error());
        const QString manifestName = (*unpacked)->manifestName;
        const CustomAppIconManifest* decoded = &(*unpacked)->manifest;

        const QString destination = iconCacheFolder() + u'/' + name;
        const bool replacing = exists(destination);
        if (replacing) {
            // The caller's handler comes first, then the general question. With neither, the
            // answer is cancel, so an installed pack is not replaced unasked.
            const auto choice = conflictHandler ? conflictHandler(name)
                : services_.confirmOverwrite    ? services_.confirmOverwrite(name)
                                                : IconPackConflictChoice::cancel;
            if (choice == IconPackConflictChoice::useInstalled) {
                // This way out counts as a success, and the clean-up below runs for failures only,
                // so the unpacked copy has to go here.
                removeFolder(staging);
                return name;
            }
            if (choice == IconPackConflictChoice::cancel)
                return std::unexpected(IconPackError { {}, true });
        }
        // The manifest is written anew to fit its place: it carries the pack's final name and no
        // source pack, whatever the package said.
        CustomAppIconManifest manifest = resolveOwnBundleIconEntries(*decoded, services_.ownBundleIdentifier);
        manifest.folder = name;
        manifest.sourcePack.reset();
        const QString ownName = name + manifestSuffix;
        if (auto ok = writeWhole(staging + u'/' + ownName, encodeCustomAppIconManifest(manifest)); !ok)
            return std::unexpected(ok.error());
        // The manifest under its old name goes, leaving one in the folder. cleanUpWorkFolders
        // reads a set-aside pack's name from its manifest files, so a second one could send it to
        // the wrong place.
        if (manifestName != ownName && !QFile::remove(staging + u'/' + manifestName))
            return fail(u"%1 could not be renamed."_s.arg(manifestName));

        QString aside;
        if (replacing) {
            // The old pack moves aside under a prefix that cleanUpWorkFolders knows. If the
            // program dies between this rename and the next, the next clean-up finds the place
            // empty and moves the pack back.
            aside = workFolder(replacedPrefix);
            if (!renameFolder(destination, aside))
                return fail(u"The installed icon pack %1 could not be moved aside."_s.arg(name));
        }
        if (!renameFolder(staging, destination)) {
            // The place is empty at this point, so the old pack can go straight back.
            if (!aside.isEmpty())
                renameFolder(aside, destination);
            return fail(u"The icon pack %1 could not be moved into place."_s.arg(name));
        }
        // The new pack is in place: an old copy that will not go is tidied at the next start.
        if (!aside.isEmpty() && !QDir(aside).removeRecursively())
            qCWarning(lcAppearance).noquote() << "the replaced icon pack" << aside << "was not removed";
        return name;
    }();
    // A quit does not wait for hundreds of files to go: the next start clears the work folder.
    if (!installed && !interrupted)
        removeFolder(staging);
    return installed;
}

namespace {

// What making a pack the active one does to the disk, off the main thread.
struct Placing {
    // Where the images come from. For the empty manifest of a removal this is the active folder
    // itself, but `files` is then empty and nothing is read from it.
    QString packFolder;
    // Each name once: the copy refuses a file that is already there.
    QStringList files;
    QString active; // the new folder the images are copied into
    QString custom; // where it goes
    QString backup; // where the icons it replaces wait until it is in
    CustomAppIconsFile file;
    CustomAppIconManifest written;
};

// `read` is filled only when `placed` holds a success.
struct Activation {
    std::expected<void, IconPackError> placed;
    CustomIcons::ReadIcons read;
};

// The images copied into a new folder, which then replaces the active icons with one rename and
// the manifest is written; undone on any failure. A cancel stops the copies only (the next
// start clears the work folder): once the active icons move, the step runs to its end.
std::expected<void, IconPackError> placeActiveIcons(
    const Placing& placing, const std::atomic<bool>& cancelled, std::atomic<int>& copied)
{
    // Needed even with no images to copy: the empty folder is what replaces the active icons when
    // a pack is removed.
    if (!QDir().mkpath(placing.active))
        return fail(u"The folder %1 could not be created."_s.arg(placing.active));
    for (const QString& file : placing.files) {
        if (cancelled.load())
            return std::unexpected(IconPackError { {}, true });
        if (auto done = copyPackImage(placing.packFolder, file, placing.active); !done) {
            removeFolder(placing.active);
            return done;
        }
        ++copied;
    }
    const bool replacing = exists(placing.custom);
    if (replacing && !renameFolder(placing.custom, placing.backup)) {
        removeFolder(placing.active);
        return fail(u"The active icons could not be moved aside."_s);
    }
    std::expected<void, IconPackError> result;
    // The order matters: the images are in place before the manifest that names them is written,
    // and the backup is kept until both have succeeded.
    if (!renameFolder(placing.active, placing.custom))
        result = fail(u"The icons could not be moved into place."_s);
    else if (auto ok = placing.file.write(placing.written); !ok)
        result = fail(ok.error());
    if (result) {
        if (replacing)
            removeFolder(placing.backup);
        return result;
    }
    // Undoes either failure. If the rename failed there is nothing at `custom` to remove; if the
    // manifest failed, the new images lie there and must make way for the backup. A backup that
    // cannot be moved back keeps its prefix and is restored by cleanUpWorkFolders.
    removeFolder(placing.custom);
    if (replacing)
        renameFolder(placing.backup, placing.custom);
    // Still there only when its own rename failed; otherwise it has already become `custom`.
    removeFolder(placing.active);
    return result;
}

} // namespace

// Makes the images of the pack in `manifest.folder` the active icons, or clears them when the
// manifest is empty. Colours are not handled here; applyIconPack sees to those afterwards.
std::expected<void, IconPackError> IconPacks::activateIconPack(
    const CustomAppIconManifest& manifest, const std::optional<QString>& sourcePack)
{
    CustomIcons& icons = services_.customIcons;
    // Asked before any folder is moved, since the step ends with writing this file.
    if (icons.file().isReadOnly())
        return fail(CustomAppIconsFile::readOnlyMessage);
    Placing placing { .packFolder = iconCacheFolder() + u'/' + manifest.folder,
        .files = {},
        .active = workFolder(activePrefix),
        .custom = iconCacheFolder() + u'/' + manualPack,
        .backup = workFolder(backupPrefix),
        .file = icons.file(),
        .written = {} };
    for (const auto& record : manifest.applications)
        if (!placing.files.contains(record.iconName))
            placing.files.append(record.iconName);
    for (const QString& file : manifest.themeIcons.value_or(QMap<QString, QString>()))
        if (!placing.files.contains(file))
            placing.files.append(file);
    // The written manifest points at the active folder, where the copies now lie, and keeps the
    // pack's name as its source. removeInstalledIconPack uses that name to tell whether the pack
    // is in use.
    placing.written.folder = manualPack;
    placing.written.applications = manifest.applications;
    placing.written.sourcePack = sourcePack;
    placing.written.themeIcons = manifest.themeIcons;

    std::atomic<bool> cancelled = false;
    std::atomic<int> copied = 0;
    std::atomic<int> decoded = 0;
    std::atomic<int> toDecode = 0;
    const int copies = int(placing.files.size());
    // Read once, so that the size the icons are decoded at and the size handed over with them at
    // the end are the same.
    const int side = icons.iconSide();
    const QString cache = iconCacheFolder();
    // A pack without images (the empty one a removal leaves) has nothing to show progress of.
    const auto progress = copies > 0 ? showProgress(u"Applying Icon Pack"_s) : nullptr;
    auto activation = shell::waitTurning<Activation>(
        [&] {
            // Decoding starts only after the placement has succeeded, and works from the manifest
            // that was just written.
            Activation done { placeActiveIcons(placing, cancelled, copied), {} };
            if (done.placed)
                done.read
                    = CustomIcons::decodeIcons(placing.written, cache, side, cancelled, &decoded, &toDecode);
            return done;
        },
        cancelled,
        [&] {
            if (!progress)
                return;
            // The copying text stays until the decoder has announced its total: with 30 of 30
            // copied and a total of 0 it still says "Copying images: 30 of 30".
            if (copied.load() < copies || toDecode.load() == 0)
                progress->setProgress(
                    copied.load(), copies, u"Copying images: %1 of %2"_s.arg(copied.load()).arg(copies));
            else
                progress->setProgress(decoded.load(), toDecode.load(),
                    u"Reading images: %1 of %2"_s.arg(decoded.load()).arg(toDecode.load()));
        });
    // The stored icons are the old ones or the pack's whole: a quit while the images are read
    // leaves the pack in place for the next start.
    if (!activation) {
        qCInfo(lcAppearance) << "the active icons were not read: the program quits";
        return std::unexpected(IconPackError { {}, true });
    }
    if (!activation->placed)
        return std::unexpected(activation->placed.error());
    icons.takeReadIcons(std::move(activation->read), side);
    return {};
}

std::unique_ptr<shell::WorkProgress> IconPacks::showProgress(const QString& title) const
{
    return services_.alerts ? services_.alerts->showProgress(title) : nullptr;
}

void IconPacks::refreshAfterIconsChanged()
{
    services_.host.reloadApplicationIcons();
    services_.model.announceChange();
    services_.host.reapplyTaskbarState();
}

// Checks the whole manifest and the header of each image before activateIconPack changes anything,
// so a damaged pack leaves the active icons alone. The copy `working` is adjusted and applied,
// while `decoded` stays as read from disk for the questions asked later.
std::expected<void, IconPackError> IconPacks::applyIconPack(const QString& requested, bool applyColors)
{
    const auto valid = validatedPackName(requested);
    if (!valid)
        return fail(packNameMessage);
    const QString name = *valid;
    // The active folder is where a pack's images are copied to, so it cannot serve as the pack
    // they come from.
    if (name == manualPack)
        return fail(u"Use Change Icon to start editing the manual icon pack."_s);
    const QString manifestPath = iconCacheFolder() + u'/' + name + u'/' + name + manifestSuffix;
    const auto decoded = readManifestFile(manifestPath);
    if (!decoded)
        return fail(u"Could not read the installed icon pack."_s);
    CustomAppIconManifest working = *decoded;
    working.folder = name;
    working.sourcePack.reset();
    working = resolveOwnBundleIconEntries(std::move(working), services_.ownBundleIdentifier);
    // Looked at by their headers: the images are decoded once, at the size drawn, when the pack is
    // made the active one.
    const QString packFolder = iconCacheFolder() + u'/' + name;
    QStringList files;
    for (auto it = working.applications.cbegin(); it != working.applications.cend(); ++it) {
        if (it.key().isEmpty() || it.key() != it->appName)
            return fail(u"The icon pack has missing or unreadable image files."_s);
        files.append(it->iconName);
    }
    files += working.themeIcons.value_or(QMap<QString, QString>()).values();
    // Applications may share an image with each other or with the theme; one look at its header is
    // enough.
    files.removeDuplicates();
    for (const QString& file : files)
        if (!isPortableIconFileName(file) || !looksUsable(packFolder + u'/' + file))
            return fail(u"The icon pack has missing or unreadable image files."_s);
    if (auto activated = activateIconPack(working, name); !activated)
        return activated;

    const auto isWildcard
        = [](const QString& id) { return id.compare(familyWildcard, Qt::CaseInsensitive) == 0; };
    // Asked of the manifest as it was read, because `working` has been through
    // resolveOwnBundleIconEntries. If the wildcard occurs in a record or among the colour keys,
    // the installed file is replaced by the working copy, and only after the activation has
    // succeeded.
    bool mentionsWildcard = std::any_of(decoded->applications.cbegin(), decoded->applications.cend(),
        [&](const CustomAppIconRecord& r) { return r.bundleIdentifier && isWildcard(*r.bundleIdentifier); });
    if (decoded->applicationColors) {
        const QStringList keys = decoded->applicationColors->keys();
        mentionsWildcard = mentionsWildcard || std::any_of(keys.cbegin(), keys.cend(), isWildcard);
    }
    if (mentionsWildcard)
        if (auto ok = writeWhole(manifestPath, encodeCustomAppIconManifest(working)); !ok)
            return ok;

    AppModel& model = services_.model;
    if (applyColors) {
        // With colours wanted, the pack's appearance and colour table are both taken over.
        // Otherwise the default colours stay, and just the switches below are set, each only if
        // the pack names it.
        applyPackColors(working, *decoded);
    } else if (const auto& appearance = decoded->colorAppearance) {
        if (appearance->swapLayers)
            model.set(setting::swapHighlightAndAppColorLayers, *appearance->swapLayers);
        if (appearance->useTaskbarImageOnStartMenu)
            model.set(setting::useTaskbarImageOnStartMenu, *appearance->useTaskbarImageOnStartMenu);
        if (appearance->startMenuSwapLayers)
            model.set(setting::startMenuSwapLayers, *appearance->startMenuSwapLayers);
        model.saveAllSettings();
        if (appearance->startImageGrayscale)
            model.set(setting::startImageGrayscale, *appearance->startImageGrayscale);
    }
    refreshAfterIconsChanged();
    return {};
}

void IconPacks::applyPackColors(const CustomAppIconManifest& working, const CustomAppIconManifest& decoded)
{
    AppModel& model = services_.model;
    if (decoded.colorAppearance)
        applyColorAppearance(model, *decoded.colorAppearance);
    StringSet changed;
    StringMap colors = model.defaultAppColors();
    // A table replaces the old one outright, so old and new keys both count as changed: with A and
    // B before and a table of B and C, the result holds B and C, and A, B and C are changed. A
    // value that does not normalise is left out, but its key is still counted.
    if (working.applicationColors) {
        for (auto it = colors.cbegin(); it != colors.cend(); ++it)
            changed.insert(it.key());
        colors.clear();
        for (auto it = working.applicationColors->cbegin(); it != working.applicationColors->cend(); ++it) {
            changed.insert(it.key());
            if (const auto normal = normalizedCustomColor(it.value()))
                colors.insert(it.key(), *normal);
        }
    } else {
        // Without a table the records are merged in: one with a valid colour sets it, one without
        // removes the entry, and applications the pack does not mention keep theirs.
        for (auto it = working.applications.cbegin(); it != working.applications.cend(); ++it) {
            std::optional<QString> key = it->bundleIdentifier;
            if (!key)
                for (const RunningAppItem& task : model.runningApps())
                    if (task.appName == it.key()) {
                        key = task.bundleIdentifier;
                        break;
                    }
            // With no identifier in the record and no running application of that name, there is
            // no key to store a colour under.
            if (!key)
                continue;
            changed.insert(*key);
            const auto normal = it->colorHex ? normalizedCustomColor(*it->colorHex) : std::nullopt;
            if (normal)
                colors.insert(*key, *normal);
            else
                colors.remove(*key);
        }
    }
    model.set(setting::defaultAppColors, colors);
    model.persist(SettingId::defaultAppColors);
    (void)model.defaultsDomain().setValue(u"didSeedDefaultAppColors"_s, true);

    const auto isChanged
        = [&](const std::optional<QString>& bundle) { return bundle && changed.contains(*bundle); };
    // The ids whose live colours may still come from the old table. Clearing them below keeps an
    // old colour from outlasting the new defaults.
    StringSet affected;
    for (const RunningAppItem& task : model.runningApps())
        if (isChanged(task.bundleIdentifier)) {
            // A task is known under two ids here, its own and one made from its process: process
            // 412 gives "auto:412".
            affected.insert(task.id);
            affected.insert(u"auto:"_s + QString::number(task.processIdentifier));
        }
    for (const RunningAppGroup& group : services_.host.automaticGroups())
        if (std::any_of(group.windows.cbegin(), group.windows.cend(),
                [&](const RunningAppItem& w) { return isChanged(w.bundleIdentifier); }))
            affected.insert(group.id);
    for (const ManagedWorkspaceTask& workspace : model.managedWorkspaceTasks())
        if (!workspace.isDesktopSpace && !workspace.name.contains(u" + "_s)
            && isChanged(services_.host.workspaceApplicationBundleIdentifier(workspace)))
            affected.insert(u"workspace:"_s + workspace.id);
    model.modify(state::manualLiveColorIDs, [&](StringSet& ids) { ids.subtract(affected); });
    model.modify(state::liveTabColors, [&](StringMap& live) {
        for (const QString& id : affected)
            live.remove(id);
    });
    // Each workspace has a table of its own, so the ids are taken out of all of them.
    model.modify(state::workspaceTemporaryColorTables, [&](ColorTables& tables) {
        for (StringMap& table : tables)
            for (const QString& id : affected)
                table.remove(id);
    });
    // Comes last, when the new defaults are stored and the old live colours of the affected ids
    // are gone.
    services_.host.refreshLiveTabColors();
}

std::expected<void, IconPackError> IconPacks::removeInstalledIconPack(const QString& requested)
{
    const auto valid = validatedPackName(requested);
    if (!valid)
        return fail(packNameMessage);
    const QString name = *valid;
    // Being in the list also means a real folder and not a link, which matters because the folder
    // is deleted with all its contents below.
    if (name == manualPack || !installedIconPackNames().contains(name))
        return fail(u"Select an installed icon package to remove."_s);
    const CustomIcons& icons = services_.customIcons;
    // The active manifest names the pack it came from; where it names none, its own folder is
    // compared instead.
    const QString active = icons.customAppIconSourcePack().value_or(icons.customAppIconFolder());
    if (active == name) {
        // A pack in use is first replaced by an empty one. If that fails, the pack itself is still
        // whole, and the active icons never refer to a pack already deleted.
        CustomAppIconManifest empty;
        empty.folder = manualPack;
        if (auto activated = activateIconPack(empty, std::nullopt); !activated)
            return activated;
        refreshAfterIconsChanged();
    }
    if (!QDir(iconCacheFolder() + u'/' + name).removeRecursively())
        return fail(u"The icon pack %1 could not be deleted."_s.arg(name));
    return {};
}

// Takes every work folder in the cache, those of a running install or activation included, so it
// must not run while either is under way.
void IconPacks::cleanUpWorkFolders()
{
    const QDir cache(iconCacheFolder());
    for (const QFileInfo& info :
        cache.entryInfoList({ workPrefix + u'*' }, QDir::AllEntries | QDir::Hidden | QDir::System)) {
        const QString name = info.fileName();
        // Where the folder would go back to. It stays empty for links and for unfinished imports
        // and copies, which are simply deleted.
        QString home;
        if (!info.isSymLink() && info.isDir()) {
            if (name.startsWith(backupPrefix)) {
                // A backup holds the active icons from before an activation, so it belongs in the
                // active folder.
                home = manualPack;
            } else if (name.startsWith(replacedPrefix)) {
                // The work folder's own name holds just a prefix and a UUID, so the pack's name is
                // recovered from its manifest: taking the suffix off the file name leaves "Blue"
                // for the pack "Blue".
                for (const QString& file :
                    QDir(info.filePath()).entryList({ u"*"_s + manifestSuffix }, QDir::Files)) {
                    const QString pack = file.chopped(manifestSuffix.size());
                    if (validatedPackName(pack) == pack && pack != manualPack)
                        home = pack;
                }
            }
        }
        // The only copy of a pack goes back to its place; what another copy replaced goes.
        if (!home.isEmpty() && !exists(cache.filePath(home))
            && renameFolder(info.filePath(), cache.filePath(home)))
            continue;
        removeFolder(info.filePath());
    }
}

} // namespace deze::appearance
