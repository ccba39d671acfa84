#pragma once

#include "platform/HotKeys.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
}

namespace deze::app {

// The program's own two hot keys.
enum class ControlEscapeKey {
    ControlEscape = 1, // the taskbar or the Dock, as set
    ControlShiftEscape = 2, // the system monitor
};

// Control+Escape and Control+Shift+Escape, registered while `controlEscapeHotKeysEnabled` and
// for as long as this lives. Main thread only.
class ControlEscapeKeys final : public QObject {
    Q_OBJECT
public:
    // The panels the keys act on.
    class Panels {
    public:
        virtual ~Panels() = default;
        // Shows the taskbar and holds it open for the user's next move.
        virtual void revealTaskbar() = 0;
        // Closes the switcher when it is shown and says whether it was.
        virtual bool dismissVisibleSwitcher() = 0;
    };

    ControlEscapeKeys(AppModel& model, platform::Platform& platform, shell::Alerts& alerts, Panels& panels);
    ~ControlEscapeKeys() override;

    // Registers both keys while the switch is on, otherwise unregisters them. A failed
    // registration is tried again at the next call.
    void registerGlobalHotKeys();
    bool registered() const { return controlEscape_ || controlShiftEscape_; }
    void perform(ControlEscapeKey key);
    // Control+Escape: closes a shown switcher and nothing else; otherwise what
    // `controlEscapeActions` says.
    void performControlEscapeAction();
    // Control+Shift+Escape: the first system monitor of `systemMonitorCommands` that starts.
    void openSystemMonitor();

private:
    void unregisterGlobalHotKeys();

    AppModel& model_;
    platform::Platform& platform_;
    shell::Alerts& alerts_;
    Panels& panels_;
    std::optional<platform::HotKeyId> controlEscape_;
    std::optional<platform::HotKeyId> controlShiftEscape_;
    QMetaObject::Connection switchWatch_;
};

// The first system monitor of `systemMonitorCommands` that starts; an alert when none does. The
// CPU indicator's click and Control+Shift+Escape.
void openSystemMonitor(const AppModel& model, platform::Platform& platform, shell::Alerts& alerts);

// A command line of the system monitor setting as a program and its arguments: split at blanks,
// double quotes keep blanks together. No shell is involved.
QStringList splitCommandLine(const QString& command);

} // namespace deze::app
