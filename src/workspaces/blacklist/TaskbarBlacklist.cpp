#include "workspaces/blacklist/TaskbarBlacklist.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/Workspaces.h"

namespace deze::workspaces {

bool TaskbarBlacklist::isBlacklisted(const QString& name) const
{
    const auto& list = ops_.workspaces().model().blacklist();
    return std::ranges::any_of(
        list, [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

void TaskbarBlacklist::addToTaskbarBlacklist(const QString& name)
{
    const auto trimmed = name.trimmed();
    if (trimmed.isEmpty() || isBlacklisted(trimmed))
        return;
    auto list = ops_.workspaces().model().blacklist();
    list.append(trimmed);
    changed(std::move(list));
}

void TaskbarBlacklist::removeFromTaskbarBlacklist(const QString& name)
{
    auto list = ops_.workspaces().model().blacklist();
    list.removeIf([&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
    changed(std::move(list));
}

void TaskbarBlacklist::changed(QStringList list)
{
    auto& ws = ops_.workspaces();
    ws.model().set(setting::blacklist, std::move(list));
    ws.model().persist(SettingId::blacklist);
    ws.tracking().refreshRunningApps({ .publish = true });
}

} // namespace deze::workspaces
