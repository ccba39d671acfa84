#pragma once

#include "model/AppearanceRecords.h"
#include "model/SettingNormalisers.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace deze::appearance {

// The text forms colours are stored in, and the routines that read and write them. Highlight
// colours are "Default" or "Custom:#RRGGBB"; application, window and workspace colours are one of
// the task colour names or "Custom:#RRGGBB"; text colours are "#RRGGBB". The normalisers
// (`normalizedCustomColor`, `normalizedTextColorHex`) belong to the settings table, which runs
// them on every load; they write upper-case digits, and the prefixes are matched case-sensitively.
// None of these keeps state; any thread.

// The task colour names. One table for the colour menus, the buttons and the stored values.
enum class LiveTabColor { defaultColor, red, orange, yellow, green, blue, purple, gray };

// Exact, case-sensitive match of the raw names; nothing for any other text.
std::optional<LiveTabColor> liveTabColorFromRawValue(const QString& raw);
QString rawValue(LiveTabColor color);
// The system colour of a case (sRGB); nothing for the default.
std::optional<QColor> color(LiveTabColor color);

// A task colour value as a colour: the names give their system colours, "Custom:#RRGGBB" that
// colour; no value, "Default" and anything else give none.
std::optional<QColor> colorForTabColorName(const std::optional<QString>& name);

// The colour of every text item: the stored text colour read as `normalizedTextColorHex` reads it
// (black when it is not a colour), with the text opacity, clamped to 0…1, as alpha.
QColor textItemNSColor(QStringView stored, double textItemOpacity);

// "#RRGGBB" in upper case, halves rounded away from zero; components outside 0…1 are clamped;
// alpha ignored. "#000000" for a colour with no sRGB form.
QString hexColorString(const QColor& color);

// The smaller of the value and 1 (not a number gives 1), then at least 0.
double clampedUnit(double value);

// A copy of the colour appearance that is safe to store or export: custom highlight colours in
// their canonical form (anything else "Default"), opacities and transparencies clamped to 0…1.
DezeColorAppearance normalized(const DezeColorAppearance& appearance);

} // namespace deze::appearance
