#pragma once

#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <optional>

class QMenu;

namespace deze::shell {

// A menu look for titles that begin with their own symbol and two spaces ("◉  Lock to
// Taskbar"): the symbol stands in the icon column, where the other entries show their glyphs,
// and the words start where every other entry's words start. Every entry keeps one icon
// column, icon or not. The titles themselves stay as they are.
class SymbolColumnMenuStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // The one instance, owned by the application; `menu` draws with it from now on.
    static void apply(QMenu& menu);

    // The symbol and the words of a title of that form; none for any other title.
    struct LeadingSymbol {
        QString symbol;
        QString words;
    };
    static std::optional<LeadingSymbol> leadingSymbol(const QString& title);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget) const override;

private:
    SymbolColumnMenuStyle() = default;
    // The entry as drawn here: its symbol as its icon, its words as its text.
    QStyleOptionMenuItem shown(const QStyleOptionMenuItem& item, const QWidget* widget) const;
};

} // namespace deze::shell
