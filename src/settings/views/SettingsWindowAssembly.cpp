/*
 * Forwards the Settings window's calls to its parts: tab changes go to the launch list's state,
 * the end of editing goes to the package editor, and pages are made through the page list with the
 * model and actions of the latest build.
 */
#include "settings/views/SettingsWindowAssembly.h"

#include "packages/editor/views/DezePackageEditorController.h"
#include "settings/LaunchListWindowController.h"
#include "settings/views/LaunchListView.h"

namespace deze::settings {

SettingsWindowAssembly::SettingsWindowAssembly(Inputs inputs) : in_(inputs)
{ }

QWidget* SettingsWindowAssembly::build(
    AppModel& model, const shell::SettingsContentActions& actions, QWidget* parent)
{
    // Stored before the view is made, because the view is handed this object and makePage
    // dereferences model_.
    model_ = &model;
    actions_ = actions;
    return new LaunchListView(model, in_.launchList.state(), *this, parent);
}

void SettingsWindowAssembly::selectSettingsTab()
{
    in_.launchList.state().selectTab(LaunchListTab::settings);
}

void SettingsWindowAssembly::selectApplicationColorsTab()
{
    in_.launchList.state().showAppIcons();
}

void SettingsWindowAssembly::closePackageEditor()
{
    in_.packageEditor.closeEditor();
}

bool SettingsWindowAssembly::hasPage(LaunchListTab tab) const
{
    return in_.pages.contains(tab);
}

QWidget* SettingsWindowAssembly::makePage(LaunchListTab tab, QWidget* parent)
{
    return in_.pages.at(tab)->build({ .model = *model_, .window = actions_ }, parent);
}

} // namespace deze::settings
