#include "taskbar/view/MainRowLock.h"

#include "model/AppModel.h"
#include "taskbar/view/TaskbarContentPlan.h"

#include <algorithm>

namespace deze::taskbar {

QSet<QString> taskIdentifiersOf(const QList<TaskbarEntry>& entries, int from, int count)
{
    QSet<QString> ids;
    const int end = std::min(int(entries.size()), from + std::max(count, 0));
    for (int i = std::max(from, 0); i < end; ++i)
        ids.unite(entryWindowIdentifiers(entries[i]));
    return ids;
}

void lockMainRow(
    AppModel& model, const QList<TaskbarEntry>& displayEntries, int fitCount, QSet<QString>& draggedWindowIDs)
{
    if (!model.taskbarOverflowReturnLocked()) {
        model.set(state::taskbarLockedMainWindowIDs,
            taskIdentifiersOf(displayEntries, 0, fitCount) + draggedWindowIDs);
        model.set(state::taskbarOverflowReturnLocked, true);
    } else {
        model.modify(state::taskbarLockedMainWindowIDs, [&](StringSet& ids) { ids.unite(draggedWindowIDs); });
    }
    draggedWindowIDs.clear();
}

void releaseDraggedWindows(AppModel& model, QSet<QString>& draggedWindowIDs)
{
    if (!model.taskbarOverflowReturnLocked())
        return;
    model.modify(state::taskbarLockedMainWindowIDs, [&](StringSet& ids) { ids.unite(draggedWindowIDs); });
    draggedWindowIDs.clear();
}

void toggleMainRowLock(AppModel& model, const QList<TaskbarEntry>& displayEntries, int fitCount)
{
    if (model.taskbarOverflowReturnLocked()) {
        model.set(state::taskbarOverflowReturnLocked, false);
        model.set(state::taskbarLockedMainWindowIDs, StringSet());
        return;
    }
    model.set(state::taskbarLockedMainWindowIDs, taskIdentifiersOf(displayEntries, 0, fitCount));
    model.set(state::taskbarOverflowReturnLocked, true);
}

} // namespace deze::taskbar
