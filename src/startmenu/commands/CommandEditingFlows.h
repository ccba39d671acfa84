#pragma once

#include "model/StartMenuSavedCommand.h"

#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Alerts;
}

namespace deze::startmenu {

class CommandValueEditors;
class SavedCommandStore;

// What the manager's buttons do to the list. The four that open a dialog do so on the next turn
// of the event loop, after the click, and then tell `done` whatever the user chose; the others
// act at once. Main thread only.
class CommandEditingFlows {
public:
    struct Services {
        platform::Scheduler& scheduler;
        SavedCommandStore& store;
        CommandValueEditors& editors;
        shell::Alerts& alerts;
    };

    explicit CommandEditingFlows(Services services) : s_(services) { }

    // A new command of the kind titled, into the submenu when it still exists.
    void add(const QString& kindTitle, const std::optional<QUuid>& target, std::function<void()> done);
    void addSubmenu(std::function<void()> done);
    void edit(const StartMenuSavedCommand& command, std::function<void()> done);
    void rename(const StartMenuSavedCommand& command, std::function<void()> done);

    void addFinderOptions();
    void move(const QUuid& id, int offset);
    void moveInto(const QUuid& id, const std::optional<QUuid>& target);
    void remove(const QUuid& id);

    // The dialogs themselves, run now.
    void runAdd(const QString& kindTitle, const std::optional<QUuid>& target);
    void runNewSubmenu();
    void runEdit(const StartMenuSavedCommand& command);
    void runRename(const StartMenuSavedCommand& command);

private:
    void later(std::function<void()> dialog, std::function<void()> done);

    Services s_;
};

} // namespace deze::startmenu
