/*
 * Builds packages in working folders and copies the finished file to its destination or into the
 * presets library. An upgrade snapshot runs the whole path: the current settings are sealed,
 * joined with the exported icon pack, and the result is stored under a free name. Preset-only
 * packages go through a writer that holds copies of all it needs, which lets its write run apart
 * from the services. Failures travel back as PackageFailure values, and the code that moves a
 * user's folder aside puts it back on the failing paths too.
 */
#include "packages/PresetPackages.h"

#include "appearance/CustomIcons.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/PackageFiles.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/PresetSettings.h"
#include "packages/PresetsFolder.h"
#include "packages/SealedSettings.h"
#include "packages/WorkingFolder.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/Alerts.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// Counted in UTF-16 units over the stem and its number, without the ".qpak".
constexpr qsizetype longestPackName = 64;

QString withoutQpakExtensions(QString name)
{
    // Only a run at the very end goes: "a.qpak.QPAK" becomes "a", while "a.qpak.txt" stays as it
    // is.
    static const QRegularExpression trailing(u"(\\.qpak)+$"_s, QRegularExpression::CaseInsensitiveOption);
    return name.remove(trailing);
}

} // namespace

std::expected<void, PackageFailure> copyPackageFile(
    const QString& package, const QString& destination, PackageAccess access)
{
    // The source is in memory before the destination is touched, so an unreadable package leaves
    // an existing destination alone.
    auto bytes = readPackageFile(package);
    if (!bytes)
        return std::unexpected(bytes.error());
    return writePackageFile(destination, *bytes, access);
}

QString qpakFileName(const QString& name)
{
    return withoutQpakExtensions(name) + u".qpak"_s;
}

std::optional<QString> correctedQPAKSaveURL(const QString& chosen, shell::Alerts& alerts)
{
    const QString corrected = withoutQpakExtensions(chosen) + u".qpak"_s;
    // The comparison is on cleaned path text and minds case: "x.QPAK" differs from "x.qpak" and
    // goes on to the check for an existing file, while a doubled slash makes no difference.
    if (QDir::cleanPath(corrected) == QDir::cleanPath(chosen))
        return corrected;
    if (QFileInfo::exists(corrected)) {
        shell::Alert alert;
        alert.style = shell::AlertStyle::Warning;
        alert.messageText = u"Replace existing .QPAK file?"_s;
        alert.informativeText = u"The corrected filename "_s + QFileInfo(corrected).fileName()
            + u" already exists. Replace it?"_s;
        alert.buttons = { u"Replace"_s, u"Cancel"_s };
        if (!alerts.confirm(alert))
            return std::nullopt;
    }
    return corrected;
}

QByteArray presetPackText(const QString& name, const QString& version, const QDateTime& exported)
{
    // The time is given in UTC, so the text does not depend on the machine's time zone. The last
    // line ends in a newline like the others.
    const QString text = u"Deze Taskbar Preset\nName: "_s + name + u"\nDeze version: "_s + version
        + u"\nExported: "_s + exported.toUTC().toString(Qt::ISODate) + u"\nWebsite: "_s
        + PresetPackages::website + u'\n';
    return text.toUtf8();
}

QString upgradeSnapshotName(const QDateTime& moment)
{
    // The C locale keeps the digits plain whatever the user's language. The time has hyphens
    // because Windows allows no colon in file names. The name is 27 characters long, 8 for
    // "Upgrade " and 19 for the moment, well within the 64 of a numbered name.
    return u"Upgrade "_s + QLocale::c().toString(moment.toLocalTime(), u"yyyy-MM-dd HH-mm-ss"_s);
}

QString PresetPackages::presetsFolder() const
{
    return taskbarPresetsFolder(services_.paths);
}

QString PresetPackages::temporaryFolder() const
{
    return services_.paths.temporary();
}

SealPassphrase PresetPackages::passphrase() const
{
    return SealPassphrase(services_.model.presetSealPassphrase());
}

QString PresetPackages::runningVersion() const
{
    return services_.version.isEmpty() ? u"Unknown"_s : services_.version;
}

bool PresetPackages::hasExportableIconPack() const
{
    const auto& icons = services_.customIcons;
    // The flag is true as soon as either the app icons or the theme icons hold an entry.
    return icons.file().hasSavedCustomIcons(
        !icons.customAppIcons().isEmpty() || !icons.customThemeIcons().isEmpty());
}

std::expected<QString, PackageFailure> PresetPackages::saveCombinedPackage(const QString& requested,
    const std::optional<QByteArray>& sealedPreset, const QString& destination, bool allowEmpty)
{
    const auto valid = appearance::validatedPackName(requested);
    if (!valid)
        return std::unexpected(PackError::InvalidPackName);
    // From here on the validated form is used, not the requested one: it names both the pack and
    // the staging folder.
    const QString name = *valid;
    if (name == reservedPackName)
        return std::unexpected(PackageFailure::system(
            u"Choose a different package name; custom_icons is reserved for active icons."_s));
    auto work = WorkingFolder::create(temporaryFolder(), u"combined-save");
    if (!work)
        return std::unexpected(work.error());

    // The icon-pack export stages the pack in the icon cache under its name and refuses a name
    // that is taken: a user's folder of that name is parked for the time of the call.
    const QString cache = services_.iconPacks.iconCacheFolder();
    const QString staging = cache + u'/' + name;
    const QString parked = cache + u"/.qpak-save-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // exists() follows links and is false for one whose target is gone, so a dangling link needs
    // the second test.
    const bool hadFolder = QFileInfo::exists(staging) || QFileInfo(staging).isSymLink();
    if (hadFolder && !QDir().rename(staging, parked))
        return std::unexpected(
            PackageFailure::system(u"The folder %1 could not be moved out of the way."_s.arg(staging)));

    // A lambda, so that each early return inside it still passes through the clean-up below. A
    // plain return from the method would leave the user's folder parked.
    const auto written = [&]() -> std::expected<void, PackageFailure> {
        const QString pack = work->filePath(name + u".qpak"_s);
        if (auto exported = services_.iconPacks.exportIconPack(name, pack, allowEmpty); !exported)
            return std::unexpected(PackageFailure::system(exported.error().message));
        QString result = pack;
        if (sealedPreset) {
            const QString contentsFolder = work->filePath(u"contents"_s);
            const auto contents = extractPackage(
                pack, contentsFolder, VersionQuestion { services_.alerts, runningVersion() });
            if (!contents)
                return std::unexpected(contents.error());
            if (!contents->iconManifest)
                return std::unexpected(PackageFailure::system(
                    u"This package contains a preset only. Use Import Preset to import it."_s));
            if (auto ok = writePackageFile(contentsFolder + u'/' + presetMemberName, *sealedPreset); !ok)
                return ok;
            // Listed after the preset was written, so the preset is among the members. Only files
            // directly in the folder are taken, hidden and system ones included.
            QStringList members = QDir(contentsFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
            std::ranges::sort(members);
            result = work->filePath(u"combined.qpak"_s);
            if (auto ok = writePortablePackage(members, contentsFolder, result, passphrase()); !ok)
                return ok;
        }
        // The destination is written last, from a finished package, so a failure in the steps
        // above never reaches it.
        return copyPackageFile(result, destination);
    }();

    // The first call clears a staging folder, the second a file or link of that name; either does
    // nothing when there is none. The name must be free before the parked folder can be renamed
    // back to it.
    QDir(staging).removeRecursively();
    QFile::remove(staging);
    if (hadFolder)
        QDir().rename(parked, staging);
    if (!written)
        return std::unexpected(written.error());
    return destination;
}

std::expected<void, PackageFailure> PresetPackages::writePresetPackage(
    const QString& requested, const QByteArray& sealedPreset, const QString& destination)
{
    const auto writer = presetPackageWriter(requested);
    if (!writer)
        return std::unexpected(writer.error());
    return writer->write(sealedPreset, destination);
}

std::expected<PresetPackages::PresetPackageWriter, PackageFailure> PresetPackages::presetPackageWriter(
    const QString& requested) const
{
    const auto name = appearance::validatedPackName(requested);
    if (!name)
        return std::unexpected(PackError::InvalidPackName);
    // Everything is copied into the writer by value, so write() needs neither the model nor the
    // clock. The "Exported" time is therefore the moment the writer was made, even if the write
    // comes later.
    return PresetPackageWriter { temporaryFolder(),
        presetPackText(*name, runningVersion(), services_.clock.wallNow()), passphrase() };
}

std::expected<void, PackageFailure> PresetPackages::PresetPackageWriter::write(
    const QByteArray& sealedPreset, const QString& destination) const
{
    auto work = WorkingFolder::create(temporaryFolder, u"preset-export");
    if (!work)
        return std::unexpected(work.error());
    if (auto ok = writePackageFile(work->filePath(presetMemberName), sealedPreset); !ok)
        return ok;
    if (auto ok = writePackageFile(work->filePath(packTextName), packText); !ok)
        return ok;
    // The members are named outright instead of listed from the folder, which fixes both their
    // number and their order.
    return writePortablePackage({ presetMemberName, packTextName }, work->path(), destination, passphrase);
}

std::expected<QString, PackageFailure> PresetPackages::storePresetPackage(
    const QString& package, const QString& name)
{
    const auto destination = storedPresetDestination(package, name);
    if (!destination)
        return std::unexpected(destination.error());
    // The outer value is the expected, the inner one the optional. An empty optional means the
    // package already lies in the library: nothing is copied, and the given name is ignored in
    // favour of the package's own.
    if (!*destination)
        return QFileInfo(package).completeBaseName();
    if (auto ok = copyPackageFile(package, **destination, PackageAccess::ownerOnly); !ok)
        return std::unexpected(ok.error());
    // Read back from the destination, since the name may have gained a number on the way.
    return QFileInfo(**destination).completeBaseName();
}

std::expected<std::optional<QString>, PackageFailure> PresetPackages::storedPresetDestination(
    const QString& package, const QString& name)
{
    const QString folder = presetsFolder();
    // The package's direct parent is compared, so one in a subfolder of the library still counts
    // as outside and gets copied.
    if (resolvedFolderPath(QFileInfo(package).absolutePath()) == resolvedFolderPath(folder))
        return std::nullopt;
    if (!QDir().mkpath(folder))
        return std::unexpected(PackageFailure::system(u"The folder %1 could not be created."_s.arg(folder)));
    return uniqueSavedPresetURL(name);
}

// Tries the plain name first, then numbers from 2 upwards until nothing, not even a dangling link,
// has that name. Nothing is created, so a second call before the copy gets the same answer.
QString PresetPackages::uniqueSavedPresetURL(const QString& name) const
{
    const QString folder = presetsFolder() + u'/';
    QString candidate = folder + name + u".qpak"_s;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n) {
        const QString suffix = u' ' + QString::number(n);
        // The stem is shortened to make room for the number: " 2" leaves 62 characters, " 10"
        // leaves 61. The plain first candidate is not cut.
        const QString stem = name.left(std::max<qsizetype>(1, longestPackName - suffix.size()));
        candidate = folder + stem + suffix + u".qpak"_s;
    }
    return candidate;
}

QStringList PresetPackages::savedPresetPackages() const
{
    QStringList names;
    const QDir folder(presetsFolder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        // completeBaseName() drops only the last extension, so "My.Set.qpak" is listed as
        // "My.Set".
        if (entry.suffix().toLower() == "qpak"_L1 && entry.isFile() && !entry.fileName().startsWith(u'.'))
            names.append(entry.completeBaseName());
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::sort(names, [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

std::expected<QString, PackageFailure> PresetPackages::exportUpgradeSnapshot(const QDateTime& moment)
{
    const QString name = upgradeSnapshotName(moment);
    auto work = WorkingFolder::create(temporaryFolder(), u"upgrade-export");
    if (!work)
        return std::unexpected(work.error());
    const auto preferences = services_.presetSettings.currentPresetPreferences();
    if (!preferences)
        return std::unexpected(TransferError::InvalidPreferences);
    const auto sealed = SealedSettings::seal(*preferences, passphrase());
    if (!sealed)
        return std::unexpected(sealed.error());
    const QString package = work->filePath(name + u".qpak"_s);
    // Built in the working folder first, so the library receives the package only once it is
    // complete. The final true is allowEmpty, handed through to the icon-pack export.
    if (auto ok = saveCombinedPackage(name, *sealed, package, true); !ok)
        return std::unexpected(ok.error());
    const auto stored = storePresetPackage(package, name);
    if (!stored)
        return std::unexpected(stored.error());
    // The path is rebuilt from the stored name, which carries a number if the upgrade name was
    // taken.
    return presetsFolder() + u'/' + *stored + u".qpak"_s;
}

} // namespace deze::packages
