#pragma once

class QVBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// How workspaces show on the taskbar, how the program switches to one, and whether it names them
// after their windows: five rows, the title row marked "search.workspace". The rows only write
// the settings; the workspaces follow them.
void workspaceBehaviorRows(QVBoxLayout& column, QWidget& body, AppModel& model);

} // namespace deze::settings
