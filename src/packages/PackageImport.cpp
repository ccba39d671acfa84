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
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// The accessory: two rows 26 high, 8 apart; a first column 100 wide and the second 60 after it.
constexpr int rowHeight = 26;
constexpr int rowSpacing = 8;
constexpr int accessoryHeight = 60;
constexpr int secondColumn = 160;
constexpr QRect firstRowFirst { 0, 0, 100, rowHeight };
constexpr QRect secondRowFirst { 0, rowHeight + rowSpacing, 100, rowHeight };

std::expected<QByteArray, PackageFailure> readSmallFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::unexpected(TransferError::PreferencesFileMissing);
    if (info.size() > limits::packageBytes)
        return std::unexpected(TransferError::InvalidArchive);
    return readPackageFile(path);
}

} // namespace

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

    if (extension == u"qpak"_s) {
        PresetSettings& settings = services_.settings;
        return importCombinedPackage(
            path, true,
            [&settings, path](
                const QString& presetFile) { return settings.applyPresetFile(presetFile, path); },
            QFileInfo(path).completeBaseName());
    }

    // A readable preset first: nothing is written or asked for one that is not.
    const auto sealed = readSmallFile(path);
    if (!sealed)
        return std::unexpected(sealed.error());
    if (auto opened = SealedSettings::openSettings(*sealed, packages.passphrase()); !opened)
        return std::unexpected(opened.error());
    const auto name = appearance::validatedPackName(QFileInfo(path).completeBaseName());
    if (!name)
        return std::unexpected(PackError::InvalidPackName);
    auto work = WorkingFolder::create(packages.temporaryFolder(), u"preset-import");
    if (!work)
        return std::unexpected(work.error());
    const auto again = readSmallFile(path);
    if (!again)
        return std::unexpected(again.error());
    const QString package = work->filePath(*name + u".qpak"_s);
    if (auto written = packages.writePresetPackage(*name, *again, package); !written)
        return std::unexpected(written.error());
    return importCombinedPackage(package, false, {}, *name);
}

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
    const auto contents
        = extractPackage(package, folder, VersionQuestion { alerts, services_.runningVersion });
    if (!contents)
        return std::unexpected(contents.error());
    const bool hasPreset = contents->presetFile.has_value();
    const bool hasIcons = contents->iconManifest.has_value();
    const bool inLibrary = resolvedFolderPath(QFileInfo(package).absolutePath())
        == resolvedFolderPath(packages.presetsFolder());
    const QString packageName = QFileInfo(package).completeBaseName();

    DezeDevControlsCheckbox devControls(DezeDevControlsCheckbox::importTitle, true, hasPreset, alerts);
    DezePackageInspectAction inspectAction(packageName, folder, *contents, services_.detailsPresenter,
        PackageDetailsSources { packages.passphrase(), services_.random, services_.renderPreview });
    const shell::Alert dialog = importDialog(hasPreset, hasIcons, inLibrary, devControls,
        [&inspectAction](shell::AlertWindow& window) { inspectAction.inspect(&window); });
    const shell::AlertAnswer answer = alerts.presentTaskbarAlert(dialog, 0.5);
    if (answer.response != shell::alertFirstButton)
        return std::nullopt;
    const auto box = [&](std::size_t i) { return i < answer.checkBoxes.size() && answer.checkBoxes[i]; };
    const bool presetOn = box(presetBox) && hasPreset;
    const bool iconsOn = box(iconPackBox) && hasIcons;
    if (!inLibrary)
        devControls.answered(box(devControlsBox), presetOn);
    if (!presetOn && !iconsOn)
        return std::nullopt;

    // W: the package as it is kept, rebuilt without its DEV controls where they are dropped.
    QString working = package;
    std::optional<WorkingFolder> rebuilt;
    const QString presetPath = hasPreset ? folder + u'/' + *contents->presetFile : QString();
    if (!inLibrary && hasPreset) {
        const auto sealed = readSmallFile(presetPath);
        if (!sealed)
            return std::unexpected(sealed.error());
        const auto plain = SealedSettings::open(*sealed, packages.passphrase());
        if (!plain)
            return std::unexpected(plain.error());
        const auto parsed = platform::PropertyList::parse(*plain);
        const bool holdsDevControls
            = parsed && parsed->typeId() == QMetaType::QVariantMap && containsDevControls(parsed->toMap());
        if (holdsDevControls && !devControls.keepsDevControls(true)) {
            const auto without = removingDevControls(*plain);
            if (!without)
                return std::unexpected(without.error());
            const auto resealed = SealedSettings::seal(*without, packages.passphrase());
            if (!resealed)
                return std::unexpected(resealed.error());
            if (auto ok = writePackageFile(presetPath, *resealed); !ok)
                return std::unexpected(ok.error());
            auto made = WorkingFolder::create(packages.temporaryFolder(), u"dev-skipped");
            if (!made)
                return std::unexpected(made.error());
            rebuilt.emplace(std::move(*made));
            QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
            names.removeIf([](const QString& name) { return name.startsWith(u'.'); });
            std::sort(names.begin(), names.end());
            working = rebuilt->filePath(packageName + u".qpak"_s);
            if (auto ok = writePortablePackage(names, folder, working, packages.passphrase()); !ok)
                return std::unexpected(ok.error());
        }
    }

    if (presetOn) {
        std::expected<bool, PackageFailure> applied = false;
        if (apply) {
            applied = apply(presetPath);
        } else {
            const auto sealed = readSmallFile(presetPath);
            if (!sealed)
                return std::unexpected(sealed.error());
            const auto settings = SealedSettings::openSettings(*sealed, packages.passphrase());
            if (!settings)
                return std::unexpected(settings.error());
            applied = services_.settings.applyPresetSettings(
                portableSettings(PresetSettings::droppingKeysKeptOut(*settings)), presetName);
        }
        if (!applied)
            return std::unexpected(applied.error());
        if (!*applied)
            return std::nullopt;
    }

    // Only what was accepted is kept: a refused icon pack keeps its package out of the library.
    if (iconsOn && !services_.iconPackImport.importIconPackFile(QUrl::fromLocalFile(package), true, true))
        return std::nullopt;

    const auto stored = packages.storePresetPackage(working, packageName);
    if (!stored)
        return std::unexpected(stored.error());
    return *stored;
}

} // namespace deze::packages
