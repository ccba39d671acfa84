#pragma once

#include "platform/Clock.h"

#include <QString>
#include <QStringList>

namespace deze::platform {
class InstalledApplications;
class Processes;
} // namespace deze::platform

namespace deze::startmenu {

// Ascending by the user's locale, case ignored; equal ones keep no particular order.
void sortStringsCaseInsensitively(QStringList& strings);

// Every URL scheme the installed applications declare, each spelling once, sorted. Read anew at
// every call, on the caller's thread.
QStringList installedURLSchemes(platform::InstalledApplications& applications);

// The tool that lists the user's shortcuts, and how long the editor waits for it.
inline const QString shortcutsProgram = QStringLiteral("/usr/bin/shortcuts");
inline constexpr platform::Duration shortcutsListLimit = platform::seconds(10);

// The names the shortcuts tool prints for "list", in its order, empty lines dropped. Its output
// is read while it runs and its errors go nowhere; a tool that cannot start, runs past the limit
// or prints something that is not UTF-8 gives none.
QStringList shortcutsAppShortcutNames(
    platform::Processes& processes, const QString& program = shortcutsProgram);

} // namespace deze::startmenu
