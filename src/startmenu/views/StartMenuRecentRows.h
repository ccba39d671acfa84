#pragma once

#include <QWidget>

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class StartMenuRunningApplications;
class StartMenuView;

// The Recents list: one row per recent id that still names a managed workspace or a running
// window, with its icon, title and a caption line; a click goes there and closes the Start Menu.
class StartMenuRecentRows final : public QWidget {
    Q_OBJECT
public:
    StartMenuRecentRows(
        AppModel& model, StartMenuView& view, StartMenuRunningApplications* running, QWidget* parent);

    // Made inside the column's Recents slot.
    static StartMenuRecentRows& install(
        AppModel& model, StartMenuView& view, QWidget& slot, StartMenuRunningApplications* running);

    void rebuild();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppModel& model_;
    StartMenuView& view_;
    StartMenuRunningApplications* running_;
    QStringList shown_;
};

} // namespace deze::startmenu
