/*
 * Moves a symbol at the start of a menu title into the icon column, at drawing time only. Both
 * measuring and painting pass the entry through shown(), which returns a changed copy, so the
 * space reserved and the entry painted agree. Other style elements go to the base style unchanged.
 */
#include "shell/views/SymbolColumnMenuStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace deze::shell {

namespace {

QPixmap symbolPixmap(const QString& symbol, const QFont& font, const QColor& color, int size, qreal ratio)
{
    // Sized in device pixels but drawn in logical ones: size 16 at ratio 2 gives 32 by 32 pixels,
    // while the text rectangle stays 16 by 16.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, symbol);
    return pixmap;
}

} // namespace

void SymbolColumnMenuStyle::apply(QMenu& menu)
{
    static QPointer<SymbolColumnMenuStyle> style;
    if (!style) {
        style = new SymbolColumnMenuStyle;
        // Gone with the application, after its last menu.
        style->setParent(qApp);
    }
    // A widget does not take ownership of a style set on it, so the one instance can serve many
    // menus.
    menu.setStyle(style);
}

std::optional<SymbolColumnMenuStyle::LeadingSymbol> SymbolColumnMenuStyle::leadingSymbol(const QString& title)
{
    if (title.isEmpty())
        return std::nullopt;
    // One character, or a surrogate pair, then exactly two spaces and the words.
    const qsizetype length = title.at(0).isHighSurrogate() ? 2 : 1;
    // For "◉  Lock" the length is 1: the spaces sit at 1 and 2 and the words start at 3. A third
    // space, or nothing after the two, makes it an ordinary title.
    if (title.size() < length + 3 || title.at(0).isSpace() || title.mid(length, 2) != u"  "
        || title.at(length + 2).isSpace())
        return std::nullopt;
    return LeadingSymbol { title.left(length), title.mid(length + 2) };
}

QStyleOptionMenuItem SymbolColumnMenuStyle::shown(
    const QStyleOptionMenuItem& item, const QWidget* widget) const
{
    QStyleOptionMenuItem out(item);
    const int size = proxy()->pixelMetric(PM_SmallIconSize, &item, widget);
    // Done before the early returns, so that entries without a symbol, and separators too, reserve
    // the same column.
    out.maxIconWidth = std::max(out.maxIconWidth, size);
    if (!item.icon.isNull() || item.menuItemType == QStyleOptionMenuItem::Separator)
        return out;
    // The text may carry a shortcut after a tab; only the title part is looked at.
    const qsizetype tab = item.text.indexOf(u'\t');
    const auto found = leadingSymbol(tab < 0 ? item.text : item.text.left(tab));
    if (!found)
        return out;
    // The tail is taken from the tab itself: "◉  Lock\tCtrl+L" becomes "Lock\tCtrl+L", and the
    // shortcut stays in its own column.
    out.text = found->words + (tab < 0 ? QString() : item.text.mid(tab));
    const qreal ratio = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    QIcon icon;
    const auto add = [&](QPalette::ColorGroup group, QPalette::ColorRole role, QIcon::Mode mode) {
        icon.addPixmap(
            symbolPixmap(found->symbol, item.font, item.palette.color(group, role), size, ratio), mode);
    };
    // The symbol is now a picture and no longer follows the text colour, so each icon mode gets
    // one drawn in the matching colour.
    add(QPalette::Active, QPalette::Text, QIcon::Normal);
    add(QPalette::Active, QPalette::HighlightedText, QIcon::Active);
    add(QPalette::Active, QPalette::HighlightedText, QIcon::Selected);
    add(QPalette::Disabled, QPalette::Text, QIcon::Disabled);
    out.icon = icon;
    return out;
}

void SymbolColumnMenuStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        item && element == CE_MenuItem) {
        const QStyleOptionMenuItem drawn = shown(*item, widget);
        QProxyStyle::drawControl(element, &drawn, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize SymbolColumnMenuStyle::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        item && type == CT_MenuItem) {
        // Measured from the same rewritten entry that drawControl paints, with the symbol as icon
        // and not as text.
        const QStyleOptionMenuItem measured = shown(*item, widget);
        return QProxyStyle::sizeFromContents(type, &measured, size, widget);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

} // namespace deze::shell
