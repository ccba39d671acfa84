#pragma once

namespace deze::platform {

class Clock;
class Scheduler;
class Paths;
class Defaults;
class Processes;
class HotKeys;
class SystemInfo;
class InstanceChannel;
class Accessibility;
class WindowServer;
class Workspace;
class InputEvents;
class Screens;
class LoginItems;
class PanelWindows;
class ProcessScheduling;
class SessionEvents;
class DockBadges;
class Scripting;
class EventMonitors;
class Power;
class IconFiles;
class CpuStatistics;
class Brightness;
class DisplayAwake;
class Audio;
class SessionActions;
class InstalledApplications;
class Capture;
class DraggedFiles;
class FileTypes;
class Dock;

// Every door to the operating system, handed to the model and the components at start. A backend
// (the real desktop, or the simulated one in tests) owns the implementations; this only points at them.
struct Platform {
    Clock& clock;
    Scheduler& scheduler;
    Paths& paths;
    Defaults& defaults;
    Processes& processes;
    HotKeys& hotKeys;
    SystemInfo& systemInfo;
    InstanceChannel& instanceChannel;
    Accessibility& accessibility;
    WindowServer& windowServer;
    Workspace& workspace;
    InputEvents& inputEvents;
    Screens& screens;
    LoginItems& loginItems;
    PanelWindows& panelWindows;
    ProcessScheduling& processScheduling;
    SessionEvents& sessionEvents;
    DockBadges& dockBadges;
    Scripting& scripting;
    EventMonitors& eventMonitors;
    Power& power;
    IconFiles& iconFiles;
    CpuStatistics& cpuStatistics;
    Brightness& brightness;
    Audio& audio;
    SessionActions& sessionActions;
    InstalledApplications& installedApplications;
    DisplayAwake& displayAwake;
    Capture& capture;
    DraggedFiles& draggedFiles;
    FileTypes& fileTypes;
    Dock& dock;

    // The same doors with another defaults store (tests that read and write a real file).
    Platform withDefaults(Defaults& other) const
    {
        return Platform { clock, scheduler, paths, other, processes, hotKeys, systemInfo, instanceChannel,
            accessibility, windowServer, workspace, inputEvents, screens, loginItems, panelWindows,
            processScheduling, sessionEvents, dockBadges, scripting, eventMonitors, power, iconFiles,
            cpuStatistics, brightness, audio, sessionActions, installedApplications, displayAwake, capture,
            draggedFiles, fileTypes, dock };
    }
    // The same doors with other facts about the system (tests that take the real backend's).
    Platform withSystemInfo(SystemInfo& other) const
    {
        return Platform { clock, scheduler, paths, defaults, processes, hotKeys, other, instanceChannel,
            accessibility, windowServer, workspace, inputEvents, screens, loginItems, panelWindows,
            processScheduling, sessionEvents, dockBadges, scripting, eventMonitors, power, iconFiles,
            cpuStatistics, brightness, audio, sessionActions, installedApplications, displayAwake, capture,
            draggedFiles, fileTypes, dock };
    }
    // The same doors with another scheduler (tests that record what is scheduled).
    Platform withScheduler(Scheduler& other) const
    {
        return Platform { clock, other, paths, defaults, processes, hotKeys, systemInfo, instanceChannel,
            accessibility, windowServer, workspace, inputEvents, screens, loginItems, panelWindows,
            processScheduling, sessionEvents, dockBadges, scripting, eventMonitors, power, iconFiles,
            cpuStatistics, brightness, audio, sessionActions, installedApplications, displayAwake, capture,
            draggedFiles, fileTypes, dock };
    }
};

} // namespace deze::platform
