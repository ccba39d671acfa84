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
    return QIcon(QPixmap::fromImage(appearance::Glyphs::image(symbol, 13, appearance::GlyphWeight::Regular,
        menu.palette().color(QPalette::WindowText), menu.devicePixelRatioF())));
}

} // namespace deze
