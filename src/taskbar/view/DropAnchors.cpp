/*
 * Finds the identifiers that stand for the ends of a displayed slice of entries, by cutting and
 * filtering the slice, turning it into display order and reducing the end entry to its anchor.
 */
#include "taskbar/view/DropAnchors.h"

#include "taskbar/view/TaskbarContentPlan.h"

#include <algorithm>

namespace deze::taskbar {

std::optional<QString> dropAnchor(const TaskbarEntry& entry)
{
    if (std::holds_alternative<ManagedWorkspaceTask>(entry.content))
        return entry.id;
    if (const auto* group = std::get_if<RunningAppGroup>(&entry.content)) {
        // A group has no anchor of its own, so an empty one yields nothing.
        if (!group->windows.isEmpty())
            return group->windows.front().id;
        return std::nullopt;
    }
    if (const auto* item = std::get_if<RunningAppItem>(&entry.content))
        return item->id;
    return std::nullopt;
}

namespace {

QList<TaskbarEntry> draggable(const QList<TaskbarEntry>& entries, int lower, int count, bool reversed)
{
    QList<TaskbarEntry> slice;
    // The bounds are clamped to the list: with 5 entries, lower 3 and count 4, end is 5 and
    // entries 3 and 4 remain. A negative count gives an empty slice.
    const int end = std::min(int(entries.size()), lower + std::max(count, 0));
    for (int i = std::max(lower, 0); i < end; ++i)
        if (entries[i].id != entryid::styles)
            slice.append(entries[i]);
    if (reversed)
        std::reverse(slice.begin(), slice.end());
    return slice;
}

} // namespace

std::optional<QString> firstDraggableEntryID(
    const QList<TaskbarEntry>& entries, int lower, int count, bool reversed)
{
    const auto slice = draggable(entries, lower, count, reversed);
    // Only the end entry is asked; if it has no anchor, the search does not move on to its
    // neighbour.
    return slice.isEmpty() ? std::nullopt : dropAnchor(slice.front());
}

std::optional<QString> lastDraggableEntryID(
    const QList<TaskbarEntry>& entries, int lower, int count, bool reversed)
{
    const auto slice = draggable(entries, lower, count, reversed);
    return slice.isEmpty() ? std::nullopt : dropAnchor(slice.back());
}

QString overflowEdgeLeftCue(int lower)
{
    // The row's lower position keeps the cues of different rows apart.
    return QStringLiteral("overflow-edge-left:") + QString::number(lower);
}

QString overflowEdgeRightCue(int lower)
{
    return QStringLiteral("overflow-edge-right:") + QString::number(lower);
}

} // namespace deze::taskbar
