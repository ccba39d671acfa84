#pragma once

#include <QString>

#include <optional>

namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class ContentModals;
class Requests;
} // namespace deze::shell

namespace deze::settings {

class LaunchListState;

// Opens the help at the section an anchor names: in the Settings window's Help & About tab, or,
// before start-up has registered the model for the window's tools, in a floating panel of its own
// (a new one each time). Main thread.
class HelpOpening final {
public:
    HelpOpening(LaunchListState& state, shell::ContentModals& modals, shell::Requests& requests,
        platform::Scheduler& scheduler);

    void openHelp(const std::optional<QString>& anchor);

private:
    LaunchListState& state_;
    shell::ContentModals& modals_;
    shell::Requests& requests_;
    platform::Scheduler& scheduler_;
};

} // namespace deze::settings
