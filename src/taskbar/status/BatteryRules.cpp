/*
 * Maps a charge level and the user's colour settings to a symbol, a colour and a bar offset.
 * batteryLevelColor chooses one setting by the thresholds and has statusColorFromSetting parse it,
 * with a fixed colour when that yields nothing.
 */
#include "taskbar/status/BatteryRules.h"

#include "appearance/ColorValues.h"
#include "appearance/HexColors.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

QString batterySymbol(int p)
{
    // The limits lie midway between the symbols' levels: 12 still shows empty, 13 a quarter.
    if (p < 13)
        return u"battery.0percent"_s;
    if (p < 38)
        return u"battery.25percent"_s;
    if (p < 63)
        return u"battery.50percent"_s;
    if (p < 88)
        return u"battery.75percent"_s;
    return u"battery.100percent"_s;
}

std::optional<QColor> statusColorFromSetting(const QString& text)
{
    using appearance::LiveTabColor;
    if (const auto named = appearance::liveTabColorFromRawValue(text);
        named && *named != LiveTabColor::defaultColor)
        return appearance::color(*named);
    // A raw value that is known but means the default colour skips this name lookup too, so it
    // cannot pick up a colour here.
    if (!appearance::liveTabColorFromRawValue(text))
        if (auto c = appearance::colorForTabColorName(text))
            return c;
    if (const auto rgb = appearance::parseHexRgb(text))
        return QColor::fromRgb(*rgb | 0xFF000000u);
    return std::nullopt;
}

QColor batteryLevelColor(int p, const BatteryLevelColors& colors)
{
    const auto faded = [](QColor c) {
        // Scales the alpha instead of setting it, so a translucent colour keeps its proportion:
        // 0.5 becomes 0.36.
        c.setAlphaF(c.alphaF() * 0.72f);
        return c;
    };
    // With the default thresholds 20 is low, 21 to 59 are mid and 60 is high.
    if (p <= colors.midThreshold)
        return faded(statusColorFromSetting(colors.low).value_or(QColor(Qt::red)));
    if (p >= colors.highThreshold)
        return statusColorFromSetting(colors.high).value_or(QColor::fromRgbF(0.2f, 1.0f, 0.35f));
    return faded(statusColorFromSetting(colors.mid).value_or(QColor(Qt::yellow)));
}

double batteryLevelBarOffset(const QString& location)
{
    if (location == u"topL"_s || location == u"topOnTop"_s || location == u"bottomL"_s)
        return 0;
    if (location == u"topR"_s || location == u"topOnTopR"_s || location == u"bottomR"_s)
        return -2;
    return -1;
}

} // namespace deze::taskbar
