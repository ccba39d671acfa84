/*
 * Takes a preset or package file through the whole import: a plain preset is first wrapped into a
 * temporary package, so both kinds go through importCombinedPackage. There the package is unpacked
 * and its preset opened on the pool, the questions are asked on the calling thread, and the chosen
 * items are applied before a copy goes to the library. Work on the pool takes copies of what it
 * needs, and an empty wait result ends the import as a cancel. The working folders are locals
 * whose lifetime has to span every use of the paths inside them.
 */
#include "packages/PackageImport.h"

#include "appearance/IconFileNames.h"
#include "packages/DezePackageInspectAction.h"
#include "packages/IconPackImport.h"
#include "packages/PackageBlacklist.h"
#include "packages/PackageFiles.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/PortableScreening.h"
#include "packages/PresetFilters.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "packages/WorkingFolder.h"
#include "shell/PoolWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// The accessory: two rows 26 high, 8 apart; a first column 100 wide and the second 60 after it.
constexpr int rowHeight = 26;
constexpr int rowSpacing = 8;
// Two rows of 26 and the gap of 8 between them: 26 + 8 + 26 = 60.
constexpr int accessoryHeight = 60;
constexpr int secondColumn = 160;
constexpr QRect firstRowFirst { 0, 0, 100, rowHeight };
constexpr QRect secondRowFirst { 0, rowHeight + rowSpacing, 100, rowHeight };

// Checks kind and size before reading, so an oversized file is refused without loading it. A
// folder counts as missing, since isFile() is false for it.
std::expected<QByteArray, PackageFailure> readSmallFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::unexpected(TransferError::PreferencesFileMissing);
    if (info.size() > limits::packageBytes)
        return std::unexpected(TransferError::InvalidArchive);
    return readPackageFile(path);
}

// A package's preset as the pool opened it, once: its plain property list (for a rebuild) and
// the settings it would apply, what presets never carry already dropped; or why it did not open.
struct ReadPreset {
    // Starts as a success with no settings, so a package without a preset does not look like one
    // that failed to open; whether there is a preset at all is told by Contents::presetFile.
    std::expected<SealedSettings::OpenedSettings, PackageFailure> opened = SealedSettings::OpenedSettings {};
    bool holdsDevControls = false;
    // Keys no preset carries (unknown ones among them), which the kept package need not hold.
    bool holdsKeysKeptOut = false;
};

struct ReadPackage {
    Contents contents;
    ReadPreset preset;
};

// Off the main thread: a large or hostile package costs the pool, not the program's turns.
std::expected<ReadPackage, PackageFailure> readCombinedPackage(
    const QString& package, const QString& folder, const SealPassphrase& passphrase)
{
    // No version question is passed, because this runs on the pool and the question is a modal
    // alert; importCombinedPackage asks it once the read is back.
    auto contents = extractPackage(package, folder);
    if (!contents)
        return std::unexpected(contents.error());
    ReadPackage read { std::move(*contents), {} };
    if (!read.contents.presetFile)
        return read;
    ReadPreset& preset = read.preset;
    auto sealed = readSmallFile(folder + u'/' + *read.contents.presetFile);
    // A preset that cannot be read or opened does not fail the whole read. The reason is kept in
    // `opened`, so the dialog can still be shown; the import stops on it later if the preset is
    // ticked or the package lies outside the library.
    if (!sealed) {
        preset.opened = std::unexpected(sealed.error());
        return read;
    }
    preset.opened = SealedSettings::openWhole(std::move(*sealed), passphrase);
    if (!preset.opened)
        return read;
    QVariantMap& settings = preset.opened->settings;
    // Both flags must be taken before the settings are filtered two lines on: afterwards the
    // excluded keys are gone and holdsKeysKeptOut could not find them. `plain` stays unfiltered,
    // as rebuildScreened does its own screening on it.
    preset.holdsDevControls = containsDevControls(settings);
    preset.holdsKeysKeptOut = std::ranges::any_of(settings.keys(), isKeyExcludedFromPresets);
    settings = portableSettings(PresetSettings::droppingKeysKeptOut(settings));
    return read;
}

// The package written again with its preset screened (what no preset carries, and the DEV controls
// unless they are kept): the preset resealed in place, then every member of `folder` packed into
// `destination`.
std::expected<void, PackageFailure> rebuildScreened(const QByteArray& plain, bool keepingDevControls,
    const QString& folder, const QString& presetPath, const QString& destination,
    const SealPassphrase& passphrase)
{
    const auto without = screenedPresetData(plain, keepingDevControls);
    if (!without)
        return std::unexpected(without.error());
    const auto resealed = SealedSettings::seal(*without, passphrase);
    if (!resealed)
        return std::unexpected(resealed.error());
    // Replaces the preset member inside the unpacked folder, so the packing below picks up the
    // screened one under the same name.
    if (auto ok = writePackageFile(presetPath, *resealed); !ok)
        return std::unexpected(ok.error());
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The Hidden filter lists dot files too, and they are dropped here. Sorting then gives the
    // members an order that does not depend on the file system.
    names.removeIf([](const QString& name) { return name.startsWith(u'.'); });
    std::sort(names.begin(), names.end());
    return writePortablePackage(names, folder, destination, passphrase);
}

} // namespace

// Builds the alert without showing it. The check boxes must be added in the order of presetBox,
// iconPackBox and devControlsBox, since the answer is read back by those indices; the DEV box
// comes last because a package in the library has none.
shell::Alert PackageImport::importDialog(bool hasPreset, bool hasIcons, bool inLibrary,
    DezeDevControlsCheckbox& devControls, std::function<void(shell::AlertWindow&)> inspect)
{
    shell::Alert alert;
    alert.messageText = u"Import Deze Package"_s;
    alert.informativeText
        = u"Choose which items to import. Each uses its existing import and apply options."_s;
    alert.buttons = { u"Import"_s, u"Cancel"_s };

    shell::AlertCheckBox preset { u"Preset"_s, hasPreset, hasPreset };
    preset.frame = firstRowFirst;
    shell::AlertCheckBox icons { u"Icon Pack"_s, hasIcons, hasIcons };
    icons.frame = secondRowFirst;
    alert.checkBoxes = { preset, icons };

    // The button is 140 wide in both layouts: 300 - 160 in the library, 340 - 160 - 40 outside it.
    // Outside, the DEV box takes the upper row of the second column, 180 wide, and pushes the
    // button to the lower row.
    const int width = inLibrary ? 300 : 340;
    shell::AlertAccessoryButton details { u"Inspect Details"_s, {}, std::move(inspect) };
    if (inLibrary) {
        details.frame = QRect(secondColumn, 0, width - secondColumn, rowHeight);
    } else {
        shell::AlertCheckBox dev = devControls.alertCheckBox();
        dev.enabled = hasPreset;
        dev.frame = QRect(secondColumn, 0, width - secondColumn, rowHeight);
        alert.checkBoxes.push_back(std::move(dev));
        details.frame = QRect(secondColumn, rowHeight + rowSpacing, width - secondColumn - 40, rowHeight);
    }
    alert.accessory = shell::AlertAccessory { QSize(width, accessoryHeight), {}, { std::move(details) } };
    return alert;
}

PackageImportResult PackageImport::importTaskbarPreset(const QUrl& file)
{
    const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
    const QString extension = QFileInfo(path).suffix().toLower();
    if (path.isEmpty() || (extension != u"deze"_s && extension != u"qpak"_s))
        return std::unexpected(TransferError::InvalidArchive);
    PresetPackages& packages = services_.packages;

    // A package is confirmed first and has no applier of its own, so its preset goes through
    // applyPresetSettings under the file's base name.
    if (extension == u"qpak"_s)
        return importCombinedPackage(path, true, {}, QFileInfo(path).completeBaseName());

    // A readable preset first, read and opened on the pool: nothing is written or asked for one
    // that is not.
    const auto name = appearance::validatedPackName(QFileInfo(path).completeBaseName());
    // An invalid name is not reported yet but kept as the writer's failure. The pool work looks at
    // it only after the preset has been read and opened, so an unreadable file is reported as such
    // even when its name is bad too.
    std::expected<PresetPackages::PresetPackageWriter, PackageFailure> writer
        = name ? packages.presetPackageWriter(*name) : std::unexpected(PackError::InvalidPackName);
    auto work = WorkingFolder::create(packages.temporaryFolder(), u"preset-import");
    if (!work)
        return std::unexpected(work.error());
    // With an invalid name this path is just ".qpak", but nothing is written to it: the work below
    // returns the writer's failure first.
    const QString package = work->filePath(name.value_or(QString()) + u".qpak"_s);
    std::atomic<bool> cancelled = false;
    const auto wrapped = shell::waitTurning<std::expected<void, PackageFailure>>(
        [path, package, writer = std::move(writer),
            passphrase = packages.passphrase()]() -> std::expected<void, PackageFailure> {
            const auto sealed = readSmallFile(path);
            if (!sealed)
                return std::unexpected(sealed.error());
            // Opened only to prove that the passphrase and the content are good; the sealed bytes
            // themselves go into the package unchanged.
            if (auto opened = SealedSettings::openSettings(*sealed, passphrase); !opened)
                return std::unexpected(opened.error());
            if (!writer)
                return std::unexpected(writer.error());
            return writer->write(*sealed, package);
        },
        cancelled);
    if (!wrapped)
        return std::nullopt;
    if (!*wrapped)
        return std::unexpected(wrapped->error());
    // `name` holds a value here, as an invalid one has already come back as the writer's failure.
    // `work` has to live until this call returns, because the package lies in its folder.
    return importCombinedPackage(package, false, {}, *name);
}

// Runs the import in a fixed order: read, ask, rebuild, apply the preset, install the icons,
// store. An empty result means the user declined or a step did not go through; a failure is for
// the caller to show.
PackageImportResult PackageImport::importCombinedPackage(
    const QString& package, bool confirmFirst, const PresetApplier& apply, const QString& presetName)
{
    PresetPackages& packages = services_.packages;
    shell::Alerts& alerts = services_.alerts;
    if (confirmFirst && !confirmApplyVisualPackage(package, packages.presetsFolder(), alerts))
        return std::nullopt;

    auto unpacked = WorkingFolder::create(packages.temporaryFolder(), u"combined-import");
    if (!unpacked)
        return std::unexpected(unpacked.error());
    const QString folder = unpacked->path();
    std::atomic<bool> cancelled = false;
    auto read = shell::waitTurning<std::expected<ReadPackage, PackageFailure>>(
        [package, folder, passphrase = packages.passphrase()] {
            return readCombinedPackage(package, folder, passphrase);
        },
        cancelled);
    if (!read)
        return std::nullopt;
    if (!*read)
        return std::unexpected(read->error());
    // Needs the unpacked folder, where the pack text with the version lies. Declining here ends as
    // the Cancelled failure, while cancelling the dialog below gives an empty result.
    if (!confirmPackageVersion(folder, VersionQuestion { alerts, services_.runningVersion }))
        return std::unexpected(PackError::Cancelled);
    const Contents& contents = (*read)->contents;
    const bool hasPreset = contents.presetFile.has_value();
    const bool hasIcons = contents.iconManifest.has_value();
    // Both folders are resolved, so a link or another spelling of the presets folder still counts
    // as the library. Such a package gets no DEV box and is not rebuilt.
    const bool inLibrary = resolvedFolderPath(QFileInfo(package).absolutePath())
        == resolvedFolderPath(packages.presetsFolder());
    const QString packageName = QFileInfo(package).completeBaseName();

    // Both helpers are used by reference while the alert is up, so they must outlive
    // presentTaskbarAlert.
    DezeDevControlsCheckbox devControls(DezeDevControlsCheckbox::importTitle, true, hasPreset, alerts);
    DezePackageInspectAction inspectAction(packageName, folder, contents, services_.detailsPresenter,
        PackageDetailsSources { packages.passphrase(), services_.random, services_.renderPreview });
    const shell::Alert dialog = importDialog(hasPreset, hasIcons, inLibrary, devControls,
        [&inspectAction](shell::AlertWindow& window) { inspectAction.inspect(&window); });
    const shell::AlertAnswer answer = alerts.presentTaskbarAlert(dialog, 0.5);
    if (answer.response != shell::alertFirstButton)
        return std::nullopt;
    // An index beyond the answer counts as unticked. A ticked box also needs its item to be in the
    // package, which the two lines below check.
    const auto box = [&](std::size_t i) { return i < answer.checkBoxes.size() && answer.checkBoxes[i]; };
    const bool presetOn = box(presetBox) && hasPreset;
    const bool iconsOn = box(iconPackBox) && hasIcons;
    if (!inLibrary)
        devControls.answered(box(devControlsBox), presetOn);
    if (!presetOn && !iconsOn)
        return std::nullopt;

    // W: the package as it is kept, rebuilt without its DEV controls where they are dropped, and
    // without what no preset carries: a stored package is opened again at every preview.
    QString working = package;
    // Declared outside the block because `working` may point into this folder, which is read again
    // when the package is copied to the library.
    std::optional<WorkingFolder> rebuilt;
    ReadPreset& preset = (*read)->preset;
    // A package from outside is kept even if only its icons are taken, so its preset must open
    // here whether or not it is ticked.
    if (!inLibrary && hasPreset) {
        if (!preset.opened)
            return std::unexpected(preset.opened.error());
        const bool dropsDevControls = preset.holdsDevControls && !devControls.keepsDevControls(true);
        // Either reason is enough for a rebuild. If only excluded keys are present, `keep` is true
        // and the DEV controls stay; if neither applies, `working` remains the original package.
        if (dropsDevControls || preset.holdsKeysKeptOut) {
            auto made = WorkingFolder::create(packages.temporaryFolder(), u"dev-skipped");
            if (!made)
                return std::unexpected(made.error());
            rebuilt.emplace(std::move(*made));
            working = rebuilt->filePath(packageName + u".qpak"_s);
            auto written = shell::waitTurning<std::expected<void, PackageFailure>>(
                [plain = preset.opened->plain, keep = !dropsDevControls, folder,
                    presetPath = folder + u'/' + *contents.presetFile, working,
                    passphrase = packages.passphrase()] {
                    return rebuildScreened(plain, keep, folder, presetPath, working, passphrase);
                },
                cancelled);
            if (!written)
                return std::nullopt;
            if (!*written)
                return std::unexpected(written->error());
            // Only `plain` was screened in the rebuild. The opened settings need the same removal,
            // or the applied preset would still set the DEV controls that the stored package
            // lacks.
            if (dropsDevControls)
                preset.opened->settings.removeIf([](const auto& it) { return isDevControlKey(it.key()); });
        }
    }

    if (presetOn) {
        if (!preset.opened)
            return std::unexpected(preset.opened.error());
        // The caller's applier takes precedence if there is one. A false result means not applied,
        // and the import ends before the icon pack and the library copy.
        const std::expected<bool, PackageFailure> applied = apply
            ? apply(preset.opened->settings)
            : services_.settings.applyPresetSettings(preset.opened->settings, presetName);
        if (!applied)
            return std::unexpected(applied.error());
        if (!*applied)
            return std::nullopt;
    }

    // Only what was accepted is kept: a refused icon pack keeps its package out of the library.
    if (iconsOn && !services_.iconPackImport.importIconPackFile(QUrl::fromLocalFile(package), true, true))
        return std::nullopt;

    // Uses `working`, so the library gets the rebuilt package if there is one, while the icon pack
    // above was installed from the original. An empty destination means there is nothing to copy.
    const auto destination = packages.storedPresetDestination(working, packageName);
    if (!destination)
        return std::unexpected(destination.error());
    if (!*destination)
        return QFileInfo(working).completeBaseName();
    const auto copied = shell::waitTurning<std::expected<void, PackageFailure>>(
        [working, to = **destination] { return copyPackageFile(working, to, PackageAccess::ownerOnly); },
        cancelled);
    if (!copied)
        return std::nullopt;
    if (!*copied)
        return std::unexpected(copied->error());
    // Named after the file that was written, not after the package that came in.
    return QFileInfo(**destination).completeBaseName();
}

} // namespace deze::packages
