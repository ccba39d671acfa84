/*
 * Renders a symbol once into a fixed icon, so a later change of palette or screen scale needs a
 * fresh call.
 */
#include "tools/console/views/ConsoleGlyphs.h"

#include "appearance/Glyphs.h"

#include <QPixmap>
#include <QWidget>

namespace deze::tools {

QIcon consoleGlyph(QStringView symbol, const QWidget& widget, double pointSize)
{
    return QIcon(
        QPixmap::fromImage(appearance::Glyphs::image(symbol, pointSize, appearance::GlyphWeight::Regular,
            widget.palette().color(QPalette::ButtonText), widget.devicePixelRatioF())));
}

} // namespace deze::tools
