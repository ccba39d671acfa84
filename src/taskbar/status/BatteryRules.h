#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace deze::taskbar {

// The battery symbol for a charge level: empty, a quarter, half, three quarters, full.
QString batterySymbol(int percentage);

// A colour setting: a tab-colour name ("Red" … "Gray"), "Custom:#RRGGBB", or six hexadecimal
// digits with any "#" at either end; nothing for "Default" and anything else.
std::optional<QColor> statusColorFromSetting(const QString& text);

// The three colour settings and their two thresholds.
struct BatteryLevelColors {
    QString high = QStringLiteral("#33FF59");
    QString mid = QStringLiteral("#FFFF00");
    QString low = QStringLiteral("#FF0000");
    int highThreshold = 60;
    int midThreshold = 20;
};

// Low at or below the mid threshold (tested first), high at or above the high one, else mid;
// low and mid at 0.72 of their opacity. A setting that names no colour falls back to red, the
// green (0.2, 1.0, 0.35) or yellow.
QColor batteryLevelColor(int percentage, const BatteryLevelColors& colors);

// How far the overflow area's level bar moves along the row for the bar's location.
double batteryLevelBarOffset(const QString& taskbarLocation);

} // namespace deze::taskbar
