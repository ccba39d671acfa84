#pragma once

#include <QSet>

#include <optional>

class QMenu;

namespace deze {

namespace taskbar {
class TaskCommands;
}

// Fills a menu with the bulk close entries; each asks `actions` to confirm its scope.
void addBulkCloseMenu(QMenu& menu, taskbar::TaskCommands& actions,
    const std::optional<QSet<qint32>>& processIdentifiers, bool isStartMenu);

} // namespace deze
