/*
 * Turns hexadecimal colour text into opaque QColor values: both colour functions go through
 * parseHexRgb and differ in their use of brightness and in the fallback they give when it returns
 * nothing.
 */
#include "appearance/HexColors.h"

#include <algorithm>

namespace deze::appearance {

std::optional<QRgb> parseHexRgb(QStringView text)
{
    while (text.startsWith(u'#'))
        text = text.mid(1);
    while (text.endsWith(u'#'))
        text.chop(1);
    if (text.size() != 6)
        return std::nullopt;
    QRgb value = 0;
    for (QChar c : text) {
        const int digit = c.isDigit()  ? c.unicode() - '0'
            : (c >= u'a' && c <= u'f') ? c.unicode() - 'a' + 10
            : (c >= u'A' && c <= u'F') ? c.unicode() - 'A' + 10
                                       : -1;
        // The platform parsers took a leading sign; a colour is six digits and nothing else.
        if (digit < 0)
            return std::nullopt;
        // Each digit moves the earlier ones up four bits, so "1A2B3C" ends as 0x1A2B3C with a zero
        // alpha byte; the callers take red, green and blue from it and make the colour opaque
        // themselves.
        value = (value << 4) | static_cast<QRgb>(digit);
    }
    return value;
}

QColor colorFromHex(QStringView text, double brightness)
{
    const auto rgb = parseHexRgb(text);
    if (!rgb)
        return QColor::fromRgbF(static_cast<float>(0.1 * brightness), static_cast<float>(0.11 * brightness),
            static_cast<float>(0.13 * brightness), 1.0f);
    // At brightness 1.5 a component of 100 becomes about 0.59, while 200 would reach 1.18 and is
    // held at 1.
    const auto component
        = [brightness](int v) { return static_cast<float>(std::min(brightness * v / 255.0, 1.0)); };
    return QColor::fromRgbF(component(qRed(*rgb)), component(qGreen(*rgb)), component(qBlue(*rgb)), 1.0f);
}

QColor nsColorFromHex(QStringView text)
{
    const auto rgb = parseHexRgb(text);
    if (!rgb)
        return QColor(0xD3, 0xD3, 0xD3);
    return QColor(qRed(*rgb), qGreen(*rgb), qBlue(*rgb));
}

} // namespace deze::appearance
