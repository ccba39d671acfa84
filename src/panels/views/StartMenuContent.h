#pragma once

#include <functional>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::panels {

// The one door to the Start Menu's own content. The panel hands it the model and its action and
// hosts the widget it builds; with no builder the panel hosts an empty content area.
struct StartMenuContentActions {
    // Closes the menu at once.
    std::function<void()> dismiss;
};
using StartMenuContentBuilder
    = std::function<QWidget*(AppModel& model, const StartMenuContentActions& actions, QWidget* parent)>;

} // namespace deze::panels
