#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace deze::startmenu {

// The four tabs above the Start Menu's list column: their order for the start button's side,
// their symbols, their context menus and the look of one tab.
class StartMenuListTabs {
public:
    static inline const QString favorites = QStringLiteral("Favorites");
    static inline const QString recents = QStringLiteral("Recents");
    static inline const QString running = QStringLiteral("Running");
    static inline const QString search = QStringLiteral("Search");

    struct Tab {
        QString title;
        QString symbol;
    };
    struct MenuEntry {
        QString title;
        QString symbol;
    };
    struct TabLook {
        QColor fill;
        QColor stroke;
    };

    // Left to right; "Running" always stands nearest the start button.
    static QList<Tab> tabRow(bool startAtRightSide);
    static QString symbol(const QString& title);
    // Favorites offers "Edit List", Recents "Clear Recents"; the others nothing.
    static QList<MenuEntry> contextMenu(const QString& title, bool offersClearRecents);

    struct LookInputs {
        QString selectedList;
        bool runningOptionsHighlighted = false;
        bool searchedTabHighlighted = false;
        QColor accent;
        QColor secondary;
    };
    // The first fill that applies: the Running blink, the Search blink, the selected tab, rest.
    static TabLook look(const QString& title, const LookInputs& inputs);

    static constexpr double tabWidth = 48.25;
    static constexpr double tabHeight = 24;
    static constexpr double tabSpacing = 4;
    static constexpr double cornerRadius = 5;
};

} // namespace deze::startmenu
