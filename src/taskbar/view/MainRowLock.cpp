/*
 * Keeps the main row's lock flag and its set of locked identifiers in step: locking fills the set
 * before raising the flag, and unlocking drops the flag before emptying the set, so the flag is
 * not on with an outdated set.
 */
#include "taskbar/view/MainRowLock.h"

#include "model/AppModel.h"
#include "taskbar/view/TaskbarViewRoutines.h"

#include <algorithm>

namespace deze::taskbar {

namespace {
// The identifiers of the first `count` entries.
StringSet leadingIdentifiers(const QList<TaskbarEntry>& entries, int count)
{
    // Clamping keeps the span inside the list: a fit count of 9 with 6 entries takes 6, and a
    // negative one takes none.
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, int(entries.size())));
    return taskIdentifierSet(std::span<const TaskbarEntry>(entries.constData(), n));
}
} // namespace

void lockMainRow(
    AppModel& model, const QList<TaskbarEntry>& displayEntries, int fitCount, QSet<QString>& draggedWindowIDs)
{
    if (!model.taskbarOverflowReturnLocked()) {
        model.set(state::taskbarLockedMainWindowIDs,
            leadingIdentifiers(displayEntries, fitCount) + draggedWindowIDs);
        model.set(state::taskbarOverflowReturnLocked, true);
    } else {
        // The existing set only grows here; the display entries and the fit count are ignored.
        model.modify(state::taskbarLockedMainWindowIDs, [&](StringSet& ids) { ids.unite(draggedWindowIDs); });
    }
    // The caller's own set is emptied, as its identifiers have been taken over.
    draggedWindowIDs.clear();
}

void releaseDraggedWindows(AppModel& model, QSet<QString>& draggedWindowIDs)
{
    // While unlocked, the caller's set is left as it was, not cleared.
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
    model.set(state::taskbarLockedMainWindowIDs, leadingIdentifiers(displayEntries, fitCount));
    model.set(state::taskbarOverflowReturnLocked, true);
}

} // namespace deze::taskbar
