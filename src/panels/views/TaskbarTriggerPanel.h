#pragma once

#include "panels/views/TaskbarEdgeTriggerView.h"

#include <QWidget>

namespace deze::panels {

// An edge strip or a corner square: a small frameless window, left alone by the window manager,
// whose whole content is a TaskbarEdgeTriggerView. Built hidden; the hide road shows it.
class TaskbarTriggerPanel final : public QWidget {
    Q_OBJECT
public:
    TaskbarTriggerPanel(int level, std::function<void()> onEnter, std::function<void()> onExit);

    int level() const { return level_; }
    TaskbarEdgeTriggerView* triggerView() const { return view_; }

private:
    int level_;
    TaskbarEdgeTriggerView* view_;
};

} // namespace deze::panels
