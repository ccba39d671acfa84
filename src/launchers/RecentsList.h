#pragma once

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::launchers {

// The Start Menu's Recents list: forgetting the remembered windows once the user agrees. No
// window is touched; the list fills again as windows are activated.
class RecentsList {
public:
    RecentsList(AppModel& model, shell::Alerts& alerts) : model_(model), alerts_(alerts) { }

    void clearRecents();

private:
    AppModel& model_;
    shell::Alerts& alerts_;
};

} // namespace deze::launchers
