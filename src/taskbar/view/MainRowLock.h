#pragma once

#include "model/TaskRecords.h"

#include <QList>
#include <QSet>
#include <QString>

namespace deze {
class AppModel;
}

namespace deze::taskbar {

// A task dropped on an empty overflow row: lock the main row with what it holds now plus the
// dragged windows (only those when it is locked already).
void lockMainRow(AppModel& model, const QList<TaskbarEntry>& displayEntries, int fitCount,
    QSet<QString>& draggedWindowIDs);
// A task dropped on a row's tabs: while locked, the dragged windows join the main row.
void releaseDraggedWindows(AppModel& model, QSet<QString>& draggedWindowIDs);
// The lock button: unlock and forget, or lock the first fitCount entries.
void toggleMainRowLock(AppModel& model, const QList<TaskbarEntry>& displayEntries, int fitCount);

} // namespace deze::taskbar
