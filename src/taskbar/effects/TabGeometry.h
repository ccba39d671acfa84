#pragma once

#include <QRect>
#include <QRectF>

// What a window's tab and a group's tab lay out alike: their height, the icon's square and the
// padding beside it, and the close glyph in the trailing top corner.
namespace deze::tabGeometry {

inline constexpr double tabHeight = 28;
inline constexpr double iconEdge = 25;
inline constexpr double padding = 7;
inline constexpr int closeGlyphSide = 11;

// `r`, laid out left to right in a tab `width` wide, where a right-to-left tab shows it.
inline QRectF mirrored(const QRectF& r, double width, bool rtl)
{
    return rtl ? QRectF(width - r.right(), r.top(), r.width(), r.height()) : r;
}

inline QRect closeGlyphRect(int width, bool rtl)
{
    return { rtl ? 0 : width - closeGlyphSide, 0, closeGlyphSide, closeGlyphSide };
}

} // namespace deze::tabGeometry
