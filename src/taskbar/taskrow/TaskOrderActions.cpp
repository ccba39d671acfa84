/*
 * Moves a task, a group or a window of a group within the task order and keeps the overflow return
 * lock in step. Each action pairs a subject, meaning the key to move and the window ids to lock or
 * unlock, with a slot that records the shown order. Lock membership is updated before the move
 * command is issued. The class methods forward to the free functions with the subject and slot
 * captured at construction, so the order they work from is the one shown then.
 */
#include "taskbar/taskrow/TaskOrderActions.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/view/TaskbarViewRoutines.h"

#include <span>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

qsizetype indexOf(const QList<TaskbarEntry>& entries, const QString& id)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].id == id)
            return i;
    return -1;
}

void addToLock(AppModel& model, const StringSet& members)
{
    model.modify(state::taskbarLockedMainWindowIDs, [&members](StringSet& ids) { ids.unite(members); });
}

void removeFromLock(AppModel& model, const StringSet& members)
{
    model.modify(state::taskbarLockedMainWindowIDs, [&members](StringSet& ids) { ids.subtract(members); });
}

} // namespace

TaskOrderSubject windowTaskSubject(const RunningAppItem& task)
{
    return { task.id, StringSet { task.id } };
}

// The group moves under a single key, but the lock holds window ids, so every window is listed. An
// empty group yields no members and leaves the lock unchanged.
TaskOrderSubject groupSubject(const RunningAppGroup& group)
{
    StringSet members;
    for (const RunningAppItem& window : group.windows)
        members.insert(window.id);
    return { EntryId::groupDragKey(group.id), members };
}

// The key differs from a plain window's, while the lock member is still the window's own id.
TaskOrderSubject groupWindowSubject(const RunningAppItem& window)
{
    return { EntryId::groupWindowDragKey(window.id), StringSet { window.id } };
}

void setTaskFirst(AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject)
{
    if (model.taskbarOverflowReturnLocked())
        addToLock(model, subject.members);
    actions.moveTaskEntryToEnd(subject.key, true);
}

void setTaskLast(
    AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject, bool setLastUnlocks)
{
    // When setLastUnlocks is false the members keep their lock state, and only the position
    // changes.
    if (model.taskbarOverflowReturnLocked() && setLastUnlocks)
        removeFromLock(model, subject.members);
    actions.moveTaskEntryToEnd(subject.key, false);
}

void moveTaskSideways(AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject,
    const TaskOrderSlot& slot, bool left)
{
    const qsizetype i = indexOf(slot.entries, slot.slotID);
    if (i < 0)
        return;
    // On a right-anchored taskbar the entries run the other way on screen, so left means one index
    // up instead of one down.
    const bool mirrored = isRightAnchoredLocation(model.taskbarLocation());
    const int step = (left != mirrored) ? -1 : 1;
    const qsizetype target = i + step;
    // At either end nothing happens, and returning here also leaves the lock as it was.
    if (target < 0 || target >= slot.entries.size())
        return;
    if (model.taskbarOverflowReturnLocked()) {
        // The target index decides the lock: with 5 main-row entries, stepping from index 4 to 5
        // unlocks the task, and stepping back from 5 to 4 locks it.
        if (target < slot.mainRowCount)
            addToLock(model, subject.members);
        else
            removeFromLock(model, subject.members);
    }
    // Moving up the list places the subject after its neighbour, moving down places it before.
    actions.moveTaskEntry(subject.key, slot.entries[target].id, step >= 1);
}

void moveTaskToOverflow(AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject,
    const TaskOrderSlot& slot)
{
    if (slot.entries.isEmpty())
        return;
    // Locking must come before the removal below: it replaces the whole set with the current main
    // row, which would put this task back in.
    if (!model.taskbarOverflowReturnLocked())
        lockOverflowReturn(model, slot.entries, slot.mainRowCount);
    removeFromLock(model, subject.members);
    const qsizetype i = indexOf(slot.entries, slot.slotID);
    // A task already past the main row needs no move, though the lock changes above still stand.
    if (i < 0 || i >= slot.mainRowCount)
        return;
    // With no overflow entry to anchor on, the task goes to the very end. Otherwise, with 5
    // main-row entries out of 8, it is placed just before the entry at index 5.
    if (slot.mainRowCount >= slot.entries.size())
        actions.moveTaskEntryToEnd(subject.key, false);
    else
        actions.moveTaskEntry(subject.key, slot.entries[slot.mainRowCount].id, false);
}

void TaskOrderActions::setFirst() const
{
    setTaskFirst(*model_, *commands_, subject_);
}

void TaskOrderActions::setLast() const
{
    setTaskLast(*model_, *commands_, subject_, slot_.setLastUnlocks);
}

void TaskOrderActions::moveLeft() const
{
    moveTaskSideways(*model_, *commands_, subject_, slot_, true);
}

void TaskOrderActions::moveRight() const
{
    moveTaskSideways(*model_, *commands_, subject_, slot_, false);
}

void TaskOrderActions::moveToOverflow() const
{
    moveTaskToOverflow(*model_, *commands_, subject_, slot_);
}

void lockOverflowReturn(AppModel& model, const QList<TaskbarEntry>& entries, int mainRowCount)
{
    // Keeps the span inside the list: a count of 7 with 4 entries becomes 4, and a negative count
    // becomes 0.
    const auto count = std::clamp<qsizetype>(mainRowCount, 0, entries.size());
    model.set(
        state::taskbarLockedMainWindowIDs, taskbar::taskIdentifierSet(std::span(entries.constData(), count)));
    // Switched on after the ids are written, so the lock never comes on with an outdated set.
    model.set(state::taskbarOverflowReturnLocked, true);
}

void toggleOverflowReturnLock(AppModel& model, const QList<TaskbarEntry>& entries, int mainRowCount)
{
    if (!model.taskbarOverflowReturnLocked()) {
        lockOverflowReturn(model, entries, mainRowCount);
        return;
    }
    // The reverse order of locking: the flag goes off first, so the lock is never on with an
    // emptied set.
    model.set(state::taskbarOverflowReturnLocked, false);
    model.set(state::taskbarLockedMainWindowIDs, StringSet());
}

} // namespace deze
