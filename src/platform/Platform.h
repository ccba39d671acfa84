#pragma once

namespace deze::platform {

class Clock;
class Scheduler;
class Paths;
class Defaults;
class Processes;
class Accessibility;
class WindowServer;
class Workspace;
class InputEvents;
class Screens;

// Every door to the operating system, handed to the model and the components at start. A backend
// (the real desktop, or the simulated one in tests) owns the parts; this only points at them.
struct Platform {
    Clock& clock;
    Scheduler& scheduler;
    Paths& paths;
    Defaults& defaults;
    Processes& processes;
    Accessibility& accessibility;
    WindowServer& windowServer;
    Workspace& workspace;
    InputEvents& inputEvents;
    Screens& screens;
};

} // namespace deze::platform
