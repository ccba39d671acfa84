#pragma once

#include <QString>

namespace deze {
class AppModel;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

// Editing the names of the applications that the taskbar leaves out.
class TaskbarBlacklist {
public:
    TaskbarBlacklist(AppModel& model, tracking::Tracking& tracking) : model_(model), tracking_(tracking) { }

    void addToTaskbarBlacklist(const QString& name);
    void removeFromTaskbarBlacklist(const QString& name);
    bool isBlacklisted(const QString& name) const;

private:
    // Sorted, stored and shown: the list goes back through the model, is written, and the tasks
    // are refreshed.
    void changed(QStringList list);

    AppModel& model_;
    tracking::Tracking& tracking_;
};

} // namespace deze::workspaces
