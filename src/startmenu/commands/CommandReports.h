#pragma once

#include <QString>

namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::startmenu {

// The two ways a custom command tells of a problem: a value that cannot be used opens the
// Commands tab, where the user can correct it; a failure with a text shows the "Custom Button"
// alert. A command never reports success.
class CommandReports {
public:
    CommandReports(shell::Alerts& alerts, shell::Requests& requests)
        : alerts_(alerts), requests_(requests) { }

    void showCustomButtonMessage(const QString& message);
    void showCustomCommandsTab();
    void openHomebrewTab();
    // The Icons & Colors tab at the Custom button's image slot, where its icon is changed.
    void focusCustomButtonIconSlot();

    // The Icons & Colors page's row of the Custom button's image.
    static inline const QString customButtonIconRow = QStringLiteral("theme:customButtonIcon");

private:
    shell::Alerts& alerts_;
    shell::Requests& requests_;
};

} // namespace deze::startmenu
