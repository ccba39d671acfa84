#pragma once

#include "shell/SettingBinding.h"
#include "shell/SettingsCard.h"

#include <QImage>

#include <functional>

class QWidget;

namespace deze {
class AppModel;
}
namespace deze::appearance {
class AppColorsHost;
class CustomIcons;
class TabSystemColorPicker;
} // namespace deze::appearance
namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchListWindowController;
class SettingRowActions;
struct SettingsCardServices;
class CardFrame;
struct SettingsTabState;

// What the "Transparency, Icons & Colors" card is made from. Everything it refers to outlives the
// card.
struct AppearanceCardInputs {
    AppModel& model;
    SettingsTabState& state;
    shell::Requests& requests;
    appearance::TabSystemColorPicker& colorPicker;
    // "Refresh / Redraw" and the icon quality's reload.
    appearance::AppColorsHost& colors;
    // The taskbar background image, whose identity the card's inputs hold.
    appearance::CustomIcons& customIcons;
    // The base, edge and strip colour actions.
    SettingRowActions& rowActions;
    // The Icons & Colors tab, where the Deze image and the application colours are chosen.
    LaunchListWindowController& launchList;
    // The tab's own: "No Edge Line" writes its key and the tab's copy; "Dark Icons" stores the
    // choice, clears the icon cache and offers the restart.
    shell::SettingBinding<bool> noOverflowSeparatorLine;
    shell::SettingBinding<bool> useDarkIcons;
    // The taskbar's "Tilt Icons" row (its check box and "Options…"), made for the Dark icons row;
    // none shows a disabled "Tilt Icons" in its place.
    std::function<QWidget*(QWidget* parent)> tiltIconsControl;
    // The start button's image for the preview; none shows the preview disabled.
    std::function<QImage()> startButtonDisplayImage;
    // The tab presents its sheets by their flags and is told here that one was set; none means
    // the sheets are not in this build, and the buttons that open them show disabled.
    std::function<void()> presentSheets;
};

// The whole card: its collapsible header and, while `expanded`, the Surface, Icons and text,
// Window strips and Transparency panels, the application, battery and Settings window colours,
// "Refresh / Redraw" and the Deze Menu & Button section.
CardFrame* transparencyIconsColorsCard(
    const AppearanceCardInputs& inputs, shell::SettingBinding<bool> expanded, QWidget* parent);

// The card's body in the frame that holds `body`.
void transparencyIconsColorsContent(const AppearanceCardInputs& inputs, QVBoxLayout& column, QWidget& body);

// The card on the tab, with the taskbar's own "Tilt Icons" row.
class TransparencyIconsColorsCard final : public shell::SettingsCard {
public:
    TransparencyIconsColorsCard(
        SettingsCardServices& services, std::function<QWidget*(QWidget* parent)> tiltIconsControl);

    shell::SettingsCardData data() const override;
    void build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) override;

private:
    SettingsCardServices& s_;
    std::function<QWidget*(QWidget* parent)> tiltIconsControl_;
};

} // namespace deze::settings
