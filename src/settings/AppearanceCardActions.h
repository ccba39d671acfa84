#pragma once

#include "shell/SettingBinding.h"

#include <QColor>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class AppColorsHost;
}

namespace deze::settings {

// What the "Transparency, Icons & Colors" card does beyond storing one value: the Start Menu
// image's size and offsets, the icon quality that reloads the icons, the strip and light-mode
// colours, and the taskbar re-applied. Every write goes through the model's setter. Main thread.
class AppearanceCardActions {
public:
    // "Set Left" passes this; "Set Right" passes 0.
    static constexpr int setLeftOffset = 116;

    AppearanceCardActions(AppModel& model, appearance::AppColorsHost& host) : model_(model), host_(host) { }

    // Up, down and right to zero, left to `left`, in that order.
    void setAppContainerImageOffsets(int left);
    // The Start Menu image keeps whole points: halves away from zero.
    void setAppContainerImageSize(double size);
    // A new quality draws every task icon again at it; the quality in effect changes nothing.
    void setIconQuality(int quality);
    // "Default Color": both strips back to the blue and the plum; the strips stay on or off.
    void resetWindowStripColors();
    // The light-mode well: the picked colour as "#RRGGBB"; the model keeps its normalised form.
    void setLightModeTextColorFromWell(const QColor& color);
    // The stored text colour at the text opacity.
    QColor lightModeTextColorValue() const;
    // "Refresh / Redraw": every press re-applies the taskbar.
    void refreshRedraw();

    shell::SettingBinding<double> appContainerImageSizeBinding();
    shell::SettingBinding<int> iconQualityBinding();
    shell::SettingBinding<QColor> lightModeTextColorBinding();

private:
    AppModel& model_;
    appearance::AppColorsHost& host_;
};

} // namespace deze::settings
