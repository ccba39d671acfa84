#pragma once

#include "launchers/views/CustomNewWindowLauncherView.h"

#include <QPointer>

namespace deze::shell {
class ContentModals;
}

namespace deze::launchers {

// The "Add/Remove Custom Launcher" window: made when asked for, reused while it is visible, and
// gone once closed, so that the next opening starts afresh. Main thread.
class CustomLauncherWindow final {
public:
    static constexpr QSize contentSize { 820, 620 };

    // The window opens above the Settings window while that is shown, which `modals` knows.
    CustomLauncherWindow(CustomNewWindowLauncherView::Services services, shell::ContentModals& modals)
        : services_(services), modals_(modals)
    { }
    ~CustomLauncherWindow();
    CustomLauncherWindow(const CustomLauncherWindow&) = delete;
    CustomLauncherWindow& operator=(const CustomLauncherWindow&) = delete;

    void openCustomLauncherWindow();
    QWidget* window() const { return window_; }

private:
    CustomNewWindowLauncherView::Services services_;
    shell::ContentModals& modals_;
    QPointer<QWidget> window_;
};

} // namespace deze::launchers
