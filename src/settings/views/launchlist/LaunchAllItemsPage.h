#pragma once

#include "shell/SettingsPage.h"

namespace deze::platform {
class DraggedFiles;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchEntries;
class LaunchListActions;
class LaunchListTransfer;
class LaunchListWindowController;

// The Settings window's "QLF Combined" tab: the Quickly Launch items and the favorites as one list.
class LaunchAllItemsPage final : public shell::SettingsPage {
public:
    LaunchAllItemsPage(LaunchListWindowController& controller, LaunchEntries& entries,
        LaunchListActions& actions, shell::Requests& requests, platform::DraggedFiles& draggedFiles,
        LaunchListTransfer& transfer);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    LaunchListWindowController& controller_;
    LaunchEntries& entries_;
    LaunchListActions& actions_;
    shell::Requests& requests_;
    platform::DraggedFiles& draggedFiles_;
    LaunchListTransfer& transfer_;
};

} // namespace deze::settings
