#pragma once

#include "model/TaskRecords.h"

#include <QString>

namespace deze {

namespace shell {
class Alerts;
}
namespace taskbar {
class TaskCommands;
}

// The glyph a custom group takes from what was typed: its first character as the reader sees
// it (an emoji with its modifiers, a flag, a letter with its marks), the default symbol when
// nothing was typed.
QString chosenGroupGlyph(const QString& typed);
// What the field starts with: the group's own character, nothing while it shows a symbol.
QString changeGroupIconStartText(const RunningAppGroup& group);

// Asks for one emoji or character and stores it as a custom group's glyph; a group that is not
// custom keeps its icon.
void presentChangeGroupIconAlert(
    shell::Alerts& alerts, taskbar::TaskCommands& commands, const RunningAppGroup& group);

} // namespace deze
