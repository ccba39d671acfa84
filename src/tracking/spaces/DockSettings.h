#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform

namespace deze::tracking {

// The macOS Dock's reveal delay and auto-hide, changed with the system's defaults tool and read
// back, with the Terminal command offered when the change did not take hold; and Mission Control.
class DockSettings {
public:
    DockSettings(platform::Platform& platform, platform::DefaultsDomain& defaults);

    // Shows the failure panel (title, message, command); the settings views plug in theirs. It
    // is called from a later turn of the event loop, after the operation returned.
    std::function<void(const QString& title, const QString& message, const QString& command)>
        showFailurePanel;

    std::optional<QString> readDockDefault(const QString& key);
    // "Default" or a whole decimal number of milliseconds; anything else is refused unchanged.
    void setDockRevealDelay(const QString& value);
    void restoreMacOSDockRevealDelay(bool force);
    // Moves the Dock to the side ("Bottom", "Left", "Right") and restarts it, the user's own
    // side remembered first.
    void applyMacOSDockPosition(const QString& position);
    // Stores the Dock's side, capitalised, under `dezeOriginalMacOSDockPosition` unless a side is
    // stored already.
    void rememberOriginalDockPosition();
    bool currentMacOSDockAutoHide();
    void setMacOSDockAutoHide(bool on);
    void openMissionControl();

    // The shortest text that reads back as the same double, always with a fractional part.
    static QString secondsText(double seconds);
    // The whole text as a number, no blanks around it; nothing otherwise.
    static std::optional<double> strictNumber(const QString& text);

private:
    void runTool(const QStringList& arguments);
    void restartDock();
    void panelLater(const QString& title, const QString& message, const QString& command);

    platform::Platform& platform_;
    platform::DefaultsDomain& defaults_;
};

} // namespace deze::tracking
