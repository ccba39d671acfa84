#include "tracking/actions/AttentionIndicators.h"

#include "model/AppModel.h"

#include <algorithm>
#include <limits>

namespace deze::tracking {

namespace {

bool attentionListOn(const AppModel& model)
{
    return model.speedOverriddenBool(u"attentionList", model.showAttentionApps());
}

bool passesUserList(const AppModel& model, const QString& name)
{
    const auto& apps = model.attentionIndicatorApps();
    if (apps.isEmpty())
        return true;
    const bool listed = apps.contains(name);
    return model.attentionIndicatorPolicy() == QLatin1String("whitelist") ? listed : !listed;
}

} // namespace

bool showsAttentionIndicator(const AppModel& model, const QString& appName)
{
    if (!attentionListOn(model))
        return false;
    if (model.speedOverriddenString(u"badgeStyle", model.notificationBadgeStyle()) == QLatin1String("none"))
        return false;
    return passesUserList(model, appName);
}

bool groupShowsAttentionIndicator(const AppModel& model, const RunningAppGroup& group)
{
    return std::ranges::any_of(group.windows, [&model](const RunningAppItem& window) {
        return window.hasNotificationBadge && showsAttentionIndicator(model, window.appName);
    });
}

QString groupAttentionLabel(const AppModel& model, const RunningAppGroup& group)
{
    bool shows = false;
    qint64 total = 0;
    StringSet counted;
    for (const auto& window : group.windows) {
        if (!window.hasNotificationBadge || !showsAttentionIndicator(model, window.appName))
            continue;
        shows = true;
        bool number = false;
        const qint64 count = window.notificationBadgeLabel.trimmed().toLongLong(&number);
        if (!number || count <= 0 || counted.contains(window.appName))
            continue;
        counted.insert(window.appName);
        total = count > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max()
                                                                   : total + count;
    }
    if (!shows)
        return {};
    return total > 0 ? QString::number(total) : QStringLiteral("!");
}

AttentionList visibleAttentionApps(const AppModel& model)
{
    if (!attentionListOn(model))
        return {};
    if (model.attentionIndicatorApps().isEmpty())
        return model.attentionApps();
    AttentionList shown;
    for (const auto& app : model.attentionApps())
        if (passesUserList(model, app.applicationName()))
            shown.append(app);
    return shown;
}

void setAttentionIndicatorApps(AppModel& model, const QString& policy, QStringList names)
{
    names.sort();
    model.set(setting::attentionIndicatorApps, names);
    model.set(setting::attentionIndicatorPolicy, names.isEmpty() ? QStringLiteral("blacklist") : policy);
    model.saveAllSettings();
}

} // namespace deze::tracking
