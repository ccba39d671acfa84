/*
 * Hands the objects it was built with, together with the model from the window's context, to a new
 * LaunchAllItemsView at each build. It keeps no view and holds only references, so the objects
 * behind them must outlive the page and the views it makes.
 */
#include "settings/views/launchlist/LaunchAllItemsPage.h"

#include "settings/views/launchlist/LaunchAllItemsView.h"

namespace deze::settings {

LaunchAllItemsPage::LaunchAllItemsPage(LaunchListWindowController& controller, LaunchEntries& entries,
    LaunchListActions& actions, shell::Requests& requests, platform::DraggedFiles& draggedFiles,
    LaunchListTransfer& transfer)
    : controller_(controller),
      entries_(entries),
      actions_(actions),
      requests_(requests),
      draggedFiles_(draggedFiles),
      transfer_(transfer)
{ }

QWidget* LaunchAllItemsPage::build(const shell::SettingsPageContext& window, QWidget* parent)
{
    // The transfer is a reference here and so never missing: the view's export and import entries
    // are enabled.
    return new LaunchAllItemsView({ .model = window.model,
                                      .controller = controller_,
                                      .entries = entries_,
                                      .actions = actions_,
                                      .requests = requests_,
                                      .draggedFiles = draggedFiles_,
                                      .transfer = &transfer_ },
        parent);
}

} // namespace deze::settings
