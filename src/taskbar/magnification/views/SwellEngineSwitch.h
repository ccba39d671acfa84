#pragma once

#include <QObject>

namespace deze {

class AppModel;
class TaskbarSwellCoordinator;

// Switches the magnification engine as the model changes: off while the taskbar is hidden, off
// while the method after the machine-speed override is "None", on again when either returns.
class SwellEngineSwitch final : public QObject {
    Q_OBJECT
public:
    SwellEngineSwitch(AppModel& model, TaskbarSwellCoordinator& coordinator, QObject* parent = nullptr);

    // What the model's method and speed level say now (also run at creation).
    void applyMagnificationMode();
    void applyTaskbarHidden();

private:
    AppModel& model_;
    TaskbarSwellCoordinator& coordinator_;
};

} // namespace deze
