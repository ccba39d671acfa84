/*
 * Converts between colours and "#RRGGBB" text, with one shared formatter that writes two
 * upper-case digits a channel.
 */
#include "settings/SettingColors.h"

#include "appearance/HexColors.h"

namespace deze::settings {

namespace {
QString hexText(int red, int green, int blue)
{
    return QString::asprintf("#%02X%02X%02X", red, green, blue);
}
} // namespace

QColor colorFromHexText(const QString& text)
{
    if (const auto rgb = appearance::parseHexRgb(text))
        return QColor::fromRgb(qRed(*rgb), qGreen(*rgb), qBlue(*rgb));
    return QColor::fromRgbF(0.1f, 0.11f, 0.13f);
}

QString hexTextFromColor(const QColor& color)
{
    if (!color.isValid())
        return QStringLiteral("#1A1C21");
    // In 16-bit channels c / 65535 × 255 is c / 257: truncated exactly, free of rounding noise.
    const QRgba64 rgb = color.toRgb().rgba64();
    // A channel of 0x1A is held as 26 × 257 = 6682, and 6682 / 257 gives 26 back.
    return hexText(rgb.red() / 257, rgb.green() / 257, rgb.blue() / 257);
}

std::optional<QString> textBoxColorText(const QString& baseColorText)
{
    const auto rgb = appearance::parseHexRgb(baseColorText);
    if (!rgb)
        return std::nullopt;
    // "#1A1C21" is 26, 28, 33; times 0.7 that is 18.2, 19.6, 23.1, cut to 18, 19, 23, which gives
    // "#121317".
    auto dim = [](int channel) { return static_cast<int>(channel * 0.7); };
    return hexText(dim(qRed(*rgb)), dim(qGreen(*rgb)), dim(qBlue(*rgb)));
}

} // namespace deze::settings
