#pragma once

#include <QSet>

#include <optional>

namespace deze {

// What the task buttons and their menus ask of window tracking and workspaces. The composition
// root implements it with those components; tests record the calls.
class TaskActions {
public:
    virtual ~TaskActions() = default;

    // Closes in bulk after asking: 0 ordinary windows, 1 workspaces, 2 everything, 3 quit the
    // applications; of the given processes, or of all when there are none.
    virtual void confirmBulkCloseOperation(int scope, const std::optional<QSet<qint32>>& processIdentifiers)
        = 0;
};

// Stands in until tracking and workspaces provide the operations: each call logs one debug line.
class UnwiredTaskActions final : public TaskActions {
public:
    void confirmBulkCloseOperation(int scope, const std::optional<QSet<qint32>>& processIdentifiers) override;
};

} // namespace deze
