/*
 * Paints the two glyphs, computer first and gear over it, into one transparent pixmap and wraps
 * that as an icon.
 */
#include "settings/views/SystemSettingsGlyph.h"

#include "appearance/Glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace deze::settings {

QIcon systemSettingsGlyph()
{
    using appearance::Glyphs;
    // The pixmap has 46 by 44 pixels; with a device pixel ratio of 2, set before painting starts,
    // the code below draws in 23 by 22 coordinates.
    QPixmap mark(QSize(23, 22) * 2);
    mark.setDevicePixelRatio(2);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    const QColor grey(Qt::gray);
    const double big = Glyphs::glyphSide(17);
    const double small = Glyphs::glyphSide(8);
    const QRectF bigRect((23 - big) / 2, (22 - big) / 2, big, big);
    painter.drawImage(bigRect, Glyphs::image(u"desktopcomputer", 17, appearance::GlyphWeight::Regular, grey, 2.0));
    // The frame's centre is (11.5, 11), so the gear is centred at (17.5, 16).
    const QPointF centre = bigRect.center() + QPointF(6, 5);
    painter.drawImage(QRectF(centre - QPointF(small / 2, small / 2), QSizeF(small, small)),
        Glyphs::image(u"gearshape.fill", 8, appearance::GlyphWeight::Regular, grey, 2.0));
    return QIcon(mark);
}

} // namespace deze::settings
