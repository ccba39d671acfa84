#pragma once

#include <QColor>

#include <optional>

namespace deze::shell {

// The Settings window's colours as the user chose them; an absent colour is the built-in look.
// Every page of the window paints with them, whichever folder it comes from; the settings build
// them anew from the ten "settingsColor." settings whenever the window redraws.
struct SettingsPalette {
    std::optional<QColor> background;
    // Absent: the same as the page.
    std::optional<QColor> tab;
    std::optional<QColor> tabRow;
    std::optional<QColor> containers;
    std::optional<QColor> header;
    std::optional<QColor> lines;
    // Absent: the system's text colours.
    std::optional<QColor> text;
    bool glass = false;
    double opacity = 1.0;
    // Of the containers, the header band and the tab row; only while glass is on.
    double layerOpacity = 1.0;

    friend bool operator==(const SettingsPalette&, const SettingsPalette&) = default;
};

} // namespace deze::shell
