/*
 * Fills the tab with one HelpView and passes the state's later help requests on to it.
 */
#include "settings/views/help/HelpTab.h"

#include "settings/LaunchListState.h"
#include "settings/views/help/HelpView.h"
#include "shell/Requests.h"

#include <QVBoxLayout>

namespace deze::settings {

HelpTab::HelpTab(
    LaunchListState& state, shell::Requests& requests, platform::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), state_(state)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new HelpView({ .initialSection = state.helpSection(),
                             .close = [&requests] { requests.closeSettings(); },
                             .inTab = true,
                             .requestID = state.helpRequestID(),
                             .sections = helpSections() },
        scheduler, this);
    layout->addWidget(view_);
    // The signal carries no detail, so both values are sent at every change; the view compares the
    // request number and does not navigate when it is the same.
    connect(&state, &LaunchListState::changed, this,
        [this] { view_->setRequest(state_.helpSection(), state_.helpRequestID()); });
}

} // namespace deze::settings
