#pragma once

#include "shell/SettingsPalette.h"

#include <QRectF>

class QPainter;
class QPalette;

namespace deze::settings {

// How every option card is drawn: a rounded card (radius 8) in the user's card colour, or the
// built-in dark two-layer fill, over a translucent glass layer while glass is on (the colour layer
// then at the palette's layer opacity), always with a faint outline. Holds no state.
struct SettingsCardGroupBoxStyle {
    static constexpr int padding = 12;
    static constexpr int spacing = 10;
    static constexpr double radius = 8.0;

    static void paint(
        QPainter& painter, const QRectF& rect, const shell::SettingsPalette& palette, const QPalette& system);
};

} // namespace deze::settings
