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
    if (entry.startsWith(draggedWorkspacePrefix)) {
        const auto workspaceID = entry.mid(draggedWorkspacePrefix.size());
        for (const auto& workspace : model_.managedWorkspaceTasks())
            if (workspace.id == workspaceID)
                found.append(workspaceItems_.makeWorkspaceTaskItem(workspace));
        return found;
    }
    if (entry.startsWith(draggedGroupWindowPrefix))
        return itemsWithID(entry.mid(draggedGroupWindowPrefix.size()));
    if (entry.startsWith(draggedGroupPrefix)) {
        const EntryId group = EntryId::fromText(entry.mid(draggedGroupPrefix.size()));
        const auto& members = model_.customGroupMembers();
        if (group.is(EntryId::Kind::CustomGroup)) {
            const auto key = group.rest().toString();
            for (const auto& item : taskItemsWithAllWorkspaces())
                if (const auto it = members.constFind(item.id); it != members.cend() && *it == key)
                    found.append(item);
        } else if (group.is(EntryId::Kind::AutomaticGroup)) {
            const auto pid = parsePid(group.rest());
            if (!pid)
                return found;
            const auto& ungrouped = model_.forcedUngroupedWindows();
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
    if (info.isFile() && info.suffix() == QStringLiteral("desktop") && !info.completeBaseName().isEmpty())
        return QStringLiteral("bundle:") + info.completeBaseName().toLower();
    return QStringLiteral("path:") + path;
}

} // namespace deze::tracking
