/*
 * Brings an appearance into the form a package carries, working on a copy so that the caller's
 * record stays untouched.
 */
#include "appearance/NormalizedColorAppearance.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {

// Surrounding white space is dropped and the prefix is optional: " #ff8800 " becomes
// "Custom:#FF8800". The pattern is anchored at both ends and wants exactly six digits, so "#F80"
// becomes "Default".
QString exportedHighlight(const QString& value)
{
    static const QRegularExpression form(u"^(?:Custom:)?#([0-9A-Fa-f]{6})$"_s);
    const auto match = form.match(value.trimmed());
    if (!match.hasMatch())
        return u"Default"_s;
    return u"Custom:#"_s + match.captured(1).toUpper();
}

double unit(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

DezeColorAppearance normalizedColorAppearance(const DezeColorAppearance& appearance)
{
    DezeColorAppearance out = appearance;
    out.activeColor = exportedHighlight(appearance.activeColor);
    out.inactiveColor = exportedHighlight(appearance.inactiveColor);
    out.activeOpacity = unit(appearance.activeOpacity);
    out.inactiveOpacity = unit(appearance.inactiveOpacity);
    out.tabOpacity = unit(appearance.tabOpacity);
    out.taskbarImageTransparency = unit(appearance.taskbarImageTransparency);
    // An absent value stays absent, so the package does not gain a setting the user never had.
    if (appearance.menuImageTransparency)
        out.menuImageTransparency = unit(*appearance.menuImageTransparency);
    return out;
}

} // namespace deze::appearance
