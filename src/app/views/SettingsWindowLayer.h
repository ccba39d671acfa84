#pragma once

#include "app/views/SettingsWindowParts.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/views/DezePackageEditorController.h"
#include "panels/views/SettingsPanelController.h"
#include "settings/views/SettingsWindowAssembly.h"

namespace deze::panels {
class TaskbarPanelController;
}

namespace deze::app {

struct CompositionInputs;
struct CoreLayer;
struct DesktopLayer;
struct InstallLayer;
struct PackagesLayer;
struct ViewsLayer;

// The Settings window: the package editor of the ".QPAK Packager" tab, the cards and pages as
// their owners declare them, the tab frame over the pages, and the panel that shows it. Members
// are built in their order and go in reverse.
struct SettingsWindowLayer {
    SettingsWindowLayer(const CompositionInputs& in, CoreLayer& core, DesktopLayer& desktop,
        PackagesLayer& packageParts, InstallLayer& install, ViewsLayer& views);
    SettingsWindowLayer(const SettingsWindowLayer&) = delete;
    SettingsWindowLayer& operator=(const SettingsWindowLayer&) = delete;

private:
    // The layers below, which the Application card's services and the sheets are made from each
    // time the window opens.
    struct Below {
        const CompositionInputs& in;
        CoreLayer& core;
        DesktopLayer& desktop;
        PackagesLayer& packageParts;
        ViewsLayer& views;
    };
    Below below_;
    // The presets block's tiles, over the layers below.
    class PresetTilesOfTheWindow final : public settings::PresetTiles {
    public:
        explicit PresetTilesOfTheWindow(Below& below) : below_(below) { }
        std::optional<QString> installedProfile() const override;
        settings::SettingsPresetPreviewCache::Renderer previewRenderer() const override;
        QImage currentLookBackground() const override;
        QImage startButtonImage() const override;
        void showPresetsChooser(bool flashPresetList) override;
        void showPresetQuickPick() override;
        void openIconsPage() override;
        void pickColor(
            const QString& initialName, std::function<void(const std::optional<QString>&)> apply) override;
        void exportTaskbarPreset(const QString& offeredName) override;
        bool attachImportButton(QWidget& square) override;
        bool packageEditorAvailable() const override { return true; }

    private:
        Below& below_;
    };
    PresetTilesOfTheWindow presetTiles_ { below_ };

public:
    // What the program shows now for the editor's theme slots, and the one owner of the editor's
    // document.
    packages::ProgramThemeImages editorThemeImages;
    packages::DezePackageEditorController packageEditor;
    // The window's cards and pages, and the tab frame over them.
    SettingsWindowParts settingsParts;
    settings::SettingsWindowAssembly settingsContent;
    // The taskbar, which the window keeps clear of; it stands in the layer above, which sets it
    // once the bar is made.
    const panels::TaskbarPanelController* taskbar = nullptr;
    panels::SettingsPanelController settingsPanel;

private:
    // What the window's cards and pages are made from.
    SettingsWindowParts::Services settingsPartsServices(InstallLayer& install);
    // What the Settings tab works through.
    settings::ApplicationCardServices applicationCardServices(AppModel& model);
    // The Settings tab's sheets that other folders make.
    settings::SettingsTabSheets settingsTabSheets();
};

} // namespace deze::app
