/*
 * Edits the settings lists that name applications by copying a list out of the model, changing the
 * copy, setting it back and saving. The grouping edits end by clearing the forced-ungrouped marks,
 * which also announces the change; the identifier edits stop at the save.
 */
#include "tracking/grouping/PerApplicationLists.h"

#include "model/AppModel.h"

#include <algorithm>

namespace deze::tracking {

QStringList runningApplicationChoices(const AppModel& model)
{
    // Tasks named B, A, B give the choices A, B.
    QStringList names;
    for (const auto& task : model.runningApps())
        if (!names.contains(task.appName))
            names.append(task.appName);
    std::ranges::sort(names);
    return names;
}

void clearForcedUngroupedWindows(AppModel& model)
{
    // An empty list is not persisted again, but the announcement below still goes out: the
    // grouping edits make none of their own.
    if (!model.forcedUngroupedWindows().isEmpty()) {
        model.set(setting::forcedUngroupedWindows, {});
        model.persist(SettingId::forcedUngroupedWindows);
    }
    model.announceChange();
}

void addSpecificGroupingApp(AppModel& model, const QString& name)
{
    // An empty or already listed name returns before the save, so the forced-ungrouped marks stay
    // as well.
    if (name.isEmpty() || model.specificGroupingApps().contains(name))
        return;
    auto names = model.specificGroupingApps();
    names.append(name);
    std::ranges::sort(names);
    model.set(setting::specificGroupingApps, std::move(names));
    model.saveAllSettings();
    clearForcedUngroupedWindows(model);
}

void removeSpecificGroupingApp(AppModel& model, const QString& name)
{
    auto names = model.specificGroupingApps();
    // For an unlisted name the list stays the same, yet the save and the clearing still run.
    names.removeAll(name);
    model.set(setting::specificGroupingApps, std::move(names));
    model.saveAllSettings();
    clearForcedUngroupedWindows(model);
}

void addAlternateAXIdentifierApp(AppModel& model, const QString& bundleIdentifier)
{
    if (bundleIdentifier.isEmpty() || model.alternateAXIdentifierApps().contains(bundleIdentifier))
        return;
    // The stored list ends sorted (the setting keeps itself sorted, so one save is enough).
    auto identifiers = model.alternateAXIdentifierApps();
    identifiers.append(bundleIdentifier);
    std::ranges::sort(identifiers);
    model.set(setting::alternateAXIdentifierApps, std::move(identifiers));
    model.saveAllSettings();
}

void removeAlternateAXIdentifierApp(AppModel& model, const QString& bundleIdentifier)
{
    auto identifiers = model.alternateAXIdentifierApps();
    identifiers.removeAll(bundleIdentifier);
    model.set(setting::alternateAXIdentifierApps, std::move(identifiers));
    model.saveAllSettings();
}

} // namespace deze::tracking
