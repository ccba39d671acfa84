#pragma once

#include "app/views/CompositionInputs.h"
#include "app/views/CoreLayer.h"
#include "app/views/DesktopLayer.h"
#include "app/views/InstallLayer.h"
#include "app/views/PackagesLayer.h"
#include "app/views/PanelsLayer.h"
#include "app/views/SettingsWindowLayer.h"
#include "app/views/ViewsLayer.h"

namespace deze::app {

// Every component and view of the running program, layer by layer, each layer built by its
// constructor from the ones below it; they go in reverse. The few steps a teardown needs between
// two parts (the switcher stopped, the refresh torn down, …) stand as members of their own at
// their place. Built once the start-up may go on, by `Composition`. Main thread only.
struct CompositionParts {
    explicit CompositionParts(const CompositionInputs& inputs)
        : in(inputs),
          core(in),
          desktop(in, core),
          packages(in, core, desktop),
          install(in, core, desktop, packages),
          views(in, core, desktop, packages),
          settingsWindow(in, core, desktop, packages, install, views),
          panels(in, core, desktop, packages, views, settingsWindow)
    { }
    CompositionParts(const CompositionParts&) = delete;
    CompositionParts& operator=(const CompositionParts&) = delete;

    // What the layers are built from; what they made keeps referring to it.
    const CompositionInputs in;
    CoreLayer core;
    DesktopLayer desktop;
    PackagesLayer packages;
    InstallLayer install;
    ViewsLayer views;
    SettingsWindowLayer settingsWindow;
    PanelsLayer panels;
};

} // namespace deze::app
