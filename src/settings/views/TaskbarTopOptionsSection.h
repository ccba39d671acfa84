#pragma once

#include <functional>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Requests;
}

namespace deze::settings {

class TaskbarLocationPresets;
class TopMenuBarSettings;

// "Hide macOS Top Context Menu" and "Context Menu Background" with the background's caption.
void macOSTopMenuRow(QHBoxLayout& row, QWidget& parent, AppModel& model, TopMenuBarSettings& topMenuBar);
// "Top Buffer Detection", "Manual" only while the detection is exactly "Manual", and "Apply".
void topBufferDetectionRow(
    QHBoxLayout& row, QWidget& parent, AppModel& model, TopMenuBarSettings& topMenuBar);

struct TaskbarTopOptionsInputs {
    AppModel& model;
    TopMenuBarSettings& topMenuBar;
    TaskbarLocationPresets& presets;
    shell::Requests& requests;
    // The Specific Grouping Apps block, shown while the grouping mode is exactly "specific";
    // none leaves it out.
    std::function<QWidget*(QWidget* parent)> specificGroupingApps;
};

// "Taskbar Top Options (Experimental) / Legacy - Deprecated": the two rows ("search.topMenu",
// "search.topBuffer") beside the additional presets ("search.topPresets"), then the Specific
// Grouping Apps block under the "specific" grouping mode. For the expert card's column.
void taskbarTopOptionsSection(QVBoxLayout& column, QWidget& parent, const TaskbarTopOptionsInputs& inputs);

} // namespace deze::settings
