#pragma once

#include "settings/views/SettingRows.h"
#include "shell/SettingsCard.h"
#include "tracking/RefreshRequest.h"

#include <QString>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class TabSystemColorPicker;
}

namespace deze::settings {

struct SettingsCardServices;
struct SettingsTabState;

struct NotificationsBadgesInputs {
    AppModel& model;
    SettingsTabState& state;
    appearance::TabSystemColorPicker& colorPicker;
    // After the card changed the tab's state (the application list sheet's flag).
    std::function<void()> tabStateChanged;
    // Tracking::refreshRunningApps, run once before the application list opens.
    std::function<void(tracking::RefreshRequest)> refreshRunningApps;
    // The badge style's owner: drops the custom badge image and emoji for every style but
    // "custom", then stores the style. None: the style picker shows disabled.
    std::function<void(const QString& style)> setNotificationBadgeStyle;
    // The custom badge tile at the stored opacity, which opens the Icons & Colors page at the
    // badge icon. None: an empty, disabled tile.
    std::function<QWidget*(QWidget* parent)> customBadgePreview;
};

// "Notifications & Badges": the attention list, the badge look and the blink of badged tabs.
CardContent notificationsBadgesContent(const NotificationsBadgesInputs& inputs);

// The card on the tab.
class NotificationsBadgesCard final : public shell::SettingsCard {
public:
    explicit NotificationsBadgesCard(SettingsCardServices& services);

    shell::SettingsCardData data() const override;
    void build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) override;

private:
    SettingsCardServices& s_;
};

} // namespace deze::settings
