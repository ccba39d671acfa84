#pragma once

#include "settings/views/cards/TransparencyIconsColorsCard.h"

class QWidget;

namespace deze::settings {

class AppearanceCardActions;
class CardFrame;

// The parts of the "Transparency, Icons & Colors" card, each made while the card is open.
struct AppearanceCardParts {
    const AppearanceCardInputs& inputs;
    AppearanceCardActions& actions;
    // The card, whose `evaluate` says that the tab's view state changed.
    CardFrame& card;
};

// Glass, base colour, gradient, edge line and edge colour.
QWidget* surfacePanel(const AppearanceCardParts& parts, QWidget* parent);
// Dark icons and tilt, icon quality, bold text and the light-mode text colour.
QWidget* iconsTextPanel(const AppearanceCardParts& parts, QWidget* parent);
// Blue strips, their two colours and their visual effect.
QWidget* windowStripsPanel(const AppearanceCardParts& parts, QWidget* parent);
// The transparency, glass and tint sliders and "Glass Group Popups".
QWidget* transparencyPanel(const AppearanceCardParts& parts, QWidget* parent);
// Application colours, battery colours, the Settings window's colours and "Refresh / Redraw".
QWidget* appearanceLowerRows(const AppearanceCardParts& parts, QWidget* parent);
// "Deze Menu & Button": the start button's icon size, the Start Menu image and its offsets, the
// lock and the hold, and the way to the Deze image.
QWidget* startMenuButtonSection(const AppearanceCardParts& parts, QWidget* parent);

} // namespace deze::settings
