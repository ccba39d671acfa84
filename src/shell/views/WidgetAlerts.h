#pragma once

#include "shell/Alerts.h"
#include "shell/TaskbarDialogs.h"

namespace deze::platform {
class PanelWindows;
class Scheduler;
} // namespace deze::platform

namespace deze::shell {

class ContentModals;

// The alerts as Qt dialogs, modal and above every window, placed by the taskbar the provider
// names (centred on the primary screen while there is none).
class WidgetAlerts final : public Alerts, public TaskbarDialogs {
public:
    // With `panels`, every alert and banner is marked as a panel of the program.
    WidgetAlerts(platform::Scheduler& scheduler, ContentModals& modals, TaskbarFrameProvider taskbar = {},
        platform::PanelWindows* panels = nullptr);

    void setTaskbarFrameProvider(TaskbarFrameProvider taskbar) { taskbar_ = std::move(taskbar); }

    AlertAnswer presentTaskbarAlert(const Alert& alert, double positionFraction = 0.5) override;
    int presentTaskbarDialog(
        QDialog& dialog, const QString& identifier, double positionFraction = 0.5) override;
    void showBanner(const QString& message, const QString& symbolName, double displaySeconds) override;
    void presentNoticeModal(const QString& title, const QString& message, int width, int height) override;
    std::unique_ptr<WorkProgress> showProgress(const QString& title) override;

private:
    platform::Scheduler& scheduler_;
    ContentModals& modals_;
    TaskbarFrameProvider taskbar_;
    platform::PanelWindows* panels_ = nullptr;
};

} // namespace deze::shell
