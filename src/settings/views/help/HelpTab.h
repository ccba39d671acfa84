#pragma once

#include <QWidget>

namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

class HelpView;
class LaunchListState;

// The Settings window's Help & About tab: the help view, following the tab state's help requests.
// Its Close hides the whole Settings window.
class HelpTab final : public QWidget {
    Q_OBJECT
public:
    HelpTab(LaunchListState& state, shell::Requests& requests, platform::Scheduler& scheduler,
        QWidget* parent = nullptr);

    HelpView& view() { return *view_; }

private:
    LaunchListState& state_;
    HelpView* view_ = nullptr;
};

} // namespace deze::settings
