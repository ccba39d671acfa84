/*
 * Describes the tab row as plain data: titles, symbols, menu entries and colours. A tab is
 * identified by its title throughout, so the title from the row is what the symbol, menu and look
 * rules compare. The caller passes selection and blink state in on each call.
 */
#include "startmenu/StartMenuListTabs.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {
QColor withOpacity(QColor color, double opacity)
{
    // Multiplies the alpha the colour already has: a half transparent colour at 0.3 ends at 0.15.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}
} // namespace

QString StartMenuListTabs::symbol(const QString& title)
{
    if (title == favorites)
        return u"star.fill"_s;
    if (title == recents)
        return u"clock.arrow.circlepath"_s;
    if (title == running)
        return u"square.stack.3d.up.fill"_s;
    if (title == search)
        return u"magnifyingglass"_s;
    return {};
}

QList<StartMenuListTabs::Tab> StartMenuListTabs::tabRow(bool startAtRightSide)
{
    // The two orders are exact mirrors, so a change to one needs the reverse change in the other.
    const QList<QString> order = startAtRightSide ? QList<QString> { recents, search, favorites, running }
                                                  : QList<QString> { running, favorites, search, recents };
    QList<Tab> tabs;
    for (const QString& title : order)
        tabs.append({ title, symbol(title) });
    return tabs;
}

QList<StartMenuListTabs::MenuEntry> StartMenuListTabs::contextMenu(const QString& title, bool offersClearRecents)
{
    QList<MenuEntry> entries;
    if (title == favorites)
        entries.append({ u"Edit List"_s, u"pencil"_s });
    // The flag alone decides this entry, whatever the title; Favorites with the flag set gets both
    // entries.
    if (offersClearRecents)
        entries.append({ u"Clear Recents"_s, u"clock.arrow.circlepath"_s });
    return entries;
}

StartMenuListTabs::TabLook StartMenuListTabs::look(const QString& title, const LookInputs& inputs)
{
    const bool selected = inputs.selectedList == title;
    TabLook look;
    if (title == running && inputs.runningOptionsHighlighted)
        look.fill = withOpacity(QColor(Qt::yellow), 0.55);
    else if (title == search && inputs.searchedTabHighlighted)
        look.fill = withOpacity(QColor::fromRgbF(0.48f, 0.68f, 0.84f), 0.2);
    else if (selected)
        look.fill = withOpacity(inputs.accent, 0.3);
    else
        look.fill = withOpacity(inputs.secondary, 0.12);
    // The stroke follows selection only, so a selected tab keeps its stronger edge while a blink
    // covers its fill.
    look.stroke = withOpacity(inputs.secondary, selected ? 0.45 : 0.2);
    return look;
}

} // namespace deze::startmenu
