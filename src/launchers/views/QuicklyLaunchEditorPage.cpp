/*
 * Holds the services the Quickly Launch tab needs and makes its editor on request. Construction
 * only binds references; no widget exists until build() runs, which adds the window's model to
 * them.
 */
#include "launchers/views/QuicklyLaunchEditorPage.h"

#include "launchers/views/QuicklyLaunchEditorView.h"

namespace deze::launchers {

QuicklyLaunchEditorPage::QuicklyLaunchEditorPage(Launchers& launchers, LaunchListMoves& lists,
    LaunchEditorHost& host, shell::Alerts& alerts, shell::Requests& requests,
    platform::DraggedFiles& draggedFiles)
    : launchers_(launchers),
      lists_(lists),
      host_(host),
      alerts_(alerts),
      requests_(requests),
      draggedFiles_(draggedFiles)
{ }

QWidget* QuicklyLaunchEditorPage::build(const shell::SettingsPageContext& window, QWidget* parent)
{
    // Each call makes a new editor and keeps no pointer to it; the parent passed in owns the
    // widget by Qt's rules.
    return new QuicklyLaunchEditorView({ .model = window.model,
                                           .launchers = launchers_,
                                           .lists = lists_,
                                           .host = host_,
                                           .alerts = alerts_,
                                           .requests = requests_,
                                           .draggedFiles = draggedFiles_ },
        parent);
}

} // namespace deze::launchers
