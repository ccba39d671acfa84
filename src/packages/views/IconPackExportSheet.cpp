/*
 * Runs an icon pack export from the question to the written file. `prompt` describes the controls
 * as data, `alert` places them in an alert, and `present` shows it, reads the answers by position,
 * asks for a destination and writes the package. Cancelling the alert or the save dialog returns
 * false without a message, while a refused name or a failed write is reported first. True is
 * returned only once the package has been written.
 */
#include "packages/views/IconPackExportSheet.h"

#include "appearance/IconFileNames.h"
#include "packages/PackageBlacklist.h"
#include "packages/PresetFilters.h"
#include "packages/PresetPackages.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "platform/PropertyList.h"
#include "shell/FileDialogs.h"

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// The accessory's frames, from the top left of its 360 × 112 area.
constexpr QSize accessorySize { 360, 112 };
constexpr QRect nameFrame { 0, 4, 360, 24 };
// Shares its row with the DEV controls box: 190 and 170 together fill the width of 360.
constexpr QRect presetsFrame { 0, 44, 190, 24 };
constexpr QRect devControlsFrame { 190, 44, 170, 24 };
constexpr QRect iconsFrame { 0, 80, 360, 24 };

} // namespace

DezePackageNamePrompt IconPackExportSheet::prompt() const
{
    shell::AlertAccessoryField field;
    field.kind = shell::AlertAccessoryField::Kind::Text;
    field.frame = nameFrame;
    field.placeholder = u"Package name"_s;
    field.text = defaultName;
    shell::AlertCheckBox presets { u"Export taskbar presets"_s, false, true };
    presets.frame = presetsFrame;
    // The icon pack always goes in: the box only says so.
    shell::AlertCheckBox icons { u"Include Icon Pack"_s, true, false };
    icons.frame = iconsFrame;
    return DezePackageNamePrompt { .view = shell::AlertAccessory { accessorySize, { field } },
        .field = field,
        .icons = icons,
        .presets = presets,
        .devControls
        = DezeDevControlsCheckbox(DezeDevControlsCheckbox::exportTitle, false, false, services_.alerts),
        .devControlsAvailable = true };
}

shell::Alert IconPackExportSheet::alert(DezePackageNamePrompt& prompt)
{
    shell::Alert alert;
    alert.messageText = u"Export Icon Pack"_s;
    alert.informativeText = u"Choose a name and package contents."_s;
    alert.buttons = { u"Continue"_s, u"Cancel"_s };
    alert.accessory = prompt.view;
    // The order fixes the positions that `present` reads: 0 is the presets box, 1 the DEV
    // controls. The icon pack box comes last, and its answer is not read.
    alert.checkBoxes.push_back(prompt.presets);
    shell::AlertCheckBox dev = prompt.devControls.alertCheckBox(0);
    dev.frame = devControlsFrame;
    alert.checkBoxes.push_back(std::move(dev));
    alert.checkBoxes.push_back(prompt.icons);
    return alert;
}

bool IconPackExportSheet::present()
{
    DezePackageNamePrompt controls = prompt();
    const shell::AlertAnswer answer = services_.alerts.presentTaskbarAlert(alert(controls), 0.5);
    if (answer.response != shell::alertFirstButton)
        return false;
    // From here on the validated name is used, for the suggested file name as well as for the
    // package, not the text as typed.
    const auto name = appearance::validatedPackName(answer.accessoryValues.value(0));
    if (!name) {
        reportTransferFailure(PackError::InvalidPackName, services_.alerts);
        return false;
    }
    // An answer that holds fewer boxes than expected counts the absent ones as unchecked.
    const auto box = [&](std::size_t i) { return i < answer.checkBoxes.size() && answer.checkBoxes[i]; };
    const bool presetsOn = box(0);
    // Has to run before `keepsDevControls` is asked below, since the same object takes the answers
    // here and decides there.
    controls.devControls.answered(box(1), presetsOn);

    shell::SavePanel panel;
    panel.title = u"Export Deze Icon Pack"_s;
    panel.suggestedName = qpakFileName(*name);
    panel.nameFilters = { u"Deze packages (*.qpak)"_s };
    const auto chosen = services_.fileDialogs.chooseSaveFile(panel);
    if (!chosen || chosen->isEmpty())
        return false;
    // The package goes to the URL returned here, which may differ from the one the user chose.
    const auto destination = correctedQPAKSaveURL(*chosen, services_.alerts);
    if (!destination)
        return false;

    PresetPackages& packages = services_.packages;
    // A function called on the spot, so each failure inside can return early and all of them are
    // reported at one place below.
    const auto written = [&]() -> std::expected<QString, PackageFailure> {
        // Without presets the current settings are neither read nor sealed, and the package is
        // saved with no settings.
        if (!presetsOn)
            return packages.saveCombinedPackage(*name, std::nullopt, *destination, false);
        auto preferences = services_.settings.currentPresetPreferences();
        if (!preferences)
            return std::unexpected(TransferError::InvalidPreferences);
        // Settings that do not read as a dictionary go on as they are; the sealing screens them.
        const auto parsed = platform::PropertyList::parse(*preferences);
        // The order of the conditions matters: `keepsDevControls` is reached only when the
        // settings do contain DEV controls, and they are removed only when it answers no.
        if (parsed && parsed->typeId() == QMetaType::QVariantMap && containsDevControls(parsed->toMap())
            && !controls.devControls.keepsDevControls(true)) {
            auto without = removingDevControls(*preferences);
            if (!without)
                return std::unexpected(without.error());
            preferences = *without;
        }
        // Sealing comes after the removal, because the sealed data is what goes into the package.
        const auto sealed = SealedSettings::seal(*preferences, packages.passphrase());
        if (!sealed)
            return std::unexpected(sealed.error());
        return packages.saveCombinedPackage(*name, *sealed, *destination, false);
    }();
    if (!written) {
        reportTransferFailure(written.error(), services_.alerts);
        return false;
    }
    return true;
}

} // namespace deze::packages
