#pragma once

#include "taskbar/TaskActions.h"

#include <optional>
#include <utility>
#include <vector>

namespace deze::test {

// Task actions that note each bulk close asked for (scope and processes); the rest log only.
class BulkCloseRecorder final : public UnwiredTaskActions {
public:
    void confirmBulkCloseOperation(int scope, const std::optional<QSet<qint32>>& pids) override
    {
        calls.push_back({ scope, pids });
    }
    std::vector<std::pair<int, std::optional<QSet<qint32>>>> calls;
};

} // namespace deze::test
