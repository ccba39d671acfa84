/*
 * Prepares a menu entry's text and icon; the two-argument icon overload supplies the menu's own
 * text colour and leaves the drawing to the three-argument one.
 */
#include "taskbar/effects/views/MenuTitle.h"

#include "appearance/Glyphs.h"

#include <QMenu>
#include <QPixmap>

namespace deze {

QString menuTitle(QString title)
{
    return title.replace(u'&', QStringLiteral("&&"));
}

QIcon menuGlyphIcon(const QMenu& menu, const QString& symbol)
{
    return menuGlyphIcon(menu, symbol, menu.palette().color(QPalette::WindowText));
}

QIcon menuGlyphIcon(const QMenu& menu, const QString& symbol, const QColor& color)
{
    return appearance::Glyphs::icon(
        symbol, 13, appearance::GlyphWeight::Regular, color, menu.devicePixelRatioF());
}

} // namespace deze
