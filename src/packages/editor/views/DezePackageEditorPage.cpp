/*
 * Hands the window's model to the controller's `makeTab`; the controller is held by reference and
 * must outlive the page.
 */
#include "packages/editor/views/DezePackageEditorPage.h"

#include "packages/editor/views/DezePackageEditorController.h"

namespace deze::packages {

DezePackageEditorPage::DezePackageEditorPage(DezePackageEditorController& controller)
    : controller_(controller)
{ }

QWidget* DezePackageEditorPage::build(const shell::SettingsPageContext& window, QWidget* parent)
{
    return controller_.makeTab(window.model, parent);
}

} // namespace deze::packages
