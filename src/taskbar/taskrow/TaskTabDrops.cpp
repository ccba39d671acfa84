/*
 * Turns the pointer's place over a tab into a cue, the cue into an outcome, and the outcome into a
 * task command. Windows and groups share the cue handling and differ in what "into:" does and
 * which entry a move is anchored to. Ending the drag is a separate step that clears the model's
 * drag flag and gets the timers going again.
 */
#include "taskbar/taskrow/TaskTabDrops.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "taskbar/TaskCommands.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze {

QString dropZoneCue(double x, double width, const QString& entryID)
{
    // Each edge zone takes 22 % of the width, at least 7 points but at most 28 %: 22 points at
    // width 100, 7 at 28 and 5.6 at 20. The cap leaves at least 44 % in the middle for "into:".
    const double edge = std::min(0.28 * width, std::max(0.22 * width, 7.0));
    if (x <= edge)
        return u"before:"_s + entryID;
    if (x >= width - edge)
        return u"after:"_s + entryID;
    return u"into:"_s + entryID;
}

bool isTabCueOf(const std::optional<QString>& cue, const QString& entryID)
{
    if (!cue)
        return false;
    return *cue == u"before:"_s + entryID || *cue == u"after:"_s + entryID || *cue == u"into:"_s + entryID;
}

namespace {

TabDropOutcome byCue(const QString& cue, const QString& anchor, bool placeAfterTarget,
    TabDropOutcome::Change into, const QString& intoID)
{
    if (cue.startsWith(u"into:"_s))
        return { into, intoID, false };
    // placeAfterTarget swaps the sides: "before:" then places the entry after the anchor in the
    // order, and "after:" places it before.
    if (cue.startsWith(u"before:"_s))
        return { TabDropOutcome::Change::Move, anchor, placeAfterTarget };
    if (cue.startsWith(u"after:"_s))
        return { TabDropOutcome::Change::Move, anchor, !placeAfterTarget };
    return {};
}

} // namespace

TabDropOutcome windowTabDrop(
    const QString& dragged, const QString& targetID, const QString& cue, bool placeAfterTarget)
{
    if (dragged == targetID)
        return {};
    return byCue(cue, targetID, placeAfterTarget, TabDropOutcome::Change::GroupWithTask, targetID);
}

TabDropOutcome groupTabDrop(
    const QString& dragged, const RunningAppGroup& group, const QString& cue, bool placeAfterTarget)
{
    if (dragged == EntryId::groupDragKey(group.id))
        return {};
    // An empty group has no first window to anchor a move, so every cue means joining it.
    if (group.windows.isEmpty())
        return { TabDropOutcome::Change::JoinGroup, group.id, false };
    return byCue(
        cue, group.windows.front().id, placeAfterTarget, TabDropOutcome::Change::JoinGroup, group.id);
}

// Returns true only when a command was issued. The group pointer matters for JoinGroup alone,
// where null means that nothing is done.
bool applyTabDrop(taskbar::TaskCommands& commands, const QString& dragged, const TabDropOutcome& outcome,
    const RunningAppGroup* group)
{
    switch (outcome.change) {
    case TabDropOutcome::Change::Nothing:
        return false;
    case TabDropOutcome::Change::Move:
        commands.moveTaskEntry(dragged, outcome.anchor, outcome.after);
        return true;
    case TabDropOutcome::Change::GroupWithTask:
        commands.groupDroppedEntryWithTask(dragged, outcome.anchor);
        return true;
    case TabDropOutcome::Change::JoinGroup:
        if (!group)
            return false;
        commands.groupDroppedEntryIntoGroup(dragged, *group);
        return true;
    }
    return false;
}

void finishTaskbarDrag(AppModel& model, taskbar::TaskCommands* commands)
{
    // Makes repeated calls harmless: only the first one after a drag goes further.
    if (!model.taskbarDragInProgress())
        return;
    // Cleared even without commands, and before any refresh is requested, so the timers restart
    // with the drag over.
    model.set(state::taskbarDragInProgress, false);
    if (!commands)
        return;
    // A hidden taskbar gets only its background timer back. A visible one reschedules its timers
    // unless a task resize has them suspended, in which case nothing is run here.
    if (model.taskbarIsHidden())
        commands->run(taskbar::RefreshCommand::RestartBackgroundTimer);
    else if (!model.taskResizeSuspended())
        commands->run(taskbar::RefreshCommand::RescheduleTimers);
}

} // namespace deze
