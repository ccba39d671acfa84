/*
 * Declares a settings page that carries references to the launcher services from its construction
 * until its editor view is built; the model is not among them, as it arrives with the window's
 * context.
 */
#pragma once

#include "shell/SettingsPage.h"

namespace deze::platform {
class DraggedFiles;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::launchers {

class LaunchEditorHost;
class LaunchListMoves;
class Launchers;

// The Settings window's "Favorites" tab: the editor of the Start Menu's favorites.
class StartMenuFavoritesEditorPage final : public shell::SettingsPage {
public:
    StartMenuFavoritesEditorPage(Launchers& launchers, LaunchListMoves& lists, LaunchEditorHost& host,
        shell::Alerts& alerts, shell::Requests& requests, platform::DraggedFiles& draggedFiles);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    // None of these is owned. They must outlive the page, because build reads them whenever it is
    // called.
    Launchers& launchers_;
    LaunchListMoves& lists_;
    LaunchEditorHost& host_;
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    platform::DraggedFiles& draggedFiles_;
};

} // namespace deze::launchers
