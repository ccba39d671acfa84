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

// The Settings window's "Quickly Launch" tab: the editor of the Quickly Launch row's items.
class QuicklyLaunchEditorPage final : public shell::SettingsPage {
public:
    QuicklyLaunchEditorPage(Launchers& launchers, LaunchListMoves& lists, LaunchEditorHost& host,
        shell::Alerts& alerts, shell::Requests& requests, platform::DraggedFiles& draggedFiles);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    Launchers& launchers_;
    LaunchListMoves& lists_;
    LaunchEditorHost& host_;
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    platform::DraggedFiles& draggedFiles_;
};

} // namespace deze::launchers
