/*
 * Turns a tab's state and the model's highlight settings into the colours of its background
 * layers.
 */
#include "taskbar/groups/TabBackground.h"

#include "appearance/TabColors.h"
#include "model/AppModel.h"

#include <algorithm>

namespace deze {

CompactBackgroundLayers compactBackgroundLayers(
    const AppModel& model, const QColor& ink, const CompactButtonBackground& tab)
{
    // Unequal flags mean lit: an active tab that is inverted takes the inactive colour and
    // opacity, and an idle inverted one the active pair.
    const bool on = tab.isActive != tab.inverted;
    const QString name = on ? model.activeHighlightColor() : model.inactiveHighlightColor();
    QColor highlight = appearance::tabDisplayColor(name).value_or(tab.fallbackColor.value_or(ink));
    const double opacity = on ? model.activeHighlightOpacity() : model.inactiveHighlightOpacity();
    // Replaces whatever alpha the chosen colour had, and the clamp keeps a stored opacity such as
    // 1.3 within the valid range.
    highlight.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    CompactBackgroundLayers layers { .highlight = highlight, .custom = std::nullopt };
    if (tab.customColor) {
        QColor custom = *tab.customColor;
        custom.setAlphaF(float(std::clamp(tab.customColorOpacity, 0.0, 1.0)));
        layers.custom = custom;
    }
    return layers;
}

} // namespace deze
