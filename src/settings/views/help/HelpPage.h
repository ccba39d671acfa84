#pragma once

#include "shell/SettingsPage.h"

namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchListState;

// The Settings window's "Help" tab, opened at the section the tab's state asks for.
class HelpPage final : public shell::SettingsPage {
public:
    HelpPage(LaunchListState& state, shell::Requests& requests, platform::Scheduler& scheduler);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    LaunchListState& state_;
    shell::Requests& requests_;
    platform::Scheduler& scheduler_;
};

} // namespace deze::settings
