#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform

namespace deze::tracking {

// The macOS Dock's position, reveal delay and auto-hide, written into its preferences and read
// back, with the Terminal command offered when the change did not take hold; and Mission Control.
// Everything goes through the platform's Dock door: without a Dock nothing runs.
class DockSettings {
public:
    DockSettings(platform::Platform& platform, platform::DefaultsDomain& defaults);

    // Shows the failure panel (title, message, command); the settings views plug in theirs. It
    // is called from a later turn of the event loop, after the operation returned.
    std::function<void(const QString& title, const QString& message, const QString& command)>
        showFailurePanel;

    // Whether there is a Dock to change; its rows are disabled without one.
    bool hasDock() const;
    std::optional<QString> readDockDefault(const QString& key);
    // Keeps the Dock's own position (capitalised) the first time, so "Default" can bring it back.
    void rememberOriginalDockPosition();
    // "Default", "Bottom", "Left" or "Right": written as the Dock's orientation ("Default" the
    // remembered one, else "Bottom"), stored under "macOSDockPosition", then the Dock restarts.
    void applyMacOSDockPosition(const QString& position);
    // Quits the Dock, which the system starts again.
    void restartDock();
    // "Default" or a whole decimal number of milliseconds; anything else is refused unchanged.
    void setDockRevealDelay(const QString& value);
    void restoreMacOSDockRevealDelay(bool force);
    bool currentMacOSDockAutoHide();
    void setMacOSDockAutoHide(bool on);
    // The Dock's pane of the system settings.
    void openDockSettingsPane();
    void openMissionControl();

    // What the rows last stored ("macOSDockAutoHideState", "macOSDockRevealDelay").
    bool storedAutoHideState() const;
    QString storedRevealDelay() const;

    // The shortest text that reads back as the same double, always with a fractional part.
    static QString secondsText(double seconds);
    // The whole text as a number, no blanks around it; nothing otherwise.
    static std::optional<double> strictNumber(const QString& text);

private:
    void panelLater(const QString& title, const QString& message, const QString& command);

    platform::Platform& platform_;
    platform::DefaultsDomain& defaults_;
};

} // namespace deze::tracking
