#pragma once

#include <QWidget>

namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchListWindowController;

// The way from the appearance card to the Icons & Colors tab: a large button that opens the tab
// with nothing highlighted or focused, beside the list of what the tab offers.
class DezeSettingsAppearanceControls final : public QWidget {
    Q_OBJECT
public:
    DezeSettingsAppearanceControls(
        LaunchListWindowController& launchList, shell::Requests& requests, QWidget* parent = nullptr);
};

// The tab selected afresh, then the window shown.
void openApplicationIconsWindowColors(LaunchListWindowController& launchList, shell::Requests& requests);

} // namespace deze::settings
