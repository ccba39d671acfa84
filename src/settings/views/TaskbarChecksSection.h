#pragma once

class QVBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

class SettingRowActions;

struct TaskbarChecksInputs {
    AppModel& model;
    shell::Alerts& alerts;
    SettingRowActions& actions;
};

// The fourteen taskbar checkboxes in three rows of five columns (visibility, interaction, tab
// behaviour; "search.taskbarChecks1" to "3"), the columns aligned across the rows. Auto hide
// off tells what it costs; "Blue strips" resets both strip colours either way.
void taskbarChecksSection(QVBoxLayout& column, QWidget& parent, const TaskbarChecksInputs& inputs);

} // namespace deze::settings
