/*
 * Wires the parts of the custom commands together from the services passed in. The store and the
 * reports come first, the key presses and system actions build on them, the runner takes those,
 * and the button, editors, flows and transfer sit on top. After construction the parts call each
 * other directly through references.
 */
#include "startmenu/commands/CustomCommands.h"

#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/WindowOperations.h"

namespace deze::startmenu {

// The show-desktop callback captures the window operations themselves, not the inputs, because
// that parameter is gone once construction ends. Whether macOS's programs are present is read once
// here, so the runner keeps that answer for its lifetime. The login shell is not passed and takes
// its default.
CustomCommands::CustomCommands(Inputs in)
    : store_({ in.model, in.platform.paths, in.platform.clock, std::move(in.reportIssue) }),
      reports_(in.alerts, in.requests),
      administrator_(in.model.defaultsDomain(), in.platform.processes, in.platform.paths.home()),
      keys_(in.platform.inputEvents, in.model.defaultsDomain(), reports_),
      systemActions_({ keys_, in.platform.sessionActions, in.platform.scripting, in.platform.workspace,
          in.tracking.periphery().opening, [&windows = in.windows] { windows.performOnDesktopSpace(); } }),
      runner_({ .workspace = in.platform.workspace,
          .processes = in.platform.processes,
          .scripting = in.platform.scripting,
          .opening = in.tracking.periphery().opening,
          .keys = keys_,
          .systemActions = systemActions_,
          .administrator = administrator_,
          .reports = reports_,
          .macPrograms = in.model.desktopOffers(platform::DesktopFeature::MacCommands) }),
      button_({ in.model.defaultsDomain(), in.platform.scheduler, store_, runner_, in.tracking.appIcons() }),
      editors_({ .defaults = in.model.defaultsDomain(),
          .store = store_,
          .alerts = in.alerts,
          .files = in.fileDialogs,
          .applications = in.platform.installedApplications,
          .processes = in.platform.processes,
          .paths = in.platform.paths,
          .reports = reports_ }),
      flows_(
          { .scheduler = in.platform.scheduler, .store = store_, .editors = editors_, .alerts = in.alerts }),
      transfer_({ .store = store_, .alerts = in.alerts, .files = in.fileDialogs, .reports = reports_ })
{ }

} // namespace deze::startmenu
