#pragma once

#include <QString>

namespace deze::platform {
class Processes;
} // namespace deze::platform

namespace deze::startmenu {

// Starts shell text with administrator privileges in the home folder, detached: the system's
// authentication dialog (polkit) asks. The text and the folder reach the shell as arguments of
// their own, never spliced into its command. An administrator AppleScript runs nothing here.
// False when nothing was started.
bool runAsAdministrator(
    platform::Processes& processes, const QString& home, bool isAppleScript, const QString& text);

} // namespace deze::startmenu
