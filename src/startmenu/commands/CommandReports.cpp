/*
 * Passes a command's reports on to the shell: message texts go to the alerts, and requests to open
 * a settings tab go to the requests object.
 */
#include "startmenu/commands/CommandReports.h"

#include "shell/Alerts.h"
#include "shell/Requests.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

void CommandReports::showCustomButtonMessage(const QString& message)
{
    // The answer is ignored, since a single OK button leaves nothing to choose.
    alerts_.presentTaskbarAlert(shell::Alert { .style = shell::AlertStyle::Warning,
                                    .messageText = u"Custom Button"_s,
                                    .informativeText = message,
                                    .buttons = { u"OK"_s } },
        0.5);
}

void CommandReports::showCustomCommandsTab()
{
    requests_.showSettingsTab(shell::LaunchListTab::customCommands);
}

void CommandReports::openHomebrewTab()
{
    requests_.showSettingsTab(shell::LaunchListTab::homebrew);
}

// The row id must match the one the settings page uses for this slot.
void CommandReports::focusCustomButtonIconSlot()
{
    requests_.showSettingsTab(shell::LaunchListTab::appIcons, customButtonIconRow);
}

} // namespace deze::startmenu
