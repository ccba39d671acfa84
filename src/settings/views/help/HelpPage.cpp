/*
 * Makes a new HelpTab at each build and hands it the references held here, so these must outlive
 * the tabs as well.
 */
#include "settings/views/help/HelpPage.h"

#include "settings/views/help/HelpTab.h"

namespace deze::settings {

HelpPage::HelpPage(LaunchListState& state, shell::Requests& requests, platform::Scheduler& scheduler)
    : state_(state), requests_(requests), scheduler_(scheduler)
{ }

QWidget* HelpPage::build(const shell::SettingsPageContext&, QWidget* parent)
{
    return new HelpTab(state_, requests_, scheduler_, parent);
}

} // namespace deze::settings
