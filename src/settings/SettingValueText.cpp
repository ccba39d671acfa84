/*
 * Turns numbers into display text; a value equal to its own rounding goes through an integer type,
 * which keeps decimals and exponents out of it.
 */
#include "settings/SettingValueText.h"

#include <cmath>

namespace deze::settings {

QString formattedSettingValue(double value, const QString& unit)
{
    // std::round rounds halves away from zero.
    const double whole = std::round(value);
    if (whole == value)
        return QString::number(static_cast<long long>(whole)) + unit;
    return QString::asprintf("%.1f", value) + unit;
}

QString percentText(double fraction)
{
    return QString::number(static_cast<long long>(std::round(fraction * 100.0))) + u'%';
}

} // namespace deze::settings
