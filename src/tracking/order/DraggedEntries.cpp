/*
 * Turns the string carried by a taskbar drag into the task items it stands for. The prefix picks
 * the lookup: a workspace, one window of a group, a whole group, or a plain task id when no prefix
 * matches. Lists are built anew from the model on each call, and an entry that matches nothing
 * gives an empty list.
 */
#include "tracking/order/DraggedEntries.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/order/WorkspaceTaskItems.h"

#include <QFileInfo>

namespace deze::tracking {

std::optional<qint32> parsePid(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Characters are checked first because toInt skips surrounding spaces, so " 42" would
    // otherwise pass. A misplaced sign as in "4-2" gets through here but fails in toInt, as does
    // 2147483648, which is one above the 32-bit range.
    for (const QChar c : text)
        if (!c.isDigit() && c != u'-' && c != u'+')
            return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

TaskList DraggedEntries::taskItemsWithAllWorkspaces() const
{
    TaskList items = model_.runningApps();
    for (const auto& workspace : model_.managedWorkspaceTasks())
        items.append(workspaceItems_.makeWorkspaceTaskItem(workspace));
    return items;
}

TaskList DraggedEntries::itemsWithID(const QString& id) const
{
    TaskList found;
    for (const auto& item : taskItemsWithAllWorkspaces())
        if (item.id == id)
            found.append(item);
    return found;
}

TaskList DraggedEntries::draggedTaskItems(const QString& entry) const
{
    TaskList found;
    if (entry.startsWith(EntryId::workspaceDragPrefix)) {
        const auto workspaceID = entry.mid(EntryId::workspaceDragPrefix.size());
        for (const auto& workspace : model_.managedWorkspaceTasks())
            if (workspace.id == workspaceID)
                found.append(workspaceItems_.makeWorkspaceTaskItem(workspace));
        return found;
    }
    if (entry.startsWith(EntryId::groupWindowDragPrefix))
        return itemsWithID(entry.mid(EntryId::groupWindowDragPrefix.size()));
    if (entry.startsWith(EntryId::groupDragPrefix)) {
        const EntryId group = EntryId::fromText(entry.mid(EntryId::groupDragPrefix.size()));
        const auto& members = model_.customGroupMembers();
        if (group.is(EntryId::Kind::CustomGroup)) {
            const auto key = group.rest().toString();
            // Workspace items are searched too, as they can be members of a custom group. The
            // result follows the task order, not the order of the member map.
            for (const auto& item : taskItemsWithAllWorkspaces())
                if (const auto it = members.constFind(item.id); it != members.cend() && *it == key)
                    found.append(item);
        } else if (group.is(EntryId::Kind::AutomaticGroup)) {
            const auto pid = parsePid(group.rest());
            if (!pid)
                return found;
            const auto& ungrouped = model_.forcedUngroupedWindows();
            // An automatic group holds what is left of a process after the user's own choices. If
            // process 42 has windows a, b and c, with b in a custom group and c ungrouped,
            // dragging the group moves a alone.
            for (const auto& item : groups_.allTaskItems())
                if (item.processIdentifier == *pid && !members.contains(item.id)
                    && !ungrouped.contains(item.id))
                    found.append(item);
        }
        return found;
    }
    return itemsWithID(entry);
}

QString DraggedEntries::customLauncherID(const QString& path)
{
    // A desktop entry is this platform's bundle: its identifier is the entry's file name.
    const QFileInfo info(path);
    // The file must exist and its suffix must be lower case. "Org.Example.Viewer.desktop" gives
    // "bundle:org.example.viewer", as only the last suffix is cut, while a file named just
    // ".desktop" has an empty base name and is identified by its path.
    if (info.isFile() && info.suffix() == QStringLiteral("desktop") && !info.completeBaseName().isEmpty())
        return QStringLiteral("bundle:") + info.completeBaseName().toLower();
    return QStringLiteral("path:") + path;
}

} // namespace deze::tracking
