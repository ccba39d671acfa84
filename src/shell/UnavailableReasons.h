#pragma once

#include <QString>

// Why a control stays off on a desktop that lacks what it serves (SystemInfo's desktop features):
// its tool tip, or the note beside it. One table, so the words are the same wherever they show.
namespace deze::shell::unavailable {

inline const QString privacyGrants = QStringLiteral(
    "This desktop has no permissions to grant or reset: X11 lets every program see and manage the windows.");
inline const QString dock = QStringLiteral("This desktop has no Dock: there is nothing to restart or move.");
inline const QString menuBar = QStringLiteral("This desktop has no system menu bar to hide.");
inline const QString finderDesktop = QStringLiteral(
    "A file manager's desktop window never gets a tab of its own here: there is nothing to hide.");
inline const QString dockSwipe = QStringLiteral("This desktop has no Dock swipe to switch desktops with.");
inline const QString applicationLauncher = QStringLiteral(
    "This desktop has no application launcher of the system's own: the folders open instead.");
inline const QString airDrop = QStringLiteral("This desktop has no AirDrop to share files with.");
inline const QString iCloudDrive = QStringLiteral("This desktop has no iCloud Drive folder.");
// A command that runs one of macOS's own programs ("defaults", "osascript", …) never runs here.
inline const QString macOnlyMark = QStringLiteral("macOS only");
inline const QString macOnlyCommand
    = QStringLiteral("This command needs a program this desktop does not have, so it never runs here.");

} // namespace deze::shell::unavailable
