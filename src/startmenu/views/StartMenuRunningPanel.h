#pragma once

#include "startmenu/RunningApplicationTicks.h"

#include <QWidget>

#include <memory>

class QMenu;

namespace deze {
class AppModel;
namespace shell {
class ExternalTaskHoverCoordinator;
}
} // namespace deze

namespace deze::startmenu {

class StartMenuListColumn;
class StartMenuRunningApplications;
class StartMenuView;

// What the Running list asks beyond the Start Menu.
class StartMenuRunningPanelHost {
public:
    virtual ~StartMenuRunningPanelHost() = default;
    // The bulk close entries for the ticked processes.
    virtual void fillBulkCloseMenu(QMenu& menu, const PidSet& processes) = 0;
    virtual void openActivityMonitor() = 0;
    // Why no process viewer runs here; empty when one does.
    virtual QString activityMonitorUnavailable() = 0;
};

// What the Running list reaches; a null part leaves its controls disabled.
struct StartMenuRunningPanelServices {
    StartMenuRunningApplications* running = nullptr;
    // None: no bulk close entries, and the process viewer's button is disabled.
    StartMenuRunningPanelHost* host = nullptr;
};

// The Running list: its title, the action bar (tick all, refresh, the process viewer, minimize
// and quit the ticked applications with their menus) and one row per running application with
// its tick box, a click that brings it forward, a drag-hover target and its menu.
class StartMenuRunningPanel final : public QWidget {
    Q_OBJECT
public:
    StartMenuRunningPanel(AppModel& model, StartMenuView& view, StartMenuListColumn& column,
        StartMenuRunningPanelServices services, QWidget* parent);
    ~StartMenuRunningPanel() override;

    // Made inside the column's Running slot.
    static StartMenuRunningPanel& install(AppModel& model, StartMenuView& view, StartMenuListColumn& column,
        StartMenuRunningPanelServices services);

    void quitTickedApplications();
    void minimizeTickedApplications();
    void activate(const RunningApplicationTicks::Application& application);
    // The menus, made afresh at each call.
    QMenu* minimizeMenu();
    QMenu* quitMenu();
    QMenu* rowMenu(const RunningApplicationTicks::Application& application);

    // Rebuilds the rows from the column's list and ticks.
    void rebuild();

private:
    QWidget* makeRow(const RunningApplicationTicks::Application& application);
    QMenu* freshMenu();
    void updateBar();

    AppModel& model_;
    StartMenuView& view_;
    StartMenuListColumn& column_;
    StartMenuRunningPanelServices services_;
    std::unique_ptr<shell::ExternalTaskHoverCoordinator> hover_;
    QWidget* bar_ = nullptr;
    QWidget* rows_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace deze::startmenu
