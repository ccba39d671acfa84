#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

namespace deze::appearance {

// The red, green and blue of a "#RRGGBB" string: "#" characters are dropped from both ends and
// exactly six hexadecimal digits must remain (no sign, no other character).
std::optional<QRgb> parseHexRgb(QStringView text);

// For drawn views: the colour with each component scaled by `brightness` and held at 1; opaque.
// Anything unreadable gives the dark blue-gray (0.1, 0.11, 0.13) scaled the same way, unclamped.
QColor colorFromHex(QStringView text, double brightness = 1.0);
// For native controls: the colour, opaque; anything unreadable gives "#D3D3D3".
QColor nsColorFromHex(QStringView text);
} // namespace deze::appearance
