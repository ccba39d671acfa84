/*
 * Turns stored colour texts into QColor and back, and brings opacities and transparencies into
 * 0…1. The task colour names, the enum values and the system colours share one index, so a lookup
 * by name gives the enum case and the case gives the colour. Custom and text colours both end in
 * one strict hex parser, after their prefix is cut off. The last routine applies the same helpers
 * to a whole appearance record, working on a copy.
 */
#include "appearance/ColorValues.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {

// The position is the enum value: "Orange" at 2 is LiveTabColor::orange and systemColors[2]. A
// name moved or added here has to move in all three.
constexpr std::array rawNames { "Default", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray" };

// The platform's system colours, as the tab colours have always looked.
constexpr std::array<QRgb, 8> systemColors { 0, 0xFF3B30, 0xFF9500, 0xFFCC00, 0x28CD41, 0x007AFF, 0xAF52DE,
    0x8E8E93 };

// Takes exactly six ASCII hex digits in either case, without the '#'; any other length or
// character gives nothing.
std::optional<QRgb> sixHexDigits(QStringView hex)
{
    if (hex.size() != 6)
        return std::nullopt;
    QRgb value = 0;
    for (QChar c : hex) {
        const int digit = (c >= u'0' && c <= u'9') ? c.unicode() - '0'
            : (c >= u'a' && c <= u'f')             ? c.unicode() - 'a' + 10
            : (c >= u'A' && c <= u'F')             ? c.unicode() - 'A' + 10
                                                   : -1;
        if (digit < 0)
            return std::nullopt;
        // Each digit pushes the earlier ones up four bits, so "FF9500" ends as 0xFF9500.
        value = (value << 4) | QRgb(digit);
    }
    return value;
}

} // namespace

std::optional<LiveTabColor> liveTabColorFromRawValue(const QString& raw)
{
    for (std::size_t i = 0; i < rawNames.size(); ++i)
        if (raw == QLatin1StringView(rawNames[i]))
            return static_cast<LiveTabColor>(i);
    return std::nullopt;
}

QString rawValue(LiveTabColor c)
{
    return QString::fromLatin1(rawNames[static_cast<std::size_t>(c)]);
}

std::optional<QColor> color(LiveTabColor c)
{
    if (c == LiveTabColor::defaultColor)
        return std::nullopt;
    return QColor::fromRgb(systemColors[static_cast<std::size_t>(c)] | 0xFF000000u);
}

std::optional<QColor> colorForTabColorName(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    if (auto c = liveTabColorFromRawValue(*name))
        return color(*c);
    // The prefix is eight characters long, so mid(8) leaves the digits; a bad digit or length
    // falls through to no colour.
    if (name->startsWith(u"Custom:#"_s))
        if (const auto rgb = sixHexDigits(QStringView(*name).mid(8)))
            return QColor::fromRgb(*rgb | 0xFF000000u);
    return std::nullopt;
}

QColor textItemNSColor(QStringView stored, double textItemOpacity)
{
    const QString text = normalizedTextColorHex(stored.toString());
    const QRgb rgb = sixHexDigits(QStringView(text).mid(1)).value_or(0);
    QColor c = QColor::fromRgb(rgb | 0xFF000000u);
    // std::clamp would pass not-a-number on, so it is caught first and becomes fully transparent.
    const double alpha = std::isnan(textItemOpacity) ? 0.0 : std::clamp(textItemOpacity, 0.0, 1.0);
    c.setAlphaF(float(alpha));
    return c;
}

QString hexColorString(const QColor& c)
{
    if (!c.isValid())
        return u"#000000"_s;
    const QColor srgb = c.toRgb();
    const auto component = [](float v) {
        const double clamped = std::isnan(v) ? 0.0 : std::clamp(double(v), 0.0, 1.0);
        // A component of 0.5 gives 127.5, which rounds to 128 and prints as 80.
        return int(std::round(clamped * 255.0));
    };
    return QString::asprintf(
        "#%02X%02X%02X", component(srgb.redF()), component(srgb.greenF()), component(srgb.blueF()));
}

double clampedUnit(double value)
{
    const double capped = std::isnan(value) ? 1.0 : std::min(value, 1.0);
    return capped < 0 ? 0.0 : capped;
}

DezeColorAppearance normalized(const DezeColorAppearance& appearance)
{
    DezeColorAppearance copy = appearance;
    const auto highlight = [](const QString& text) {
        const auto c = normalizedCustomColor(text);
        return c && c->startsWith(u"Custom:#"_s) ? *c : u"Default"_s;
    };
    copy.activeColor = highlight(appearance.activeColor);
    copy.inactiveColor = highlight(appearance.inactiveColor);
    copy.activeOpacity = clampedUnit(appearance.activeOpacity);
    copy.inactiveOpacity = clampedUnit(appearance.inactiveOpacity);
    copy.tabOpacity = clampedUnit(appearance.tabOpacity);
    copy.taskbarImageTransparency = clampedUnit(appearance.taskbarImageTransparency);
    // An absent transparency stays absent instead of turning into a number.
    if (appearance.menuImageTransparency)
        copy.menuImageTransparency = clampedUnit(*appearance.menuImageTransparency);
    return copy;
}

} // namespace deze::appearance
