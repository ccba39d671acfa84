#pragma once

#include "model/TaskRecords.h"

#include <QString>

#include <optional>

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

// The cue of a position `x` (from the tab's leading edge) over a tab `width` points wide: each
// end zone is 22 % of the tab, never narrower than 7 points nor wider than 28 % of it, and
// reorders ("before:", "after:"); the middle groups ("into:"). Only the horizontal position counts.
QString dropZoneCue(double x, double width, const QString& entryID);

// Whether `cue` is one of the three cues a tab shows for `entryID`.
bool isTabCueOf(const std::optional<QString>& cue, const QString& entryID);

// What a drop of `dragged` with `cue` on a tab does to the task order and the custom groups.
struct TabDropOutcome {
    enum class Change { Nothing, Move, GroupWithTask, JoinGroup };
    Change change = Change::Nothing;
    // The entry the dragged one lands next to (a move) or groups with: a task, or the group.
    QString anchor;
    bool after = false;
};

// On a single window's tab; `placeAfterTarget` is set in rows drawn in reverse order.
TabDropOutcome windowTabDrop(
    const QString& dragged, const QString& targetID, const QString& cue, bool placeAfterTarget);
// On a group's tab: its ends place next to the group's first window, its middle (or a group
// without windows) takes the dragged entry in.
TabDropOutcome groupTabDrop(
    const QString& dragged, const RunningAppGroup& group, const QString& cue, bool placeAfterTarget);

// Carries the outcome out; true when something changed.
bool applyTabDrop(taskbar::TaskCommands& commands, const QString& dragged, const TabDropOutcome& outcome,
    const RunningAppGroup* group = nullptr);

// Ends the model's drag state once: the refresh timers start again (only the background one while
// the taskbar is hidden, none while a tab is being resized).
void finishTaskbarDrag(AppModel& model, taskbar::TaskCommands* commands);

} // namespace deze
