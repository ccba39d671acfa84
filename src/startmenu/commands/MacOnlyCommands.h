#pragma once

#include "model/StartMenuSavedCommand.h"

#include <QString>

#include <optional>

namespace deze::startmenu {

// What of macOS a custom command needs, where a desktop lacks macOS's own programs
// (DesktopFeature::MacCommands): the program its shell text runs ("defaults", "osascript",
// "xcode-select", "chflags", "tccutil", "open -a", "killall Finder", "killall Dock"), the
// Shortcuts tool of a "Shortcuts.app Shortcut", or System Settings' own "x-apple." addresses,
// in the command or in any line of a sequence. Nothing for every other command, submenus
// included. Such a command is shown disabled ("macOS only") and never runs there.
std::optional<QString> macOnlyNeed(const StartMenuSavedCommand& command);
// The same for a shell text alone: each simple command of it (lines, ";", "&&", "||", "|", "&"),
// past "sudo", "exec", "env" and variable assignments.
std::optional<QString> macOnlyProgram(const QString& shellText);

} // namespace deze::startmenu
