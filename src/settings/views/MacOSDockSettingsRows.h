#pragma once

class QVBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::shell {
class Alerts;
}

namespace deze::tracking {
class DockSettings;
}

namespace deze::settings {

// The Dock's three rows, into the caller's column: its position with the restart button, auto
// hide with the system settings button, and the reveal delay. Without a Dock they show their
// stored values, disabled.
void macOSDockSettingsRows(QVBoxLayout& column, AppModel& model, tracking::DockSettings& dock, shell::Alerts& alerts);

// "Restart macOS Dock?": "Restart Dock" restarts it, "Cancel" leaves it running.
void confirmDockRestart(tracking::DockSettings& dock, shell::Alerts& alerts);

} // namespace deze::settings
