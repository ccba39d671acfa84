#pragma once

#include <functional>

class QVBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

struct SettingsTabState;

struct MediaAreaRowInputs {
    AppModel& model;
    SettingsTabState& state;
    // After "Media Area Options" raised the sheet's flag, for the tab to present it.
    std::function<void()> tabStateChanged;
};

// The location group's last row ("mediaAreaSettingsRow", the view the tab scrolls to): where
// the media slider shows, the way to the Media Area sheet, "WS Tab" and the ALL Windows tab.
// The whole row lies on the yellow highlight while the tab's media highlight is on.
void mediaAreaRow(QVBoxLayout& column, QWidget& parent, const MediaAreaRowInputs& inputs);

} // namespace deze::settings
