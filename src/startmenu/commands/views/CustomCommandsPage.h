#pragma once

#include "shell/SettingsPage.h"

#include <functional>

namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::startmenu {

class CustomCommands;

// The Settings window's "Commands" tab: the manager of the Start Menu's custom commands, over the
// window's model's defaults. `bumpRevision` has the tab made anew (after an import, say).
class CustomCommandsPage final : public shell::SettingsPage {
public:
    CustomCommandsPage(CustomCommands& commands, platform::Scheduler& scheduler, shell::Alerts& alerts,
        shell::Requests& requests, std::function<void()> bumpRevision);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    CustomCommands& commands_;
    platform::Scheduler& scheduler_;
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    std::function<void()> bumpRevision_;
};

} // namespace deze::startmenu
