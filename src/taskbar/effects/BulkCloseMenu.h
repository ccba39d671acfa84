#pragma once

#include <QList>
#include <QString>

#include "workspaces/bulk/BulkCloseScope.h"

#include <optional>

namespace deze {

// One entry of the bulk close menu: a closing scope with its title and symbol, or a divider.
struct BulkCloseMenuEntry {
    QString title; // empty for the divider
    QString symbol;
    std::optional<workspaces::BulkCloseScope> scope; // none for the divider

    bool isDivider() const { return !scope; }
    friend bool operator==(const BulkCloseMenuEntry&, const BulkCloseMenuEntry&) = default;
};

// The Start Menu form has no divider and no "Quit Everything".
QList<BulkCloseMenuEntry> bulkCloseMenuEntries(bool isStartMenu);

} // namespace deze
