#pragma once

#include "model/TaskRecords.h"

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// Which tabs show their titles, and which carry the active, previous-window and
// previous-workspace strips. Reads the model's records; only the title overrides are written.
class TabTitles {
public:
    explicit TabTitles(AppModel& model) : model_(model) { }

    std::optional<bool> taskTitleVisibilityOverride(const QString& slotID) const;
    bool defaultTaskTitleVisibility(const RunningAppItem& task) const;
    bool groupTitleVisible(const RunningAppGroup& group) const;
    bool showsTaskTitle(const TaskbarEntry& entry) const;
    void toggleTaskTitleVisibility(const RunningAppItem& task);
    // The group tab shows the other way from now on, whatever its windows say.
    void toggleGroupTitleVisibility(const RunningAppGroup& group);

    bool isPreviousWindowOfApplication(const RunningAppItem& task) const;
    bool isPreviousTaskEntry(const RunningAppItem& task) const;
    bool isPreviousManagedWorkspace(const ManagedWorkspaceTask& workspace) const;
    bool isActiveStripWindow(const RunningAppItem& task) const;

private:
    AppModel& model_;
};

} // namespace deze::tracking
