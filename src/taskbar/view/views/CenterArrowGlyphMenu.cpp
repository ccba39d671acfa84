/*
 * Fills a checkable menu from the centre arrow entries and writes the picked entry's value back to
 * the model. The current glyph is read once, in the constructor, so the check marks show the state
 * at opening. Menus made by show have no parent and delete themselves on closing.
 */
#include "taskbar/view/views/CenterArrowGlyphMenu.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/view/CenterArrowGlyphs.h"

#include <QIcon>
#include <QPalette>
#include <QPixmap>

namespace deze::taskbar {

using namespace Qt::StringLiterals;

CenterArrowGlyphMenu::CenterArrowGlyphMenu(AppModel& model, QWidget* parent) : QMenu(parent), model_(model)
{
    const QString current = model_.centerArrowGlyph();
    const auto items = centerArrowMenuItems(
        current, [](QStringView name) { return appearance::Glyphs::isAvailable(name); });
    const QColor label = palette().color(QPalette::WindowText);
    for (const CenterArrowMenuItem& item : items) {
        if (item.separatorBefore)
            addSeparator();
        QAction* action = addAction(menuTitle(item.title));
        action->setData(item.value);
        action->setCheckable(true);
        action->setChecked(item.checked);
        // An entry of neither kind gets no icon. For an image entry the first four characters of
        // the value are dropped before the lookup; if no picture is found, the entry stays usable
        // without one.
        if (item.kind == CenterArrowMenuItem::Kind::Symbol) {
            action->setIcon(appearance::Glyphs::icon(
                item.value, 13, appearance::GlyphWeight::Regular, label, devicePixelRatioF()));
        } else if (item.kind == CenterArrowMenuItem::Kind::Image) {
            // Only the program's own images; a value never names a file.
            if (const auto image = centerArrowImage(QStringView(item.value).mid(4), 16, devicePixelRatioF()))
                action->setIcon(QIcon(QPixmap::fromImage(*image)));
        }
        // Copied because item refers into a list that is gone once the constructor returns, while
        // the lambda runs later.
        const QString value = item.value;
        connect(action, &QAction::triggered, this, [this, value] { choose(value); });
    }
}

void CenterArrowGlyphMenu::choose(const QString& value)
{
    model_.set(setting::centerArrowGlyph, value);
}

void CenterArrowGlyphMenu::show(AppModel& model, const QPoint& at)
{
    auto* menu = new CenterArrowGlyphMenu(model);
    // popup returns at once, so the menu has to outlive this function; with no parent to own it,
    // closing is what frees it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

} // namespace deze::taskbar
