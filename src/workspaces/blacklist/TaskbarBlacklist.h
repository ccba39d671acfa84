#pragma once

#include <QString>

namespace deze::workspaces {

class WindowOperations;

// Editing the names of the applications that the taskbar leaves out.
class TaskbarBlacklist {
public:
    explicit TaskbarBlacklist(WindowOperations& ops) : ops_(ops) { }

    void addToTaskbarBlacklist(const QString& name);
    void removeFromTaskbarBlacklist(const QString& name);
    bool isBlacklisted(const QString& name) const;

private:
    // Sorted, stored and shown: the list goes back through the model, is written, and the tasks
    // are refreshed.
    void changed(QStringList list);

    WindowOperations& ops_;
};

} // namespace deze::workspaces
