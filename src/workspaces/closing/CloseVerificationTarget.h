#pragma once

#include "model/TaskRecords.h"

#include <QString>

#include <variant>

namespace deze::workspaces {

// What a close operation hands to the verification: an ordinary window, or a full-screen
// workspace that the workspace close takes out of full screen and closes.
struct CloseWorkspaceTarget {
    QString id;
    QString name;
};

struct CloseVerificationTarget {
    std::variant<RunningAppItem, CloseWorkspaceTarget> target;

    const RunningAppItem* window() const { return std::get_if<RunningAppItem>(&target); }
    const CloseWorkspaceTarget* workspace() const { return std::get_if<CloseWorkspaceTarget>(&target); }
    // The name the failure report uses.
    QString displayName() const
    {
        if (const auto* w = window())
            return w->name.isEmpty() ? w->appName : w->name;
        const auto* space = workspace();
        return space ? space->name : QString();
    }
};

} // namespace deze::workspaces
