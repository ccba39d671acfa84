/*
 * Turns a colour into its stored tab-colour name, and a stored name back into a colour to draw.
 * The two overloads of tabDisplayColor differ only in who supplies the fallback.
 */
#include "appearance/TabColors.h"

#include "appearance/AppColors.h"
#include "appearance/ColorValues.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::appearance {

std::optional<QString> customTabColorName(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor rgb = color.toRgb();
    if (!rgb.isValid())
        return std::nullopt;
    const auto component = [](float value) {
        // std::round rounds halves away from zero: 0.5 gives 128.
        return int(std::round(std::clamp(double(value), 0.0, 1.0) * 255.0));
    };
    // Alpha is not part of the name, so a translucent colour comes back without its transparency.
    // Components 1.0, 0.5 and 0 give "Custom:#FF8000".
    return QString::asprintf(
        "Custom:#%02X%02X%02X", component(rgb.redF()), component(rgb.greenF()), component(rgb.blueF()));
}

std::optional<QColor> tabDisplayColor(const std::optional<QString>& name)
{
    return colorForTabColorName(name);
}

QColor tabDisplayColor(const std::optional<QString>& name, const QColor& fallback)
{
    return tabDisplayColor(name).value_or(fallback);
}

} // namespace deze::appearance
