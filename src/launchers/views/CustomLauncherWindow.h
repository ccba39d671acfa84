#pragma once

#include "launchers/views/CustomNewWindowLauncherView.h"

#include <QPointer>

#include <functional>

namespace deze::launchers {

// The "Add/Remove Custom Launcher" window: made when asked for, reused while it is visible, and
// gone once closed, so that the next opening starts afresh. Main thread.
class CustomLauncherWindow final {
public:
    static constexpr QSize contentSize { 820, 620 };

    explicit CustomLauncherWindow(CustomNewWindowLauncherView::Services services) : services_(services) { }
    ~CustomLauncherWindow();
    CustomLauncherWindow(const CustomLauncherWindow&) = delete;
    CustomLauncherWindow& operator=(const CustomLauncherWindow&) = delete;

    void openCustomLauncherWindow();
    QWidget* window() const { return window_; }

    // The Settings window, which floats above ordinary windows; the launcher window opens above
    // it while it is shown.
    std::function<QWidget*()> settingsWindow;

private:
    CustomNewWindowLauncherView::Services services_;
    QPointer<QWidget> window_;
};

} // namespace deze::launchers
