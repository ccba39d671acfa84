/*
 * Derives what the alternate AX list's editors show from the running tasks and the stored
 * identifiers. The menu's suggestions and the picker's options filter the tasks the same way, but
 * only the suggestions are sorted. Both take their titles from the display name lookup. Nothing is
 * stored here, so each call reads the model again.
 */
#include "settings/AlternateAXList.h"

#include "launchers/RoleApplications.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace deze::settings {

QString alternateAXAppDisplayName(
    const AppModel& model, const QString& bundleIdentifier, platform::Workspace* workspace)
{
    for (const auto& task : model.runningApps())
        if (task.bundleIdentifier == bundleIdentifier)
            return task.appName;
    // Where bundle identifiers are the applications' own names, the identifier says it all.
    if (!workspace || model.desktopOffers(platform::DesktopFeature::MacOSServices))
        return bundleIdentifier;
    const auto installed
        = launchers::RoleApplication::resolve(*workspace, bundleIdentifier, bundleIdentifier);
    if (!installed.path)
        return bundleIdentifier + QStringLiteral(" (not installed)");
    return installed.name;
}

QStringList alternateAXSuggestions(const AppModel& model)
{
    const QStringList listed = model.alternateAXIdentifierApps();
    QStringList suggestions;
    QSet<QString> seen;
    for (const auto& task : model.runningApps()) {
        // A task without an identifier becomes an empty string and is skipped by the same test as
        // an empty identifier.
        const QString id = task.bundleIdentifier.value_or(QString());
        if (id.isEmpty() || listed.contains(id) || seen.contains(id))
            continue;
        seen.insert(id);
        suggestions.append(id);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each name is looked up once before sorting, so the comparison doesn't walk the running tasks
    // again.
    QList<std::pair<QString, QString>> named;
    for (const auto& id : suggestions)
        named.append({ alternateAXAppDisplayName(model, id), id });
    // Names that differ only in case, such as "Mail" and "mail", compare equal; the stable sort
    // then leaves them in the order of their first running tasks.
    std::stable_sort(named.begin(), named.end(),
        [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    suggestions.clear();
    for (const auto& [name, id] : named)
        suggestions.append(id);
    return suggestions;
}

QList<AlternateAXOption> alternateAXRunningAppOptions(const AppModel& model)
{
    QList<AlternateAXOption> options { { QStringLiteral("Choose a running application…"), QString() } };
    const QStringList listed = model.alternateAXIdentifierApps();
    QSet<QString> seen;
    for (const auto& task : model.runningApps()) {
        const QString id = task.bundleIdentifier.value_or(QString());
        if (id.isEmpty() || listed.contains(id) || seen.contains(id))
            continue;
        seen.insert(id);
        options.append({ alternateAXAppDisplayName(model, id), id });
    }
    return options;
}

QSize alternateAXListWindowSize(const AppModel& model)
{
    // With three listed entries the height is 250 + 30 * 3 = 340.
    return { 560, 250 + 30 * static_cast<int>(model.alternateAXIdentifierApps().size()) };
}

} // namespace deze::settings
