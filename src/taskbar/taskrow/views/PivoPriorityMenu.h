#pragma once

#include <functional>

class QMenu;

namespace deze {

// Adds the "Pivo Order Priority" submenu: "High" gives the task priority in the switcher's
// order, "Normal" takes it back.
QMenu* addPivoPriorityMenu(QMenu& parent, std::function<void(bool)> setPriority);

} // namespace deze
