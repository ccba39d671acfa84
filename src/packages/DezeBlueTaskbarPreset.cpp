/*
 * Holds the fixed data of the blue presets: display name, image file name and setting lines.
 * Lookup by name runs through the same rawValue table that produces the names, so the two
 * directions agree.
 */
#include "packages/DezeBlueTaskbarPreset.h"

#include <QLocale>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// The shortest text that reads back as the same number, with at least one digit after the point.
QString decimalText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Keeps whole numbers recognisable as decimals: 0.0 is first written "0" and becomes "0.0",
    // while 0.25 stays as it is. Text with an exponent, such as 1e+20, is left alone.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0"_s;
    return text;
}

QString onOff(bool on)
{
    return on ? u"On"_s : u"Off"_s;
}

} // namespace

std::optional<DezeBlueTaskbarPreset> blueTaskbarPreset(const QString& value)
{
    // The comparison is exact, so "blue streaks" finds no preset.
    for (const DezeBlueTaskbarPreset preset : blueTaskbarPresets)
        if (rawValue(preset) == value)
            return preset;
    return std::nullopt;
}

QString rawValue(DezeBlueTaskbarPreset preset)
{
    switch (preset) {
    case DezeBlueTaskbarPreset::streaks:
        return u"Blue Streaks"_s;
    case DezeBlueTaskbarPreset::camo1:
        return u"Blue Camo 1"_s;
    case DezeBlueTaskbarPreset::camo2:
        return u"Blue Camo 2"_s;
    }
    return {};
}

QString resourceName(DezeBlueTaskbarPreset preset)
{
    // BlueTaskbarPresetImages appends ".png" to these names to find the files, so they must match
    // the resources letter for letter.
    switch (preset) {
    case DezeBlueTaskbarPreset::streaks:
        return u"BlueBlackTransparentDigitalCamo_3x1"_s;
    case DezeBlueTaskbarPreset::camo1:
        return u"Deze_Taskbar_Digital_Camo_3840x68_RGBA"_s;
    case DezeBlueTaskbarPreset::camo2:
        return u"BlueBlackTransparentDigitalCamo_Taskbar_3840x68"_s;
    }
    return {};
}

QStringList settingLines(DezeBlueTaskbarPreset preset)
{
    const bool streaks = preset == DezeBlueTaskbarPreset::streaks;
    const bool camo2 = preset == DezeBlueTaskbarPreset::camo2;
    // The presets differ in four of these values. Streaks gets transparency 0.0, opacities 0.22
    // and 0.21, and tinted glass On; camo1 differs from it only in transparency, 0.25; camo2 has
    // 0.25, 0.5 and 0.5, and Off.
    QStringList lines {
        u"Default App Colors: None"_s,
        u"Use Taskbar Image On Start Menu: On"_s,
        u"Menu Image Transparency: "_s + decimalText(streaks ? 0.0 : 0.25),
        u"Active Highlight Color: Custom:#FFFFFF"_s,
        u"Inactive Highlight Color: Custom:#000000"_s,
        u"Active Highlight Opacity: "_s + decimalText(camo2 ? 0.5 : 0.22),
        u"Inactive Highlight Opacity: "_s + decimalText(camo2 ? 0.5 : 0.21),
        u"Swap Highlight And App Color Layers: On"_s,
        u"Application Colors Use Glass: On"_s,
        u"Application Colors Glass Tinted: "_s + onOff(!camo2),
    };
    // Appended last, so streaks has eleven lines and the camo presets ten.
    if (streaks)
        lines.append(u"Invert Taskbar Button Highlight: On"_s);
    return lines;
}

} // namespace deze::packages
