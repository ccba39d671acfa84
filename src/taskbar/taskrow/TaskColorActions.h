#pragma once

#include "model/TaskRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace deze {

class AppModel;
namespace taskbar {
class TaskCommands;
}

// The colours one tab's "Color Options" set: the tab's own temporary colour, its application's
// temporary and default colours (or its workspace's default), the built-in recommendation, and
// the tabs' transparency. Which of them the tab offers follows what it is. Copyable; the model and
// the commands outlive it.
class TaskColorActions {
public:
    // `current`: the colour the tab shows now, where the pickers start.
    TaskColorActions(AppModel& model, taskbar::TaskCommands& commands, RunningAppItem task,
        std::optional<QString> current, std::optional<ManagedWorkspaceTask> workspace);

    const RunningAppItem& task() const { return task_; }
    const std::optional<QString>& current() const { return current_; }

    // A custom group's colours are its own: no application colour is offered.
    void keepToTheTab() { applicationColors_ = false; }
    // A default colour or the recommendation set for a whole group releases these tabs.
    void releaseOnDefault(QStringList taskIDs) { released_ = std::move(taskIDs); }

    bool offersApplicationColor() const;
    bool offersDefaultColor() const;
    bool offersRecommendedColor() const;

    // None clears the colour.
    void setCustomColor(const std::optional<QString>& name) const;
    void setTemporaryAppColor(const std::optional<QString>& name) const;
    void setDefaultColor(const std::optional<QString>& name) const;
    void setRecommendedColor() const;
    void setColorOpacity(double opacity) const;

private:
    AppModel* model_;
    taskbar::TaskCommands* commands_;
    RunningAppItem task_;
    std::optional<QString> current_;
    std::optional<ManagedWorkspaceTask> workspace_;
    bool applicationColors_ = true;
    std::optional<QStringList> released_;
};

} // namespace deze
