#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace deze::appearance {

// The coloured or glass rounded surface of a tab or highlight. Glass here is a translucent
// sheen over what lies below, tinted with the colour when `tinted` (there is no native glass
// view to host); without glass, `tinted` has no effect. It takes no input of its own.
struct DezeTaskbarColorSurface {
    QColor color;
    double opacity = 1.0;
    double cornerRadius = 0;
    bool glass = false;
    bool tinted = true;

    // The colour the surface fills with: the colour at `opacity`, or the glass fill.
    QColor fill() const;
    void paint(QPainter& painter, const QRectF& rect) const;
};

// The slash over an untinted colour preview: from (4, h − 3) to (w − 4, 3).
QPainterPath untintedColorPreviewSlash(const QRectF& rect);

} // namespace deze::appearance
