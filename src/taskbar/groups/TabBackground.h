#pragma once

#include <QColor>

#include <optional>

namespace deze {

class AppModel;

// What a tab asks of the background drawn behind it.
struct CompactButtonBackground {
    bool isActive = false;
    bool inverted = false; // swaps the active and inactive highlight
    std::optional<QColor> customColor; // the tab's own colour, in front of the highlight
    double customColorOpacity = 0.5;
    std::optional<QColor> fallbackColor; // when the highlight colour name gives no colour
};

// The two layers of the background, back to front, each with its opacity as its alpha.
struct CompactBackgroundLayers {
    QColor highlight;
    std::optional<QColor> custom;
    double cornerRadius = 4;
};

// The highlight of the lit (active exclusive-or inverted) or unlit state: the stored highlight
// colour name, else the tab's fallback, else `ink` (alpha dropped); at that state's opacity.
CompactBackgroundLayers compactBackgroundLayers(
    const AppModel& model, const QColor& ink, const CompactButtonBackground& tab);

} // namespace deze
