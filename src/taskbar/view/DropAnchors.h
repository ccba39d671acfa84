#pragma once

#include "model/TaskRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace deze::taskbar {

// The identifier by which the task order places an entry: a workspace by itself, a group by its
// first window, a window by itself; none for an entry that holds nothing of these.
std::optional<QString> dropAnchor(const TaskbarEntry& entry);

// The first and the last entry of a slice that can be dragged ("deze-styles" cannot), in the
// order shown; none when that entry has no anchor or nothing remains.
std::optional<QString> firstDraggableEntryID(
    const QList<TaskbarEntry>& entries, int lower, int count, bool reversed);
std::optional<QString> lastDraggableEntryID(
    const QList<TaskbarEntry>& entries, int lower, int count, bool reversed);

// The drop cues of an overflow row's two edge zones.
QString overflowEdgeLeftCue(int lower);
QString overflowEdgeRightCue(int lower);

} // namespace deze::taskbar
