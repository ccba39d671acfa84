#include "tracking/grouping/PerApplicationLists.h"

#include "model/AppModel.h"

#include <algorithm>

namespace deze::tracking {

QStringList runningApplicationChoices(const AppModel& model)
{
    QStringList names;
    for (const auto& task : model.runningApps())
        if (!names.contains(task.appName))
            names.append(task.appName);
    std::ranges::sort(names);
    return names;
}

void clearForcedUngroupedWindows(AppModel& model)
{
    if (!model.forcedUngroupedWindows().isEmpty()) {
        model.set(setting::forcedUngroupedWindows, {});
        model.persist(SettingId::forcedUngroupedWindows);
    }
    model.announceChange();
}

void addSpecificGroupingApp(AppModel& model, const QString& name)
{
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

std::optional<QString> defaultAppColor(const AppModel& model, const QString& identifier)
{
    return defaultAppColor(model.defaultAppColors(), identifier);
}

std::optional<QString> defaultAppColor(const StringMap& colors, const QString& identifier)
{
    if (auto it = colors.constFind(identifier); it != colors.constEnd())
        return *it;
    const auto lowered = identifier.toLower();
    for (auto it = colors.constBegin(); it != colors.constEnd(); ++it) {
        const auto key = it.key().toLower();
        if (!key.contains(u'*') && key == lowered)
            return it.value();
    }
    std::optional<QString> best;
    qsizetype bestLength = -1;
    for (auto it = colors.constBegin(); it != colors.constEnd(); ++it) {
        const auto key = it.key().toLower();
        if (key.size() < 2 || !key.endsWith(u'*'))
            continue;
        const auto prefix = key.first(key.size() - 1);
        if (prefix.contains(u'*') || !lowered.startsWith(prefix))
            continue;
        if (prefix.size() > bestLength) {
            bestLength = prefix.size();
            best = it.value();
        }
    }
    return best;
}

} // namespace deze::tracking
