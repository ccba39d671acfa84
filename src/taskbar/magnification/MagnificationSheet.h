#pragma once

#include "model/AppearanceRecords.h"

#include <QString>

#include <optional>

namespace deze {

class AppModel;

// What the "Taskbar Icon Effects" sheet reads and writes: one profile field at a time of the
// method the sliders edit, and the restore of its defaults.
enum class ProfileField { amount, width, rate, duration };

struct ProfileSlider {
    QString label;
    double minimum = 0;
    double maximum = 0;
    QString unit;
};

// The method the sliders edit first: Zoom when Zoom is stored, else Swell.
QString sheetModeFor(const QString& storedMethod);
ProfileSlider profileSlider(ProfileField field, const QString& mode);
// The limited value a slider shows.
double shownProfileValue(const QString& encoded, const QString& mode, ProfileField field);
// The stored text with one field of the mode's profile set to `value`, the rest as loaded (not
// limited); nothing when it cannot be written.
std::optional<QString> encodedWithProfileValue(
    const QString& encoded, const QString& mode, ProfileField field, double value);
// The slider's value text: the whole number (fraction dropped), a space and the unit.
QString profileValueText(double value, const QString& unit);
// "Restore Effect Defaults": the options and every effect setting, but not the active method.
void restoreMagnificationEffectDefaults(AppModel& model);

} // namespace deze
