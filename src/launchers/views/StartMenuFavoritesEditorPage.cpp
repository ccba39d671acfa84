/*
 * Keeps the services the favorites editor needs and, when the settings window asks for the page,
 * joins them with that window's model to make the editor view.
 */
#include "launchers/views/StartMenuFavoritesEditorPage.h"

#include "launchers/views/StartMenuFavoritesEditorView.h"

namespace deze::launchers {

StartMenuFavoritesEditorPage::StartMenuFavoritesEditorPage(Launchers& launchers, LaunchListMoves& lists,
    LaunchEditorHost& host, shell::Alerts& alerts, shell::Requests& requests,
    platform::DraggedFiles& draggedFiles)
    : launchers_(launchers),
      lists_(lists),
      host_(host),
      alerts_(alerts),
      requests_(requests),
      draggedFiles_(draggedFiles)
{ }

// Each call makes a new view and the page keeps no pointer to it. The view belongs to `parent`;
// with a null parent the caller has to delete it.
QWidget* StartMenuFavoritesEditorPage::build(const shell::SettingsPageContext& window, QWidget* parent)
{
    return new StartMenuFavoritesEditorView({ .model = window.model,
                                                .launchers = launchers_,
                                                .lists = lists_,
                                                .host = host_,
                                                .alerts = alerts_,
                                                .requests = requests_,
                                                .draggedFiles = draggedFiles_ },
        parent);
}

} // namespace deze::launchers
