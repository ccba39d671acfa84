#pragma once

#include "settings/views/LaunchListPages.h"
#include "settings/views/SettingsContent.h"

namespace deze::packages {
class DezePackageEditorController;
}

namespace deze::settings {

class LaunchListWindowController;

// Puts the Settings window's content together: the tab frame over the pages of the window's
// list, the selected one made as its tab shows. The pages come from the subsystems they show,
// one line each where every folder is visible (app/views/SettingsWindowParts). Main thread.
class SettingsWindowAssembly final : public SettingsContent, public LaunchListPages {
public:
    struct Inputs {
        // Which tab the window shows.
        LaunchListWindowController& launchList;
        // The ".QPAK Packager" tab's editor, whose editing ends with the window.
        packages::DezePackageEditorController& packageEditor;
        const SettingsPageList& pages;
    };
    explicit SettingsWindowAssembly(Inputs inputs);

    QWidget* build(AppModel& model, const shell::SettingsContentActions& actions, QWidget* parent) override;
    void selectSettingsTab() override;
    void selectApplicationColorsTab() override;
    void closePackageEditor() override;

    bool hasPage(LaunchListTab tab) const override;
    QWidget* makePage(LaunchListTab tab, QWidget* parent) override;

private:
    Inputs in_;
    // Of the window being built or shown.
    AppModel* model_ = nullptr;
    shell::SettingsContentActions actions_;
};

} // namespace deze::settings
