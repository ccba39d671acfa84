#pragma once

#include "platform/Scheduler.h"

#include <QString>

#include <optional>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Defaults;
class SystemInfo;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

// How a top taskbar sits beside the system menu bar: whether the system hides its menu bar,
// whether the bar draws a background, and whether the taskbar leaves room for it ("Top Buffer
// Detection"). The choices are the program's own keys; the hiding is also written to the
// system's preferences, and every change that moves the panels tells the taskbar to rebuild
// them. Main thread.
class TopMenuBarSettings {
public:
    struct Services {
        AppModel& model;
        platform::Defaults& defaults;
        const platform::SystemInfo& system;
        platform::Scheduler& scheduler;
        shell::Alerts& alerts;
    };
    explicit TopMenuBarSettings(Services services) : s_(services) { }

    // What the system's preferences say of the hiding: "Always" (hidden, not shown in full
    // screen), "Never" (shown, shown in full screen), or "" for the mixed forms. Without the
    // full-screen preference a shown bar is "Never" and a hidden one "".
    static QString derivedMacOSTopContextMenuMode(
        std::optional<bool> hidesMenuBar, std::optional<bool> visibleInFullscreen);
    // The hiding picker's value: the stored choice, or, while none is stored, the derived one.
    QString macOSTopContextMenuMode() const;
    // The hiding picker's change: stored at once; on the next turn "Always" or "Never" is
    // written to the system, followed by the log-out notice, or by the notice that it could not
    // be changed. "" (the "—" entry) changes nothing in the system.
    void chooseMacOSTopContextMenuMode(const QString& mode);
    void applyMenuBarHiding(const QString& mode);

    // The background picker's change: stored, the panels rebuilt, and for "Show" or "Hide" the
    // system's menu bar settings opened at the background switch.
    void chooseMacOSContextMenuBackgroundMode(const QString& mode);
    // The caption beside the background picker.
    static QString backgroundCaption(const QString& mode);
    // Opens the system's menu bar settings and, 1.2 s later, sets their background switch. No
    // desktop this program runs on offers that switch to other programs, so the step ends in
    // "Unable to Change macOS Setting".
    void openMenuBarSettings(const QString& mode);

    // "Apply": both detection keys written again and the panels of every screen rebuilt.
    void setTopContextMenuDetectionMode();

    void showLogOutRequiredAlert();
    // The system refused the change, or has no such setting.
    void showMenuBarSettingNotChangedAlert();

private:
    void later(platform::Duration delay, std::function<void()> step);

    Services s_;
    // Steps still due; gone with this object, so none outlives it.
    std::vector<platform::ScopedTimer> pending_;
};

} // namespace deze::settings
