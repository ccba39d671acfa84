#pragma once

#include <QList>
#include <QString>

namespace deze {

// One entry of the bulk close menu: a closing scope with its title and symbol, or a divider.
struct BulkCloseMenuEntry {
    QString title; // empty for the divider
    QString symbol;
    int scope = -1; // -1 for the divider

    bool isDivider() const { return scope < 0; }
    friend bool operator==(const BulkCloseMenuEntry&, const BulkCloseMenuEntry&) = default;
};

// The Start Menu form has no divider and no "Quit Everything".
QList<BulkCloseMenuEntry> bulkCloseMenuEntries(bool isStartMenu);

} // namespace deze
