#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace deze::settings {

// The one pair of conversions behind the Settings tab's colour wells. Pure.

// "#RRGGBB" (with or without "#" at either end) as an opaque colour; anything that is not six
// hexadecimal digits gives the dark blue-gray (0.1, 0.11, 0.13).
QColor colorFromHexText(const QString& text);
// Each channel times 255, truncated: "#RRGGBB" in upper case; "#1A1C21" for an invalid colour.
QString hexTextFromColor(const QColor& color);
// The text-box colour derived from a base colour text: every channel times 0.7, truncated; none
// when the text is not six hexadecimal digits.
std::optional<QString> textBoxColorText(const QString& baseColorText);

} // namespace deze::settings
