#pragma once

#include <QColor>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::settings {

// The Settings window's colours as the user chose them; an absent colour is the built-in look.
// Built anew from the ten "settingsColor." settings whenever the window redraws.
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

    // A stored text that is not a colour still counts as chosen, and reads as #D3D3D3.
    static SettingsPalette fromModel(const AppModel& model);
    friend bool operator==(const SettingsPalette&, const SettingsPalette&) = default;
};

// "Restore Default Menu Colors": every one of the ten settings back to its default.
void restoreDefaultMenuColors(AppModel& model);

} // namespace deze::settings
