#pragma once

#include "appearance/page/ApplicationWindowColorsPage.h"
#include "shell/SettingsPage.h"

#include <functional>

namespace deze::appearance {
class ColorsPageRows;
class DezeNotificationBadgeIconPicker;
class TabSystemColorPicker;
class TaskbarBackgroundImageManager;
} // namespace deze::appearance
namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchListState;

// The Settings window's "Icons & Colors" tab: the appearance's colours page, brought to the row
// the window's tab state asks for, the one pending when it is made and every later one.
class IconsColorsPage final : public shell::SettingsPage {
public:
    struct Inputs {
        // What each page made works through, and its lists.
        appearance::ApplicationWindowColorsPage::Services page;
        const appearance::ColorsPageRows& rows;
        shell::Requests& requests;
        appearance::TabSystemColorPicker& colorPicker;
        platform::Scheduler& scheduler;
        appearance::DezeNotificationBadgeIconPicker& iconPicker;
        appearance::TaskbarBackgroundImageManager& backgroundImages;
        // The taskbar's All Windows glyph menu, made by its own folder.
        std::function<QWidget*(QWidget* parent)> allWindowsGlyphMenu;
        LaunchListState& state;
    };
    explicit IconsColorsPage(Inputs inputs);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    Inputs in_;
};

} // namespace deze::settings
