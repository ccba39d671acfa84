/*
 * Edits the model's list of names, matched without regard to case: adding and removing each work
 * on a copy, and both end in one step that stores it, persists it and then republishes the running
 * applications.
 */
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include "model/AppModel.h"
#include "tracking/Tracking.h"

namespace deze::workspaces {

bool TaskbarBlacklist::isBlacklisted(const QString& name) const
{
    const auto& list = model_.blacklist();
    return std::ranges::any_of(
        list, [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

void TaskbarBlacklist::addToTaskbarBlacklist(const QString& name)
{
    const auto trimmed = name.trimmed();
    // Trimming comes first, so " Mail " counts as a duplicate of "mail" and a blank name never
    // enters the list.
    if (trimmed.isEmpty() || isBlacklisted(trimmed))
        return;
    auto list = model_.blacklist();
    list.append(trimmed);
    changed(std::move(list));
}

void TaskbarBlacklist::removeFromTaskbarBlacklist(const QString& name)
{
    auto list = model_.blacklist();
    list.removeIf([&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
    changed(std::move(list));
}

void TaskbarBlacklist::changed(QStringList list)
{
    model_.set(setting::blacklist, std::move(list));
    model_.persist(SettingId::blacklist);
    tracking_.refreshRunningApps({ .publish = true });
}

} // namespace deze::workspaces
