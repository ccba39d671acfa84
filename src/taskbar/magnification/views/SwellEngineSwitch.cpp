/*
 * Keeps the coordinator in step with the model's magnification method, machine speed and taskbar
 * visibility. The constructor subscribes to all three and then passes on the present state.
 * Switching off removes the surfaces before monitoring stops; switching on starts monitoring
 * before an update is scheduled.
 */
#include "taskbar/magnification/views/SwellEngineSwitch.h"

#include "model/AppModel.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"

using namespace Qt::StringLiterals;

namespace deze {

SwellEngineSwitch::SwellEngineSwitch(AppModel& model, TaskbarSwellCoordinator& coordinator, QObject* parent)
    : QObject(parent), model_(model), coordinator_(coordinator)
{
    model_.onChange(setting::taskbarMagnificationMode, this, [this] { applyMagnificationMode(); });
    model_.onChange(state::machineSpeedRevision, this, [this] { applyMagnificationMode(); });
    model_.onChange(state::taskbarIsHidden, this, [this] { applyTaskbarHidden(); });
    // Only the flag is passed on here; starting or stopping is left to the call below.
    coordinator_.setTaskbarVisible(!model_.taskbarIsHidden());
    applyMagnificationMode();
}

void SwellEngineSwitch::applyMagnificationMode()
{
    // Compared after the speed override, so a change of speed alone can switch magnification off
    // or on.
    const bool enabled
        = model_.speedOverriddenString(u"magnification", model_.taskbarMagnificationMode()) != u"None"_s;
    coordinator_.setMagnificationEnabled(enabled);
    if (!enabled) {
        coordinator_.removeAllSurfaces();
        coordinator_.stopMonitoring();
    } else {
        coordinator_.startMonitoring();
        coordinator_.scheduleUpdate();
    }
}

void SwellEngineSwitch::applyTaskbarHidden()
{
    if (model_.taskbarIsHidden()) {
        coordinator_.setTaskbarVisible(false);
        coordinator_.removeAllSurfaces();
        coordinator_.stopMonitoring();
    } else {
        coordinator_.setTaskbarVisible(true);
        coordinator_.startMonitoring();
        coordinator_.scheduleUpdate();
    }
}

} // namespace deze
