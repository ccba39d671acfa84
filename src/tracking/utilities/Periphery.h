/*
 * Builds and holds the tracking helpers as one unit and wires them to each other by reference.
 */
#pragma once

#include "BuildConfig.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "tracking/accessibility/DockSwipe.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/icons/GroupIconHues.h"
#include "tracking/spaces/DockSettings.h"
#include "tracking/utilities/AllWindows.h"
#include "tracking/utilities/AppFolder.h"
#include "tracking/utilities/NewWindows.h"
#include "tracking/utilities/ScriptActions.h"

namespace deze::tracking {

// The objects behind opening applications, scripts, the Trash and the smaller utilities, owned
// by the tracking component.
struct Periphery {
    Periphery(AppModel& model, platform::Platform& platform, shell::Alerts& alerts)
        : opening(model, platform),
          scripts(model, platform, opening, alerts),
          newWindows(model, platform, scripts),
          allWindows(model),
          hues(model, ownDefaults(platform)),
          dockSwipe(platform.inputEvents, platform.clock),
          appFolder(model, platform, opening, scripts),
          dock(platform, ownDefaults(platform))
    { }

    // Static because the constructor calls it while members are still being built. Both hues and
    // dock get the same domain from it, the program's own settings.
    static platform::DefaultsDomain& ownDefaults(platform::Platform& platform)
    {
        return platform.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }

    // Declaration order is construction order, whatever the initializer list says. opening must
    // precede scripts, and both must precede newWindows and appFolder, which keep references to
    // them; destruction runs the other way round.
    ApplicationOpening opening;
    ScriptActions scripts;
    NewWindows newWindows;
    AllWindows allWindows;
    GroupIconHues hues;
    DockSwipe dockSwipe;
    AppFolder appFolder;
    DockSettings dock;
};

} // namespace deze::tracking
