#pragma once

#include <QSet>

#include <optional>

class QMenu;

namespace deze {

class TaskActions;

// Fills a menu with the bulk close entries; each asks `actions` to confirm its scope.
void addBulkCloseMenu(QMenu& menu, TaskActions& actions,
    const std::optional<QSet<qint32>>& processIdentifiers, bool isStartMenu);

} // namespace deze
