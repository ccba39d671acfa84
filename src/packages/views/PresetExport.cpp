/*
 * Runs the dialog that packs the current taskbar settings, the current icon pack or both into one
 * .qpak file. exportTaskbarPreset makes the controls with prompt, shows them through alert and
 * reads the answer back by position, so the order in which alert pushes its boxes and the indexes
 * read afterwards must change together. The package is built in a working folder first, then
 * stored among the presets or copied to the place chosen in a save panel. A cancel and a failure
 * both end as an empty optional, but only a failure goes to reportTransferFailure.
 */
#include "packages/views/PresetExport.h"

#include "appearance/IconFileNames.h"
#include "model/AppModel.h"
#include "packages/PackageBlacklist.h"
#include "packages/PresetFilters.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "packages/WorkingFolder.h"
#include "platform/PropertyList.h"
#include "shell/FileDialogs.h"

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// The accessory's frames, from the top left of its 360 × 112 area.
constexpr QSize accessorySize { 360, 112 };
constexpr QRect nameFrame { 0, 4, 360, 24 };
// Shares one row with the DEV box: 0 to 190 here and 190 to 360 there fill the whole width, so
// widening one means narrowing the other.
constexpr QRect presetsFrame { 0, 44, 190, 24 };
constexpr QRect devControlsFrame { 190, 44, 170, 24 };
constexpr QRect iconsFrame { 0, 80, 360, 24 };

} // namespace

DezePackageNamePrompt PresetExport::prompt(const QString& suggestedName, bool intoPresetsFolder) const
{
    shell::AlertAccessoryField field;
    field.kind = shell::AlertAccessoryField::Kind::Text;
    field.frame = nameFrame;
    field.placeholder = u"Package name"_s;
    // An empty suggestion becomes "My Preset", so the field does not open blank.
    field.text = suggestedName.isEmpty() ? defaultName : suggestedName;
    shell::AlertCheckBox presets { u"Export taskbar presets"_s, true, true };
    presets.frame = presetsFrame;
    // The first flag is set whatever the icons are when the package goes into the presets folder;
    // otherwise it depends on there being an icon pack to export.
    shell::AlertCheckBox icons { u"Include Icon Pack"_s,
        intoPresetsFolder || services_.packages.hasExportableIconPack(), true };
    icons.frame = iconsFrame;
    return DezePackageNamePrompt { .view = shell::AlertAccessory { accessorySize, { field } },
        .field = field,
        .icons = icons,
        .presets = presets,
        .devControls
        = DezeDevControlsCheckbox(DezeDevControlsCheckbox::exportTitle, false, true, services_.alerts),
        .devControlsAvailable = !intoPresetsFolder };
}

shell::Alert PresetExport::alert(DezePackageNamePrompt& prompt)
{
    shell::Alert alert;
    alert.messageText = u"Export Taskbar Preset"_s;
    alert.informativeText = u"Choose a name and package contents."_s;
    alert.buttons = { u"Continue"_s, u"Cancel"_s };
    alert.accessory = prompt.view;
    alert.checkBoxes.push_back(prompt.presets);
    if (prompt.devControlsAvailable) {
        // The DEV box gets its frame here because it is made from devControls on demand, while
        // prompt has already placed the other two.
        shell::AlertCheckBox dev = prompt.devControls.alertCheckBox(0);
        dev.frame = devControlsFrame;
        alert.checkBoxes.push_back(std::move(dev));
    }
    alert.checkBoxes.push_back(prompt.icons);
    return alert;
}

std::optional<QString> PresetExport::exportTaskbarPreset(const QString& suggestedName, bool intoPresetsFolder)
{
    DezePackageNamePrompt controls = prompt(suggestedName, intoPresetsFolder);
    const shell::AlertAnswer answer = services_.alerts.presentTaskbarAlert(alert(controls), 0.5);
    if (answer.response != shell::alertFirstButton)
        return std::nullopt;
    // The accessory holds a single text field, so the typed name is value 0.
    const auto name = appearance::validatedPackName(answer.accessoryValues.value(0));
    if (!name) {
        reportTransferFailure(PackError::InvalidPackName, services_.alerts);
        return std::nullopt;
    }
    // A box missing from the answer reads as not ticked instead of being read past the end.
    const auto box = [&](std::size_t i) { return i < answer.checkBoxes.size() && answer.checkBoxes[i]; };
    const bool presetsOn = box(0);
    // With the DEV box shown the order is presets 0, DEV 1, icons 2; without it the icons box
    // moves up to 1.
    const bool iconsOn = box(controls.devControlsAvailable ? 2 : 1);
    if (controls.devControlsAvailable)
        controls.devControls.answered(box(1), presetsOn);
    if (!presetsOn && !iconsOn)
        return std::nullopt;

    PresetPackages& packages = services_.packages;
    // Three outcomes leave this lambda: a name for a written package, an empty string for a cancel
    // in the save step, and an error for the user to see.
    const auto written = [&]() -> std::expected<QString, PackageFailure> {
        auto work = WorkingFolder::create(packages.temporaryFolder(), u"current-export");
        if (!work)
            return std::unexpected(work.error());
        const QString package = work->filePath(*name + u".qpak"_s);
        if (presetsOn) {
            auto preferences = services_.settings.currentPresetPreferences();
            if (!preferences)
                return std::unexpected(TransferError::InvalidPreferences);
            if (!intoPresetsFolder) {
                // Parsed only to look for DEV controls. keepsDevControls stands last in the
                // condition so that it is asked only when the settings contain some.
                const auto parsed = platform::PropertyList::parse(*preferences);
                if (parsed && parsed->typeId() == QMetaType::QVariantMap
                    && containsDevControls(parsed->toMap()) && !controls.devControls.keepsDevControls(true)) {
                    auto without = removingDevControls(*preferences);
                    if (!without)
                        return std::unexpected(without.error());
                    preferences = *without;
                }
            }
            // Sealing has to follow the removal, or the sealed copy would still carry the DEV
            // controls.
            const auto sealed = SealedSettings::seal(*preferences, packages.passphrase());
            if (!sealed)
                return std::unexpected(sealed.error());
            if (iconsOn) {
                if (auto ok = packages.saveCombinedPackage(*name, *sealed, package, true); !ok)
                    return std::unexpected(ok.error());
            } else if (auto ok = packages.writePresetPackage(*name, *sealed, package); !ok) {
                return std::unexpected(ok.error());
            }
        } else if (auto ok = packages.saveCombinedPackage(*name, std::nullopt, package, true); !ok) {
            return std::unexpected(ok.error());
        }

        // Returns the result of storing, not the typed name, and needs no save panel.
        if (intoPresetsFolder)
            return packages.storePresetPackage(package, *name);
        shell::SavePanel panel;
        panel.title = u"Export Deze Preset"_s;
        panel.suggestedName = qpakFileName(*name);
        panel.nameFilters = { u"Deze packages (*.qpak)"_s };
        const auto chosen = services_.fileDialogs.chooseSaveFile(panel);
        if (!chosen || chosen->isEmpty())
            return QString();
        // No destination counts as a cancel: the empty string ends the export without a failure
        // alert here.
        const auto destination = correctedQPAKSaveURL(*chosen, services_.alerts);
        if (!destination)
            return QString();
        if (auto ok = copyPackageFile(package, *destination); !ok)
            return std::unexpected(ok.error());
        return *name;
    }();
    if (!written) {
        reportTransferFailure(written.error(), services_.alerts);
        return std::nullopt;
    }
    if (written->isEmpty())
        return std::nullopt;
    return *written;
}

} // namespace deze::packages
