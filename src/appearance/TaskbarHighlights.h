#pragma once

#include "model/AppearanceRecords.h"

#include <QString>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The two highlights of the taskbar's tabs.
enum class DezeTaskbarHighlight { inactive, active };

std::optional<DezeTaskbarHighlight> taskbarHighlightFromRawValue(const QString& raw);
QString rawValue(DezeTaskbarHighlight kind);

// The highlight and colour settings as one record, and back. Every write goes through the
// model's setters, so the settings are saved as each one changes. Main thread.
DezeColorAppearance currentColorAppearance(const AppModel& model);
// Applies the record unevenly, as packs expect: an absent `glass` or `startImageGrayscale` leaves
// the setting alone, the other absent fields set their defaults.
void applyColorAppearance(AppModel& model, const DezeColorAppearance& appearance);

// Stores a custom colour in its canonical form; anything else becomes "Default".
void setHighlightColor(AppModel& model, const QString& colorName, DezeTaskbarHighlight kind);
void restoreHighlightDefaults(AppModel& model, DezeTaskbarHighlight kind);
QString highlightColor(const AppModel& model, DezeTaskbarHighlight kind);
double highlightOpacity(const AppModel& model, DezeTaskbarHighlight kind);
// The editors show transparency; the setting keeps opacity (1 − t, held to 0…1).
void setHighlightTransparency(AppModel& model, double transparency, DezeTaskbarHighlight kind);

} // namespace deze::appearance
