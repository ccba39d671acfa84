/*
 * Builds a settings tab whose whole content is the custom commands manager. The page keeps
 * references to its services, so they must outlive it, and passes them on in one bundle each time
 * a window asks for the tab.
 */
#include "startmenu/commands/views/CustomCommandsPage.h"

#include "model/AppModel.h"
#include "startmenu/commands/CustomCommands.h"
#include "startmenu/commands/views/CustomCommandsManager.h"

namespace deze::startmenu {

CustomCommandsPage::CustomCommandsPage(CustomCommands& commands, platform::Scheduler& scheduler,
    shell::Alerts& alerts, shell::Requests& requests, std::function<void()> bumpRevision)
    : commands_(commands),
      scheduler_(scheduler),
      alerts_(alerts),
      requests_(requests),
      bumpRevision_(std::move(bumpRevision))
{ }

QWidget* CustomCommandsPage::build(const shell::SettingsPageContext& window, QWidget* parent)
{
    // The defaults and the close action come from the window being built, the rest from the page
    // itself, so the same page can serve another window with that window's own defaults.
    return makeCustomCommandsManager({ .store = commands_.store(),
                                         .flows = commands_.flows(),
                                         .transfer = commands_.transfer(),
                                         .administrator = commands_.administrator(),
                                         .defaults = window.model.defaultsDomain(),
                                         .scheduler = scheduler_,
                                         .alerts = alerts_,
                                         .requests = requests_,
                                         .bumpRevision = bumpRevision_,
                                         .close = window.window.done },
        parent);
}

} // namespace deze::startmenu
