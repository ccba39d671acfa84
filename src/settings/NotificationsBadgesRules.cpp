/*
 * Holds the rules behind the badge and attention-list controls: which settings change together,
 * how the application sheet is filled before it shows, and which choices the style pickers offer.
 * Settings go to the model, while the sheet's working copies go to the shared `SettingsTabState`.
 */
#include "settings/NotificationsBadgesRules.h"

#include "model/AppModel.h"
#include "settings/SettingsTabState.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void setShowAttentionApps(AppModel& model, bool on)
{
    model.set(setting::showAttentionApps, on);
    if (!on)
        model.set(setting::notificationBadgeStyle, u"none"_s);
}

void openAttentionAppList(AppModel& model, SettingsTabState& state,
    const std::function<void(tracking::RefreshRequest)>& refreshRunningApps)
{
    model.set(state::initialWindowListReady, true);
    // An empty function is accepted and just skips the refresh.
    if (refreshRunningApps)
        refreshRunningApps({ .publish = true });
    state.appFilterMode = u"attention"_s;
    state.selectedGroupingApp.clear();
    state.draftAttentionApps = model.attentionIndicatorApps();
    state.draftAttentionPolicy
        = state.draftAttentionApps.isEmpty() ? u"allowAll"_s : model.attentionIndicatorPolicy();
    // Raised last, so that the mode and the drafts are already in place when the sheet shows.
    state.showingSpecificAppsSettings = true;
}

QList<shell::TextChoice> badgeStyleOptions(const QString& current)
{
    QList<shell::TextChoice> options {
        { u"None"_s, u"none"_s },
        { u"Dot"_s, u"dot"_s },
        { u"Triangle"_s, u"triangle"_s },
        { u"Stripe"_s, u"stripe"_s },
    };
    // Without this a current "custom" would have no matching entry in the list.
    if (current == u"custom"_s)
        options.append({ u"Custom"_s, u"custom"_s });
    if (current == u"free"_s)
        options.append({ QString::fromUcs4(U"\U0001F193 Free"), u"free"_s });
    return options;
}

QList<shell::TextChoice> badgeIndicationStyleOptions()
{
    return { { u"Lightning"_s, u"lightning"_s }, { u"Burst"_s, u"burst"_s }, { u"Bounce"_s, u"bounce"_s } };
}

} // namespace deze::settings
