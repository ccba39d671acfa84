#pragma once

#include "model/StateTypes.h"
#include "model/TaskRecords.h"

#include <QList>
#include <QString>

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

// What every order action captures from its slot.
struct TaskOrderSlot {
    QString slotID; // the id of the slot's entry (for a window in a group's list: the group's)
    QList<TaskbarEntry> entries; // the whole shown order, main row first
    int mainRowCount = 0;
    bool setLastUnlocks = false;
};

// The key handed to the task order and the identifiers it takes in or out of the lock.
struct TaskOrderSubject {
    QString key;
    StringSet members;
};

TaskOrderSubject windowTaskSubject(const RunningAppItem& task);
TaskOrderSubject groupSubject(const RunningAppGroup& group);
TaskOrderSubject groupWindowSubject(const RunningAppItem& window);

void setTaskFirst(AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject);
void setTaskLast(
    AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject, bool setLastUnlocks);
// `left`: the step towards the row's start on screen (swapped on right-anchored taskbars).
void moveTaskSideways(AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject,
    const TaskOrderSlot& slot, bool left);
void moveTaskToOverflow(AppModel& model, taskbar::TaskCommands& actions, const TaskOrderSubject& subject,
    const TaskOrderSlot& slot);

// The five place actions of one slot (first, last, one left, one right, into overflow), keeping
// the overflow return lock in step with where they put the task.
class TaskOrderActions {
public:
    TaskOrderActions(
        AppModel& model, taskbar::TaskCommands& commands, TaskOrderSubject subject, TaskOrderSlot slot)
        : model_(&model), commands_(&commands), subject_(std::move(subject)), slot_(std::move(slot))
    { }

    void setFirst() const;
    void setLast() const;
    void moveLeft() const;
    void moveRight() const;
    void moveToOverflow() const;

private:
    AppModel* model_;
    taskbar::TaskCommands* commands_;
    TaskOrderSubject subject_;
    TaskOrderSlot slot_;
};

// The lock holds the first `mainRowCount` entries in the main row.
void lockOverflowReturn(AppModel& model, const QList<TaskbarEntry>& entries, int mainRowCount);
// The lock button: on with the current main row, or off and empty.
void toggleOverflowReturnLock(AppModel& model, const QList<TaskbarEntry>& entries, int mainRowCount);

} // namespace deze
