#pragma once

#include "settings/ExpertStackLayout.h"
#include "settings/views/SettingRows.h"
#include "shell/SettingBinding.h"

#include <QString>

#include <functional>
#include <map>

class QVBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}
namespace deze::platform {
class Scripting;
}
namespace deze::shell {
class Requests;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::settings {

struct SettingsTabState;

// What the expert card's lower rows use: the top taskbar timings, the buffer shadows, the tweaks,
// the taskbar blacklist and the alternate AX identifier applications.
struct ExpertLowerRowsInputs {
    AppModel& model;
    SettingsTabState& state;
    shell::Requests& requests;
    // The blacklist's owner (TaskbarBlacklist): none shows the blacklist rows disabled.
    std::function<void(const QString& name)> addToTaskbarBlacklist;
    std::function<void(const QString& name)> removeFromTaskbarBlacklist;
    // "Finder desktop task" (SettingRowActions::finderDesktopTaskBinding); none shows it disabled.
    shell::SettingBinding<bool> finderDesktopTask;
    // The Alternate AX list window and the identifier proposals; without both "Application List…"
    // shows disabled and the proposals are left out.
    tracking::Tracking* tracking = nullptr;
    platform::Scripting* scripting = nullptr;
    // After the rows changed the tab's state (the picker's choice, the typed title).
    std::function<void()> tabStateChanged;
};

// The blacklist entries other than Finder and the row that adds one.
void blacklistRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& inputs);
// The Alternate AX header with its master box and "Application List…", the running-application
// row, and one row per listed identifier, each block between dividers.
void alternateAXRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& inputs);
// "Application List…": the list panel above the Settings window, sized once as it opens.
void openAlternateAXListWindow(const ExpertLowerRowsInputs& inputs, QWidget* settingsWindow);

// Their slots of the expert stack: the top taskbar rows (46–51), the buffer shadows (52–57), the
// tweaks (59–64) and the additional expert settings (65–77). Row 58 belongs to the top options
// section.
std::map<ExpertSlot, CardContent> expertLowerRowSections(const ExpertLowerRowsInputs& inputs);

} // namespace deze::settings
