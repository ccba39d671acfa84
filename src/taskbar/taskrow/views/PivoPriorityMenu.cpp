#include "taskbar/taskrow/views/PivoPriorityMenu.h"

#include "appearance/Glyphs.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/taskrow/PivoPriority.h"

#include <QMenu>

namespace deze {

namespace {

QIcon glyphIcon(const QMenu& menu, const QString& symbol)
{
    return QIcon(QPixmap::fromImage(appearance::Glyphs::image(symbol, 13, appearance::GlyphWeight::Regular,
        menu.palette().color(QPalette::WindowText), menu.devicePixelRatioF())));
}

} // namespace

QMenu* addPivoPriorityMenu(QMenu& parent, std::function<void(bool)> setPriority)
{
    QMenu* menu = parent.addMenu(
        glyphIcon(parent, QStringLiteral("list.number")), menuTitle(QMenu::tr("Pivo Order Priority")));
    for (const PivoPriorityEntry& entry : pivoPriorityEntries()) {
        const bool high = entry.high;
        menu->addAction(glyphIcon(parent, entry.symbol),
            menuTitle(QMenu::tr(entry.title.toUtf8().constData())), [setPriority, high] {
                if (setPriority)
                    setPriority(high);
            });
    }
    return menu;
}

} // namespace deze
