/*
 * Holds what the chooser window shows: the two selections, the package list and the pane. A pick
 * or a finished action updates the selections, builds a whole new pane for a preset, a package or
 * the current settings, and notifies the listener, which reads the state back. Picking in one list
 * clears the other, so at most one choice stands. respond() carries out the action behind a dialog
 * code and tells the chooser whether to run the window again.
 */
#include "settings/presets/views/PresetChooserModel.h"

#include "appearance/CustomIcons.h"
#include "install/presets/PresetDescriptionText.h"
#include "model/AppModel.h"
#include "packages/PackageImportCommands.h"
#include "packages/PresetPackages.h"
#include "packages/views/PresetExport.h"
#include "settings/presets/ApplicationPresetApplier.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetPackageOperations.h"
#include "settings/presets/SettingsLines.h"
#include "settings/presets/views/ApplicationPresetsChooser.h"

#include <QUrl>

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

// No listener is attached yet, so both notifications go nowhere; the dialog draws itself once it
// has attached.
PresetChooserModel::PresetChooserModel(ApplicationPresetsChooser& chooser) : chooser_(chooser)
{
    reloadSavedPresetPackages(std::nullopt);
    showCurrentSettings();
}

QStringList PresetChooserModel::presetItems()
{
    QStringList items { chooserSelectItem };
    for (const QStringList& group : builtInPresetGroups()) {
        // An empty entry goes before each group and becomes a separator: groups {A, B} and {C}
        // give the select item, "", A, B, "", C.
        items.append(QString());
        items += group;
    }
    return items;
}

void PresetChooserModel::presetSelectionChanged(const std::optional<QString>& name)
{
    presetSelection_ = name.value_or(chooserSelectItem);
    // Only a real choice clears the package; going back to the select item leaves the other list
    // alone.
    if (isChoice(presetSelection_))
        packageSelection_ = chooserSelectItem;
    showPresetProposal(presetSelection_);
}

void PresetChooserModel::packageSelectionChanged(const std::optional<QString>& title)
{
    packageSelection_ = title.value_or(chooserSelectItem);
    if (isChoice(packageSelection_)) {
        presetSelection_ = chooserSelectItem;
        showPackageProposal(packageSelection_);
        return;
    }
    // With the package unselected, the pane falls back to the preset selection, and to the current
    // settings when that is no choice either.
    showPresetProposal(presetSelection_);
}

void PresetChooserModel::reloadSavedPresetPackages(const std::optional<QString>& select)
{
    packageItems_ = { chooserSelectItem };
    const QStringList saved = chooser_.services().packages.savedPresetPackages();
    if (!saved.isEmpty()) {
        packageItems_.append(QString());
        packageItems_ += saved;
    }
    // The wanted name is kept only if the fresh list holds it; a name that is gone or was never
    // saved falls back to the select item. The pane is not touched here, so callers wanting
    // another one set it afterwards.
    packageSelection_
        = select && isChoice(*select) && packageItems_.contains(*select) ? *select : chooserSelectItem;
    changed();
}

void PresetChooserModel::showPresetProposal(const std::optional<QString>& name)
{
    if (!name || !isChoice(*name)) {
        showCurrentSettings();
        return;
    }
    const auto& services = chooser_.services();
    const QStringList lines = services.catalogue.presetChangeLines(*name);
    // Stays null when there is no embedded picture, which the dialog passes on as no background.
    QImage background;
    if (services.embeddedPreviewImage && (*name == u"Sleek Classy"_s || *name == u"Sleek Classic Original"_s))
        background = services.embeddedPreviewImage(*name).value_or(QImage());
    pane_ = PresetChooserPane {
        .kind = PresetChooserPane::Kind::builtInPreset,
        .caption = u"Proposed Settings"_s,
        .savePresetEnabled = false,
        .description = install::presets::presetDescriptionWithSentence(
            PresetCatalogue::presetDescription(*name), install::presets::presetAnimationSentence(*name, lines)),
        .lines = lines,
        .presetName = *name,
        .background = background,
    };
    changed();
}

void PresetChooserModel::showCurrentSettings()
{
    auto& services = chooser_.services();
    pane_ = PresetChooserPane {
        .kind = PresetChooserPane::Kind::currentSettings,
        .caption = u"Current Settings"_s,
        .savePresetEnabled = true,
        .description = u"Current Deze settings. Select an application preset or a saved custom preset to "
                       "preview the proposed settings before continuing."_s,
        .lines = currentSettingLines(services.model),
        .presetName = std::nullopt,
        .background = services.customIcons.themeIconImage(u"taskbarBackgroundImage"_s).value_or(QImage()),
    };
    changed();
}

void PresetChooserModel::showPackageProposal(const QString& name)
{
    // The lines are empty when the package cannot be read, but it can still be chosen.
    pane_ = PresetChooserPane {
        .kind = PresetChooserPane::Kind::savedPackage,
        .caption = u"Proposed Settings"_s,
        .savePresetEnabled = false,
        .description = u"Package: Opens the importer for “"_s + name + u"”."_s,
        .lines = packageSettingLines(chooser_.services().presetSettings, name),
        .presetName = name,
        .background = {},
    };
    changed();
}

// True runs the window again, false closes it.
bool PresetChooserModel::respond(int code)
{
    auto& services = chooser_.services();
    switch (code) {
    case chooserCode::continueChooser:
        // A chosen package is handed to the importer, and the window closes whatever comes of it.
        if (isChoice(packageSelection_)) {
            services.importCommands.importDezePackageOrPreset(
                QUrl::fromLocalFile(services.operations.savedPackagePath(packageSelection_)));
            return false;
        }
        if (isChoice(presetSelection_))
            return !services.applier.applyChosenApplicationPreset(presetSelection_);
        flash(ChooserList::presets);
        return true;
    case chooserCode::importPreset: {
        const auto imported = services.operations.importPresetPackage(std::nullopt);
        // A cancelled or failed import gives no name, so the package list is reloaded with nothing
        // selected.
        reloadSavedPresetPackages(imported);
        if (imported) {
            presetSelection_ = chooserSelectItem;
            showPackageProposal(*imported);
        }
        return true;
    }
    case chooserCode::exportPreset:
        if (!isChoice(packageSelection_))
            flash(ChooserList::packages);
        else
            services.operations.exportPresetPackage(packageSelection_);
        return true;
    case chooserCode::saveNewPreset:
        services.presetExport.exportTaskbarPreset(services.model.lastUsedTaskbarPreset(), true);
        // Run whether or not a package was saved, as no result is looked at: both selections are
        // cleared and the current settings shown.
        reloadSavedPresetPackages(std::nullopt);
        presetSelection_ = chooserSelectItem;
        showCurrentSettings();
        return true;
    case chooserCode::removeCustomPreset:
        if (!isChoice(packageSelection_)) {
            flash(ChooserList::packages);
            return true;
        }
        services.operations.removePresetPackage(packageSelection_);
        // The selected package may no longer exist, so the list is read again before the pane is
        // redrawn without it.
        reloadSavedPresetPackages(std::nullopt);
        showPresetProposal(presetSelection_);
        return true;
    // Cancel ends here, as does any code not handled above.
    default:
        return false;
    }
}

void PresetChooserModel::flash(ChooserList list)
{
    // The conditional picks the counter itself, not a copy, so the increment lands on the right
    // list's count, even with no listener attached.
    ++(list == ChooserList::presets ? presetFlashes_ : packageFlashes_);
    if (listener_)
        listener_->flash(list);
}

void PresetChooserModel::changed()
{
    if (listener_)
        listener_->chooserChanged();
}

} // namespace deze::settings
